#pragma once
// Tests only: scripted steps run inside modal windows as they show, so a test can drive a
// dialog or a modal form the way a person would, and helpers for the standard dialogs.
//
// Each step runs once inside the modal loop of the next window that goes modal: a platform
// dialog as soon as it shows, a modal form once it is exposed. A refusal opens a message box
// inside the dialog; the next step answers it, and the dialog's step goes on once that box is
// gone. A watchdog closes a window that is never finished, so a fault fails the test instead
// of hanging it.
#include "platform/controls/dialogs/qt/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace oi::test {

// One step: called with the modal window. A step written for QDialog* gets the dialog.
class TStep {
public:
    template <class F>
    TStep(F step)
    {
        if constexpr (std::is_invocable_v<F, QWidget*>)
            FRun = std::move(step);
        else
            FRun = [step = std::move(step)](QWidget* window) { step(qobject_cast<QDialog*>(window)); };
    }
    void operator()(QWidget* window) const { FRun(window); }

private:
    std::function<void(QWidget*)> FRun;
};

// Runs the next step on each window that goes modal, once its modal loop runs.
class TDialogScript {
public:
    explicit TDialogScript(std::vector<TStep> steps) : FSteps(std::move(steps))
    {
        SetDialogShownHook([this](QDialog* dialog) {
            FSeen.push_back(dialog);
            if (Ran >= FSteps.size())
                return;
            TStep step = FSteps[Ran++];
            QPointer<QDialog> alive = dialog;
            QTimer::singleShot(0, dialog, [step, alive] { step(alive); });
        });
        // Modal forms are no dialogs: they are found when they become the modal window.
        QObject::connect(&FFormWatch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || qobject_cast<QDialog*>(modal) || Seen(modal) || Ran >= FSteps.size())
                return;
            FSeen.push_back(modal);
            TStep step = FSteps[Ran++];
            QPointer<QWidget> alive = modal;
            if (!QTest::qWaitForWindowExposed(modal))
                ADD_FAILURE() << "a modal form never showed";
            if (alive)
                step(alive);
        });
        FFormWatch.start(10);
        // Closes the innermost modal window, then the next one shortly after, until none is left.
        QObject::connect(&FWatchdog, &QTimer::timeout, [this] {
            WatchdogFired = true;
            FWatchdog.setInterval(200);
            if (QDialog* dialog = RunningDialog())
                dialog->reject();
            else if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        FWatchdog.start(5000);
    }
    ~TDialogScript() { SetDialogShownHook({}); }
    size_t Ran = 0;
    bool WatchdogFired = false;

private:
    bool Seen(QWidget* window) const
    {
        return std::any_of(FSeen.begin(), FSeen.end(), [window](const QPointer<QWidget>& w) { return w == window; });
    }

    std::vector<TStep> FSteps;
    std::vector<QPointer<QWidget>> FSeen;
    QTimer FFormWatch;
    QTimer FWatchdog;
};

inline QPushButton* DialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* button = box->button(which))
            return button;
    return nullptr;
}

// Replaces the text of `edit` by typing.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// What a message box showed, recorded by the step that answers it.
struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons; // left to right
};

inline TShownBox Read(QDialog* dialog)
{
    auto box = qobject_cast<QMessageBox*>(dialog);
    TShownBox shown;
    if (!box)
        return shown;
    shown.Title = box->windowTitle();
    shown.Text = box->text();
    shown.Icon = box->icon();
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : buttons)
        shown.Buttons << button->text();
    return shown;
}

// A step that records the box and presses its button captioned `caption`.
inline TStep AnswerBox(TShownBox& shown, const QString& caption)
{
    return [&shown, caption](QDialog* dialog) {
        shown = Read(dialog);
        if (auto box = qobject_cast<QMessageBox*>(dialog))
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
    };
}

// The font dialog's face name field.
inline QLineEdit* FaceEdit(QDialog* dialog) { return dialog->findChild<QLineEdit*>("FaceEdit"); }

// The file dialogs' name field and file type list.
inline QLineEdit* FileNameEdit(QDialog* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); }
inline QComboBox* FileTypeCombo(QDialog* dialog) { return dialog->findChild<QComboBox*>("fileTypeCombo"); }

// Types a name into a file dialog and presses Enter.
inline void TypeFileName(QDialog* dialog, const QString& name)
{
    TypeInto(FileNameEdit(dialog), name);
    QTest::keyClick(FileNameEdit(dialog), Qt::Key_Return);
}

} // namespace oi::test
