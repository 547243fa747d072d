#pragma once
// The standard dialogs: font, open file and open picture, and the message box. Each runs
// modally through the application's modal loop, the other windows taking no input meanwhile.
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Strings.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

#include <memory>
#include <string>

namespace oi {

class TCommonDialog : public TComponent {
    OI_DECLARE_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}
    // Runs the dialog; true when the user accepted it.
    virtual bool Execute() = 0;

    // Right after the dialog's window shows, and right after it closes.
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    void DoShow() { OnShow(this); }
    void DoClose() { OnClose(this); }
};

// fdEffects offers underline and strike-out; fdForceFontExist refuses a face name the machine
// lacks; fdLimitSize refuses sizes outside MinFontSize..MaxFontSize; fdFixedPitchOnly and
// fdScalableOnly narrow the faces listed.
enum TFontDialogOption { fdEffects, fdForceFontExist, fdLimitSize, fdFixedPitchOnly, fdScalableOnly };
OI_DECLARE_ENUM(TFontDialogOption, fdEffects, fdForceFontExist, fdLimitSize, fdFixedPitchOnly, fdScalableOnly)
OI_DECLARE_SET(TFontDialogOptions, TFontDialogOption)

class TFontDialog : public TCommonDialog {
    OI_DECLARE_CLASS(TFontDialog, TCommonDialog)
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;

    // The font shown when the dialog opens and chosen when it is accepted.
    TFont* Font() const { return FFont.get(); }
    // Copies `font`; the dialog keeps no link to it.
    void SetFont(TFont* font) { FFont->Assign(font); }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions options) { FOptions = options; }
    // Smallest and largest point size accepted under fdLimitSize; 0 leaves that end open.
    int32_t MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(int32_t size) { FMinFontSize = size; }
    int32_t MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(int32_t size) { FMaxFontSize = size; }

    // On OK sets Font to the choice (colour, character set and pitch stay) and returns true;
    // on Cancel, Esc or the close button leaves Font as it was and returns false.
    bool Execute() override;

private:
    std::unique_ptr<TFont> FFont;
    TFontDialogOptions FOptions{fdEffects};
    int32_t FMinFontSize = 0;
    int32_t FMaxFontSize = 0;
};

// ofFileMustExist refuses a name that is not an existing file, ofPathMustExist one whose folder
// does not exist, each with a message while the dialog stays open; ofAllowMultiSelect lets
// several existing files be chosen (Files). ofReadOnly and ofHideReadOnly are stored only: the
// dialog shows no read-only box. The process's current folder is never changed (ofNoChangeDir).
enum TOpenOption { ofReadOnly, ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect, ofPathMustExist, ofFileMustExist };
OI_DECLARE_ENUM(TOpenOption, ofReadOnly, ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect, ofPathMustExist, ofFileMustExist)
OI_DECLARE_SET(TOpenOptions, TOpenOption)

class TOpenDialog : public TCommonDialog {
    OI_DECLARE_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* owner);
    ~TOpenDialog() override;

    // Pairs of description and patterns, all separated by "|"; patterns within a pair by ";".
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& filter) { FFilter = filter; }
    // The filter pair chosen, counted from 1.
    int32_t FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int32_t index) { FFilterIndex = index; }
    // The file proposed when the dialog opens; after Execute the file chosen (the first one).
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& name) { FFileName = name; }
    // Every file chosen by the last accepted Execute.
    TStrings* Files() const { return FFiles.get(); }
    // The folder shown first; empty: the folder of FileName, else the current folder.
    const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& dir) { FInitialDir = dir; }
    // Added (without dot) to a typed name that has no extension.
    const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& ext) { FDefaultExt = ext; }
    // The window's caption; empty shows "Open".
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions options) { FOptions = options; }

    // On acceptance sets FileName, Files and FilterIndex and returns true; on Cancel, Esc or
    // the close button changes nothing and returns false.
    bool Execute() override;

protected:
    // Shows a preview of the picture selected beside the file list.
    bool FShowsPicturePreview = false;

private:
    std::string FFilter;
    int32_t FFilterIndex = 1;
    std::string FFileName;
    std::unique_ptr<TStringList> FFiles;
    std::string FInitialDir;
    std::string FDefaultExt;
    std::string FTitle;
    TOpenOptions FOptions{ofHideReadOnly};
};

// An open dialog with a preview of the picture selected and its size in pixels. Its filter
// starts as every format TPicture loads: all of them first, then each one.
class TOpenPictureDialog : public TOpenDialog {
    OI_DECLARE_CLASS(TOpenPictureDialog, TOpenDialog)
public:
    explicit TOpenPictureDialog(TComponent* owner);
};

// The filter that offers every picture format TPicture loads.
std::string GraphicFilter();

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
OI_DECLARE_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
OI_DECLARE_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp)
OI_DECLARE_SET(TMsgDlgButtons, TMsgDlgBtn)

// Shows `message` in a box titled after `type` ("Warning", "Error", "Information", "Confirm",
// the application's Title for mtCustom) with its icon and `buttons` in the order of
// TMsgDlgBtn, the first one the default. Returns the modal result of the button pressed. Esc
// and the close button press Cancel when offered, else the only button; with several buttons
// and no Cancel they do nothing. Help closes nothing (there is no help to show); `helpContext`
// is accepted for callers and unused.
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int32_t helpContext);
// Shows `message` under the application's Title with an OK button.
void ShowMessage(const std::string& message);

} // namespace oi
