#pragma once
// Tests only: modal dialogs driven by scripted steps. Each step runs inside the dialog's own
// modal loop once it shows, typing and pressing buttons as a person would; a watchdog rejects a
// dialog nobody finishes, so a fault fails the test instead of hanging it.
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace oi::test {

using TStep = std::function<void(QDialog*)>;

// Runs the next step on each dialog that shows, once its modal loop runs.
class TDialogScript {
public:
    explicit TDialogScript(std::vector<TStep> steps);
    ~TDialogScript();
    size_t Ran = 0;
    bool WatchdogFired = false;

private:
    std::vector<TStep> FSteps;
    QTimer FWatchdog;
};

// The standard button `which` of the dialog's button box; null when none.
QPushButton* DialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which);

// Replaces the text of `edit` by typing.
void TypeInto(QLineEdit* edit, const QString& text);

// What a message box showed, recorded by the step that answers it.
struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons; // left to right
};

// Title, text, icon and button captions of a message box; empty for another dialog.
TShownBox Read(QDialog* dialog);

// A step that records the box and presses its button captioned `caption`.
TStep AnswerBox(TShownBox& shown, const QString& caption);

} // namespace oi::test
