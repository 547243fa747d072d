/*
 * Runs dialogs as Qt windows inside the application's own modal loop, and builds the message box
 * and the font dialog on that. RunModalDialog is the common path: it records the dialog on a
 * stack, shows it, tells the hook and the caller, then loops until the window is hidden or
 * destroyed. The font dialog reports a refused choice through a message box on the same path, so
 * runs nest and the last stack entry is the innermost one. TFontDialog::Execute copies its font
 * into the Qt dialog and takes the choice back only after acceptance.
 */
#include "platform/controls/dialogs/Dialogs.h"

#include "platform/controls/EventLoop.h"
#include "platform/controls/dialogs/qt/QtDialogs.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace oi {

namespace {

// Outermost dialog first. A QPointer turns null when its dialog is destroyed, so an entry cannot
// dangle while the run that pushed it is still unwinding.
std::vector<QPointer<QDialog>>& RunningDialogs()
{
    static std::vector<QPointer<QDialog>> dialogs;
    return dialogs;
}

std::function<void(QDialog*)>& DialogShownHook()
{
    static std::function<void(QDialog*)> hook;
    return hook;
}

} // namespace

// Returns the dialog's result once it is no longer visible. The dialog is hidden, not deleted, so
// the caller can still read the choice from it. `shown` may be empty; it runs once, after the
// window appears and before the loop starts.
int RunModalDialog(QDialog& dialog, const std::function<void()>& shown)
{
    QPointer<QDialog> alive = &dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // A dialog that is merely hidden sets no result, so without this a second run could return the
    // answer of the first.
    dialog.setResult(QDialog::Rejected);
    RunningDialogs().push_back(alive);
    // Pops on every way out, an exception from a callback included. Nested runs finish inside the
    // outer one, so the last entry is the one pushed above.
    struct TPop {
        ~TPop() { RunningDialogs().pop_back(); }
    } pop;
    dialog.show();
    RaiseWidget(&dialog);
    dialog.activateWindow();
    if (DialogShownHook())
        DialogShownHook()(&dialog);
    if (shown)
        shown();
    // Accepting and rejecting both hide a QDialog, so visibility is what ends the loop. The
    // pointer is tested first because an event may have destroyed the dialog.
    RunModalLoop([&] { return alive && alive->isVisible(); });
    // From here `dialog` may refer to a destroyed object; it must not be touched before this test.
    if (!alive)
        return QDialog::Rejected;
    if (dialog.isVisible()) {
        // The application ended the loop: nothing was accepted.
        dialog.hide();
        return QDialog::Rejected;
    }
    return dialog.result();
}

// Null when no dialog runs, and also when the innermost one was destroyed but its run has not
// returned yet.
QDialog* RunningDialog() { return RunningDialogs().empty() ? nullptr : RunningDialogs().back().data(); }

void SetDialogShownHook(std::function<void(QDialog*)> hook) { DialogShownHook() = std::move(hook); }

// The message box

