#include "editors/ClassEditors.h"

#include "editors/StEdit.h"
#include "editors/emenu.h"
#include "platform/controls/Application.h"
#include "platform/classes/WeakLink.h"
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

// A dialog's event loop may free the component edited, and the objects its properties hold
// with it (a Qt object's proxy leaves when its object goes): those objects are taken again
// after the dialog, and nothing is written once the component is gone.
class TEditedInstance {
public:
    explicit TEditedInstance(TPersistent* instance)
        : FComponent(dynamic_cast<TComponent*>(instance) != nullptr), FWatched(dynamic_cast<TComponent*>(instance))
    {
    }
    bool Gone() const { return FComponent && (!FWatched || FWatched->ComponentState().Contains(csDestroying)); }

private:
    bool FComponent;
    TWeakLink<TComponent> FWatched;
};

} // namespace

void EditStringsProperty(TPersistent* Instance, PPropInfo PropInfo, std::string&)
{
    Application->CreateForm(StringEditor);
    std::unique_ptr<TStringEditor> dialog(StringEditor);
    struct TForget {
        ~TForget() { StringEditor = nullptr; }
    } forget;
    const TEditedInstance edited(Instance);
    dialog->Editor->Lines()->Assign(PropertyObject<TStrings>(Instance, PropInfo));
    // OK is taken only while the memo holds nothing its 8-bit lines cannot hold.
    if (dialog->ShowModal() == mrOk && !edited.Gone())
        PropertyObject<TStrings>(Instance, PropInfo)->Assign(dialog->Editor->Lines());
}

void EditFontProperty(TPersistent* Instance, PPropInfo PropInfo, std::string&)
{
    const TEditedInstance edited(Instance);
    auto dialog = std::make_unique<TFontDialog>(nullptr);
    dialog->SetFont(PropertyObject<TFont>(Instance, PropInfo));
    dialog->SetOptions(dialog->Options() + TFontDialogOptions{fdForceFontExist});
    if (dialog->Execute() && !edited.Gone())
        SetOrdProp(Instance, PropInfo, static_cast<int64_t>(reinterpret_cast<intptr_t>(dialog->Font())));
}

void EditPictureProperty(TPersistent* Instance, PPropInfo PropInfo, std::string&)
{
    const TEditedInstance edited(Instance);
    auto dialog = std::make_unique<TOpenPictureDialog>(nullptr);
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofFileMustExist});
    const std::string type = UpperCase(PropInfo->PropType->Name);
    if (type == "TICON")
        dialog->SetFilter("Icon files (*.ico)|*.ICO");
    else if (type == "TBITMAP")
        dialog->SetFilter("Bitmap files (*.bmp)|*.BMP");
    if (!dialog->Execute() || edited.Gone())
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
