/*
 * Acts as a filer that collects an object's self-defined properties into a list, calling each
 * write callback at once and ignoring the read ones.
 */
#include "platform/classes/DefinedProperties.h"

#include "platform/classes/KindOps.h"

namespace oi {

TDefinedProperties::TDefinedProperties(TComponent* root, const std::string& prefix, std::vector<TFormProperty>& out)
    : TFiler(root), FPrefix(prefix), FOut(out)
{
}

void TDefinedProperties::DefineProperty(const std::string& name, const TReadProc&, const TWriteProc& write,
                                        bool hasData)
{
    if (hasData && write)
        FOut.push_back({FPrefix + name, {}, write()});
}

void TDefinedProperties::DefineBinaryProperty(const std::string& name, const TReadBinaryProc&,
                                              const TWriteBinaryProc& write, bool hasData)
{
    // The callback yields raw data here, so it is wrapped as a binary form value.
    if (hasData && write)
        FOut.push_back({FPrefix + name, {}, FormScalar(TFormValueKind::Binary, write())});
}

} // namespace oi
