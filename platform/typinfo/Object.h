#pragma once
// TObject: the root of every class with type information.
#include "platform/typinfo/TypeInfo.h"

namespace oi {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    using inherited = void;
    static TClass StaticClass();
    // The run-time class of this object.
    virtual TClass ClassType() const { return StaticClass(); }
    const std::string& ClassName() const { return ClassType()->ClassName(); }
    // True when this object's class is `cls` or one of its descendants.
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
    template <class T>
    bool Is() const { return InheritsFrom(T::StaticClass()); }
};

} // namespace oi
