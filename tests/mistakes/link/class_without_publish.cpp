// A class declared with OI_DECLARE_CLASS whose OI_PUBLISH was forgotten: no compiler can tell
// (another file may publish it), so the linker names what it misses.
// expect: TLamp::StaticClass_needs_OI_PUBLISH_in_a_cpp_file()
#include "platform/typinfo/ClassDecl.h"

class TLamp : public oi::TObject {
    OI_DECLARE_CLASS(TLamp, oi::TObject)
};

int main()
{
    TLamp lamp;
    return lamp.ClassType() == oi::TObject::StaticClass();
}
