#pragma once
// Private to the controls layer: how the dialogs run, and the hook tests drive them by.
#include <QDialog>

#include <functional>

namespace oi {

// Shows `dialog` application-modal, calls `shown`, and runs the modal loop until it hides;
// returns its result (QDialog::Rejected when the loop ended otherwise).
int RunModalDialog(QDialog& dialog, const std::function<void()>& shown = nullptr);
// The innermost dialog running now; null when none.
QDialog* RunningDialog();
// Tests: `hook` is called with each dialog right after it shows (an empty hook clears it).
void SetDialogShownHook(std::function<void(QDialog*)> hook);

} // namespace oi
