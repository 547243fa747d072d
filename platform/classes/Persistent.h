#pragma once
// TPersistent: an object that can copy another of a compatible class and be stored.
#include "platform/classes/UpdateScope.h"
#include "platform/typinfo/ClassDecl.h"
#include "platform/typinfo/Methods.h"

namespace oi {

class TFiler;

class TPersistent : public TObject {
    OI_DECLARE_CLASS(TPersistent, TObject)
public:
    // Copies `source` into this object; raises EConvertError when the pair is unsupported.
    virtual void Assign(const TPersistent* source);
    // Form files: declares data stored beyond the published properties.
    virtual void DefineProperties(TFiler& filer);
    // The object this one is stored in (an item's collection, a collection's component, a
    // sub-object's holder); null when none is known. Reference checks find the component
    // whose form file holds this object's references through it.
    virtual TPersistent* GetOwner() const { return nullptr; }

protected:
    // Copies this object into `dest`; the fallback of Assign for classes that know the pair
    // only from the source side.
    virtual void AssignTo(TPersistent* dest) const;
};

} // namespace oi