namespace {

// The table below is indexed by the enum's value: mbCancel is 3 and finds "Cancel" with mrCancel.
// A button added to the enum needs its entry at the same position.
struct TButtonKind {
    const char* Caption;
    TModalResult Result;
};

// In the order of TMsgDlgBtn.
constexpr TButtonKind ButtonKinds[] = {
    {"&Yes", mrYes},     {"&No", mrNo},         {"OK", mrOk},  {"Cancel", mrCancel},        {"&Abort", mrAbort}, {"&Retry", mrRetry},
    {"&Ignore", mrIgnore}, {"&All", mrAll}, {"N&o to All", mrNoToAll}, {"Yes to &All", mrYesToAll}, {"&Help", mrNone},
};

struct TBoxKind {
    const char* Title;
    QMessageBox::Icon Icon;
};

// In the order of TMsgDlgType; mtCustom takes the application's title.
constexpr TBoxKind BoxKinds[] = {
    {"Warning", QMessageBox::Warning},     {"Error", QMessageBox::Critical}, {"Information", QMessageBox::Information},
    {"Confirm", QMessageBox::Question},    {nullptr, QMessageBox::NoIcon},
};

// The application object's Title sets Qt's display name (and clears it when it goes).
QString ApplicationTitle()
{
    QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int32_t helpContext)
{
    (void)helpContext;
    // A box without buttons could not be closed.
    if (buttons == TMsgDlgButtons{})
        buttons = TMsgDlgButtons{mbOK};
    QMessageBox box;
    const TBoxKind& kind = BoxKinds[type];
    box.setWindowTitle(kind.Title ? QString(kind.Title) : ApplicationTitle());
    box.setIcon(kind.Icon);
    box.setText(ToQString(message));
    std::vector<std::pair<QPushButton*, TModalResult>> results;
    // The enum decides the order, not the caller: a set of mbCancel and mbYes gives Yes, then
    // Cancel, and Yes becomes the default button.
    for (int b = mbYes; b <= mbHelp; ++b) {
        if (!buttons.Contains(static_cast<TMsgDlgBtn>(b)))
            continue;
        // One role for all keeps the buttons in our order, whatever the style's button layout.
        QPushButton* button = box.addButton(ButtonKinds[b].Caption, QMessageBox::ActionRole);
        results.emplace_back(button, ButtonKinds[b].Result);
        // There is no help to show, and Help is no answer: its press must not end the box.
        if (b == mbHelp)
            button->blockSignals(true);
        if (b == mbCancel)
            box.setEscapeButton(button);
    }
    box.setDefaultButton(results.front().first);
    if (results.size() == 1)
        box.setEscapeButton(results.front().first);
    RunModalDialog(box);
    // The box has only custom buttons, so the answer is found by button, not by the dialog's
    // result. When the application ends the loop no button was clicked, and the answer is
    // mrCancel.
    for (const auto& [button, result] : results)
        if (button == box.clickedButton())
            return result;
    return mrCancel;
}

void ShowMessage(const std::string& message) { MessageDlg(message, mtCustom, {mbOK}, 0); }

// The font dialog

namespace {

// Qt's font dialog, its face name made typable so that a name can be given that the list
// lacks: fdForceFontExist refuses it, otherwise it is taken as typed.
class TQtFontDialog : public QFontDialog {
public:
    TQtFontDialog(const QFont& font, TFontDialogOptions options, int32_t minSize, int32_t maxSize)
        : QFontDialog(font), FOptions(options), FMinSize(minSize), FMaxSize(maxSize)
    {
        // A native dialog would not have the Qt child widgets that are looked up and changed
        // below.
        setOption(QFontDialog::DontUseNativeDialog);
        setOption(QFontDialog::MonospacedFonts, options.Contains(fdFixedPitchOnly));
        setOption(QFontDialog::ScalableFonts, options.Contains(fdScalableOnly));
        setWindowTitle("Font");
        // The face edit is the first of the read-only edits Qt puts over its lists.
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            if (edit->isReadOnly() && qobject_cast<QListView*>(edit->focusProxy())) {
                FFaceEdit = edit;
                break;
            }
        if (FFaceEdit) {
            FFaceEdit->setObjectName("FaceEdit");
            FFaceEdit->setReadOnly(false);
            // With the proxy left in place, focus given to the edit would pass on to the list and
            // typing would never reach it.
            FFaceEdit->setFocusProxy(nullptr);
            // textEdited reports typing only, not setText, so the text FaceTyped puts back does
            // not call it again.
            connect(FFaceEdit, &QLineEdit::textEdited, this, [this](const QString& text) { FaceTyped(text); });
        }
        for (QGroupBox* group : findChildren<QGroupBox*>())
            if (group->title() == "Effects")
                group->setVisible(options.Contains(fdEffects));
    }

    // The face name chosen: a listed family in its own spelling, else the text typed.
    QString Face() const
    {
        QString typed = FFaceEdit ? FFaceEdit->text().trimmed() : currentFont().family();
        QString listed = ListedFamily(typed);
        return listed.isEmpty() ? typed : listed;
    }

