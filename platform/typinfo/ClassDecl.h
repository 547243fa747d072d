#pragma once
// What a class declaration needs to carry type information; the registration builder itself
// (Publish.h) is included only by the .cpp file that publishes the class.
#include "platform/typinfo/Object.h"

namespace oi {

template <class C>
class TClassBuilder;

} // namespace oi

// In the class body: names the parent and declares the class record. It leaves the class in
// private access, as a class body begins, so name the access of the members that follow.
// OI_PUBLISH in one .cpp file defines the record; without it no compiler can tell (another file
// may hold it), so the function the linker then misses says what is missing.
#define OI_DECLARE_CLASS(C, Parent)                                              \
public:                                                                          \
    using inherited = Parent;                                                    \
    static ::oi::TClass StaticClass() { return C::StaticClass_needs_OI_PUBLISH_in_a_cpp_file(); } \
    static ::oi::TClass StaticClass_needs_OI_PUBLISH_in_a_cpp_file();           \
    ::oi::TClass ClassType() const override { return C::StaticClass(); }         \
                                                                                 \
private:                                                                         \
    friend class ::oi::TClassBuilder<C>;                                         \
    static void DescribeClass(::oi::TClassBuilder<C>& builder);
