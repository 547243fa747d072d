#include "editors/ClassEditors.h"

#include "editors/StEdit.h"
#include "editors/emenu.h"
#include "platform/controls/Application.h"
#include "platform/controls/dialogs/Dialogs.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"

#include <memory>

namespace oi {

namespace {

template <class T>
T* PropertyObject(TPersistent* instance, PPropInfo propInfo)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(GetOrdProp(instance, propInfo)));
}

} // namespace

void EditStringsProperty(TPersistent* Instance, PPropInfo PropInfo, std::string&)
{
    Application->CreateForm(StringEditor);
    std::unique_ptr<TStringEditor> dialog(StringEditor);
    struct TForget {
        ~TForget() { StringEditor = nullptr; }
    } forget;
    auto* list = PropertyObject<TStrings>(Instance, PropInfo);
    dialog->Editor->Lines()->Assign(list);
    // OK is taken only while the memo holds nothing its 8-bit lines cannot hold.
    if (dialog->ShowModal() == mrOk)
        list->Assign(dialog->Editor->Lines());
}

void EditFontProperty(TPersistent* Instance, PPropInfo PropInfo, std::string&)
{
    auto dialog = std::make_unique<TFontDialog>(nullptr);
    dialog->SetFont(PropertyObject<TFont>(Instance, PropInfo));
    dialog->SetOptions(dialog->Options() + TFontDialogOptions{fdForceFontExist});
    if (dialog->Execute())
        SetOrdProp(Instance, PropInfo, static_cast<int64_t>(reinterpret_cast<intptr_t>(dialog->Font())));
}

void EditPictureProperty(TPersistent* Instance, PPropInfo PropInfo, std::string&)
{
    auto dialog = std::make_unique<TOpenPictureDialog>(nullptr);
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofFileMustExist});
    const std::string type = UpperCase(PropInfo->PropType->Name);
    if (type == "TICON")
        dialog->SetFilter("Icon files (*.ico)|*.ICO");
    else if (type == "TBITMAP")
        dialog->SetFilter("Bitmap files (*.bmp)|*.BMP");
    if (!dialog->Execute())
        return;
    const std::string fileName = dialog->FileName();
    // The dialog goes before the file is read, so a loading error finds it released.
    dialog.reset();
    if (type == "TICON" || type == "TBITMAP")
        PropertyObject<TGraphic>(Instance, PropInfo)->LoadFromFile(fileName);
    else
        PropertyObject<TPicture>(Instance, PropInfo)->LoadFromFile(fileName);
}

namespace {

// The six built-in editors, in their order, registered before main: this module is in every
// program that links the layer, which is linked whole.
[[maybe_unused]] const bool ClassEditorsRegistered = [] {
    RegisterPropertyEditor("TStrings", EditStringsProperty);
    RegisterPropertyEditor("TFont", EditFontProperty);
    RegisterPropertyEditor("TBitMap", EditPictureProperty);
    RegisterPropertyEditor("TIcon", EditPictureProperty);
    RegisterPropertyEditor("TPicture", EditPictureProperty);
    RegisterPropertyEditor("TMenuItem", EditMenuProperty);
    return true;
}();

} // namespace

} // namespace oi
