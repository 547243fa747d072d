#pragma once
// TFiler: what TPersistent::DefineProperties sees while form data is read or written.
#include "platform/classes/FormParser.h"
#include "platform/typinfo/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace oi {

class TComponent;

// A class declares data stored beyond its published properties by calling DefineProperty or
// DefineBinaryProperty once per such property from its DefineProperties. While reading,
// the filer calls `read` of the property the form file names; while writing, it calls
// `write` of every property whose `hasData` is true. An exception raised by `read` ends
// the load with the property line's position.
class TFiler {
public:
    using TReadProc = std::function<void(const TFormValue& value)>;
    using TWriteProc = std::function<TFormValue()>;
    using TReadBinaryProc = std::function<void(const std::string& bytes)>;
    using TWriteBinaryProc = std::function<std::string()>;

    explicit TFiler(TComponent* root) : FRoot(root) {}
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    virtual ~TFiler() = default;

    // The component whose form data is being read or written.
    TComponent* Root() const { return FRoot; }
    // A property whose value is any form-file value (number, string, identifier, list...).
    virtual void DefineProperty(const std::string& name, const TReadProc& read, const TWriteProc& write, bool hasData) = 0;
    // A property whose value is binary data, written as { hex }.
    virtual void DefineBinaryProperty(const std::string& name, const TReadBinaryProc& read,
                                      const TWriteBinaryProc& write, bool hasData) = 0;

private:
    TComponent* FRoot;
};

} // namespace oi
