#pragma once
// The properties a persistent declares itself (DefineProperties), collected as form-file
// properties: the one rule the form writer and whoever prints a persistent's state share.
#include "platform/classes/Filer.h"
#include "platform/classes/FormParser.h"

#include <string>
#include <vector>

namespace oi {

// Appends each defined property that has data to `out`, named `prefix` + its name.
class TDefinedProperties final : public TFiler {
public:
    TDefinedProperties(TComponent* root, const std::string& prefix, std::vector<TFormProperty>& out);

    void DefineProperty(const std::string& name, const TReadProc&, const TWriteProc& write, bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TReadBinaryProc&, const TWriteBinaryProc& write,
                              bool hasData) override;

private:
    const std::string& FPrefix;
    std::vector<TFormProperty>& FOut;
};

} // namespace oi
