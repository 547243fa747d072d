/*
 * Drives modal dialogs from a prepared list of steps. The constructor installs a hook that hands
 * each shown dialog the next step, while a watchdog timer rejects dialogs that stay open; the
 * other functions are what steps use to find buttons, type, and read or answer a message box.
 */
#include "support/DialogScript.h"

#include "platform/controls/qt/QtDialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace oi::test {

TDialogScript::TDialogScript(std::vector<TStep> steps) : FSteps(std::move(steps))
{
    SetDialogShownHook([this](QDialog* dialog) {
        if (Ran >= FSteps.size())
            return;
        // Counted before the step runs, so a dialog opened from within this step takes the
        // following one.
        TStep step = FSteps[Ran++];
        QPointer<QDialog> alive = dialog;
        // The zero timer lets the step run from the dialog's own event loop instead of inside the
        // hook. With the dialog as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, dialog, [step, alive] { step(alive); });
    });
    // Rejects the innermost dialog, then the next one shortly after, until none is left.
    QObject::connect(&FWatchdog, &QTimer::timeout, [this] {
        WatchdogFired = true;
        FWatchdog.setInterval(200);
        if (QDialog* dialog = RunningDialog())
            dialog->reject();
    });
    FWatchdog.start(5000);
}

TDialogScript::~TDialogScript() { SetDialogShownHook({}); }

QPushButton* DialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* button = box->button(which))
            return button;
    return nullptr;
}

void TypeInto(QLineEdit* edit, const QString& text)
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

TShownBox Read(QDialog* dialog)
{
    auto box = qobject_cast<QMessageBox*>(dialog);
    TShownBox shown;
    if (!box)
        return shown;
    shown.Title = box->windowTitle();
    shown.Text = box->text();
    shown.Icon = box->icon();
    QList<QAbstractButton*> buttons = box->buttons();
    // Sorted by position, because buttons() does not promise the order on screen.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : buttons)
        shown.Buttons << button->text();
    return shown;
}

TStep AnswerBox(TShownBox& shown, const QString& caption)
{
    // The box is recorded through a reference, so the caller's variable must live until the step
    // has run.
    return [&shown, caption](QDialog* dialog) {
        shown = Read(dialog);
        if (auto box = qobject_cast<QMessageBox*>(dialog))
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
    };
}

} // namespace oi::test