    // Refuses by returning without calling the base, which leaves the window visible and so keeps
    // the modal loop running.
    void accept() override
    {
        if (FOptions.Contains(fdForceFontExist) && ListedFamily(Face()).isEmpty()) {
            MessageDlg("There is no font with that name.\nChoose a font from the list of fonts.", mtWarning, {mbOK}, 0);
            return;
        }
        int size = currentFont().pointSize();
        // A maximum of 0 leaves the upper end open. With 8 and 24, sizes 7 and 25 are refused
        // while 8 and 24 pass; with 8 and 0, size 72 passes.
        if (FOptions.Contains(fdLimitSize) && (size < FMinSize || (FMaxSize > 0 && size > FMaxSize))) {
            MessageDlg(FormatMessage("Size must be between %s and %s.", {std::to_string(FMinSize), std::to_string(FMaxSize)}),
                       mtWarning, {mbOK}, 0);
            return;
        }
        QFontDialog::accept();
    }

private:
    // Compares without regard to case and returns the font database's spelling, or an empty string
    // when no family matches.
    static QString ListedFamily(const QString& name)
    {
        for (const QString& family : QFontDatabase::families())
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
        return {};
    }

    // Selects a family as soon as the typed text names one completely; a partial name leaves the
    // current font alone.
    void FaceTyped(const QString& text)
    {
        QString listed = ListedFamily(text.trimmed());
        if (listed.isEmpty())
            return;
        QFont font = currentFont();
        font.setFamily(listed);
        // Setting the font rewrites the face edit, and setText moves the cursor to the end. Text
        // and cursor are put back so that typing can go on, for example from one family name to a
        // longer one that begins with it.
        int cursor = FFaceEdit->cursorPosition();
        setCurrentFont(font);
        FFaceEdit->setText(text);
        FFaceEdit->setCursorPosition(cursor);
    }

    TFontDialogOptions FOptions;
    int32_t FMinSize, FMaxSize;
    QLineEdit* FFaceEdit = nullptr;
};

} // namespace

OI_PUBLISH(TCommonDialog, cls)
{
    cls.Event("OnClose", &TCommonDialog::OnClose).Event("OnShow", &TCommonDialog::OnShow);
}

OI_PUBLISH(TFontDialog, cls)
{
    cls.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont)
       .Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize, 0)
       .Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize, 0)
       .Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions, TFontDialogOptions{fdEffects});
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

// OnClose comes after either outcome and before Font is updated, so its handler still sees the old
// font.
bool TFontDialog::Execute()
{
    QFont shown = ToQFont(*FFont);
    // Qt accepts only point sizes above 0, so a smaller size is shown as 1.
    shown.setPointSize(std::max(FFont->Size(), 1));
    TQtFontDialog dialog(shown, FOptions, FMinFontSize, FMaxFontSize);
    bool accepted = RunModalDialog(dialog, [this] { DoShow(); }) == QDialog::Accepted;
    DoClose();
    if (!accepted)
        return false;
    QFont chosen = dialog.currentFont();
    // Starts as a copy of the present font, so whatever is not set below stays as it was. Font
    // itself changes in one assignment at the end.
    TFont result;
    result.Assign(FFont.get());
    result.SetName(FromQString(dialog.Face()));
    result.SetSize(chosen.pointSize());
    TFontStyles style;
    if (chosen.bold())
        style.Include(fsBold);
    if (chosen.italic())
        style.Include(fsItalic);
    // Without effects the dialog offers no underline or strike-out: the font keeps its own.
    bool effects = FOptions.Contains(fdEffects);
    // With effects off, a font that was underlined before stays underlined, whatever the Qt font
    // says.
    if (effects ? chosen.underline() : FFont->Style().Contains(fsUnderline))
        style.Include(fsUnderline);
    if (effects ? chosen.strikeOut() : FFont->Style().Contains(fsStrikeOut))
        style.Include(fsStrikeOut);
    result.SetStyle(style);
    FFont->Assign(&result);
    return true;
}

} // namespace oi
