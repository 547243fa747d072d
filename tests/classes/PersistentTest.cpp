// Assign between persistent objects: supported pairs copy, others fail with a clear message.
#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

class TPen : public TPersistent {
    OI_DECLARE_CLASS(TPen, TPersistent)
public:
    int32_t Width = 1;
    void Assign(const TPersistent* source) override
    {
        if (auto pen = dynamic_cast<const TPen*>(source)) {
            Width = pen->Width;
            return;
        }
        // For a source that is not a pen, including null, the base class takes over. It lets the
        // source try its own AssignTo and raises EConvertError if that does not help either.
        TPersistent::Assign(source);
    }
};
OI_PUBLISH(TPen, cls)
{
    // The declared default equals the initial value of Width; keep the two in step.
    cls.Property("Width", &TPen::Width, 1);
}

// Knows how to copy itself into a pen, though the pen does not know it.
class TPenSource : public TPersistent {
    OI_DECLARE_CLASS(TPenSource, TPersistent)
protected:
    void AssignTo(TPersistent* dest) const override
    {
        if (auto pen = dynamic_cast<TPen*>(dest)) {
            pen->Width = 9;
            return;
        }
        // Falling through to the base is what raises the error for a destination this class does
        // not know.
        TPersistent::AssignTo(dest);
    }
};
OI_PUBLISH(TPenSource, cls) {}

} // namespace

TEST(Persistent, AssignPairs)
{
    TPen a, b;
    b.Width = 4;
    a.Assign(&b);
    EXPECT_EQ(a.Width, 4);
    TPenSource source;
    // TPen does not recognise this source, so the call goes through the base Assign to
    // TPenSource::AssignTo, which sets 9.
    a.Assign(&source);
    EXPECT_EQ(a.Width, 9);

    struct Case {
        TPersistent* dest;
        const TPersistent* source;
        const char* message;
    };
    TPersistent plain;
    // The second pair shows that the support runs one way: a source can fill a pen, but a pen
    // cannot fill a source.
    for (Case c : std::initializer_list<Case>{{&a, &plain, "Cannot assign a TPersistent to a TPen"},
                                              {&source, &a, "Cannot assign a TPen to a TPenSource"},
                                              {&a, nullptr, "Cannot assign nil to a TPen"}}) {
        try {
            c.dest->Assign(c.source);
            ADD_FAILURE() << c.message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // The refused assignments must leave the destination as it was.
    EXPECT_EQ(a.Width, 9);
}
