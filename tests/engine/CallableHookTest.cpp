// Hooks take any callable (capturing lambdas, bound member functions, std::function) while
// plain functions keep working and comparing as they did; writing a name the class does not
// publish raises instead of doing nothing.
#include "EngineFixture.h"

#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace oi;
using fixture::TGadget;

namespace {

// Publishes nothing; it only gives the tests a class type to register editors for.
class THookPart : public TPersistent {
    OI_DECLARE_CLASS(THookPart, TPersistent)
};

class THookHolder : public TComponent {
    OI_DECLARE_CLASS(THookHolder, TComponent)
public:
    using TComponent::TComponent;
    // The getter is const but hands out a writable pointer, hence the cast. The part is a member
    // of the holder, so the pointer is good only as long as the holder lives and must not be
    // deleted.
    THookPart* Part() const { return const_cast<THookPart*>(&FPart); }
    int32_t Level = 0;

private:
    THookPart FPart;
};

// The cast to void keeps the unused parameter from causing a warning.
OI_PUBLISH(THookPart, cls) { (void)cls; }
OI_PUBLISH(THookHolder, cls)
{
    cls.ReadOnly("Part", &THookHolder::Part).Property("Level", &THookHolder::Level);
}

// A host object whose member functions serve as hooks.
struct THost {
    std::string Seen;
    // Appends, so a second call would show as a second entry: one call on Part gives "edit
    // Part:THookPart;".
    void Edit(TPersistent*, PPropInfo prop, std::string& typeName) { Seen += "edit " + prop->Name + ":" + typeName + ";"; }
    // Puts the object's own state into the result, which proves that the bound object was reached:
    // "member" and 1 give "member1".
    void Name(int32_t value, const TFilteredProp*, std::string& name) { name = Seen + std::to_string(value); }
    bool CanSet(TPersistent*, const std::string& name, const std::string&, PPropInfo) { return name == "Level"; }
};

void PlainName(int32_t value, const TFilteredProp*, std::string& name) { name = "plain" + std::to_string(value); }

} // namespace

// One record serves all cases and gets a new handler in each, so every kind of callable is run
// through the same lookup by type name.
TEST(CallableHooks, EditorsOfEveryCallableKindRunOnTheirProperty)
{
    THost host;
    int lambdaCalls = 0;
    struct TCase {
        const char* kind;
        TPropertyEditorProc editor;
        std::string expected;
    };
    const std::vector<TCase> cases = {
        {"capturing lambda", [&lambdaCalls](TPersistent*, PPropInfo, std::string&) { ++lambdaCalls; }, ""},
        {"bound member function", std::bind_front(&THost::Edit, &host), "edit Part:THookPart;"},
        {"std::function", std::function<void(TPersistent*, PPropInfo, std::string&)>(
                              [&host](TPersistent*, PPropInfo, std::string&) { host.Seen += "function;"; }),
         "function;"},
    };
    TPropertyEdit* record = nullptr;
    for (const TCase& c : cases) {
        // The earliest record of a type name serves: the first case registers, the others
        // take its place in turn.
        if (!record)
            record = RegisterPropertyEditor("THookPart", c.editor);
        else
            record->Handler = c.editor;
        // Both counters start afresh, because each case expects the calls of its own handler
        // alone.
        host.Seen.clear();
        lambdaCalls = 0;
        THookHolder holder(nullptr);
        std::string shown;
        // For this class property SetValue runs the registered editor instead of converting the
        // empty text, and then reports the type name in parentheses.
        TComponentProperties(&holder).SetValue(&holder, "Part", "", nullptr, shown);
        EXPECT_EQ(shown, "(THookPart)") << c.kind;
        EXPECT_EQ(host.Seen, c.expected) << c.kind;
        // The capturing lambda is the case with an empty expected text: it must have run once, and
        // not at all in the other cases.
        EXPECT_EQ(lambdaCalls, c.expected.empty() ? 1 : 0) << c.kind;
    }
}

TEST(CallableHooks, NameFunctionsOfEveryCallableKindNameValues)
{
    // Value 1 in the range 0 to 1 picks the second name, so the default case gives "one".
    static const std::string_view names[] = {"zero", "one"};
    THost host{"member"};
    const std::string prefix = "lambda";
    struct TCase {
        const char* kind;
        TFilteredNameProc func;
        const char* name;
    };
    const std::vector<TCase> cases = {
        {"none: the default", nullptr, "one"},
        {"plain function", &PlainName, "plain1"},
        {"capturing lambda", [prefix](int32_t v, const TFilteredProp*, std::string& n) { n = prefix + std::to_string(v); },
         "lambda1"},
        {"bound member function", std::bind_front(&THost::Name, &host), "member1"},
        {"std::function", std::function<void(int32_t, const TFilteredProp*, std::string&)>(&PlainName), "plain1"},
        // The out-parameter as a template: auto& and auto&& are references too.
        {"generic lambda, auto&", [](auto v, auto*, auto& n) { n = "auto" + std::to_string(v); }, "auto1"},
        {"generic lambda, auto&&", [](auto v, auto*, auto&& n) { n = "forwarded" + std::to_string(v); }, "forwarded1"},
    };
    for (const TCase& c : cases) {
        // The name is the same in all cases, so the check uses the returned record and does not
        // look one up.
        TFilteredProp* record = RegisterFilteredProp("HookLevel", names, 0, 1, c.func);
        std::string name;
        record->NameFunc(1, record, name);
        EXPECT_EQ(name, c.name) << c.kind;
    }
}

TEST(CallableHooks, PlainFunctionsStillCompareAsPointers)
{
    TFilteredProp* byDefault = RegisterFilteredProp("HookPlain", {}, 0, 0, nullptr);
    // A null function is registered as the default one, so a record's NameFunc can be called
    // without a test for null.
    EXPECT_EQ(byDefault->NameFunc, &DefaultFilteredName);
    EXPECT_FALSE(byDefault->NameFunc == &PlainName);
    // `&PlainName` and `PlainName` are the same pointer. The lambda captures nothing and could
    // convert to a function pointer, yet it is held as a general callable and so does not compare
    // equal, even to itself.
    TFilteredNameProc plain = &PlainName, same = PlainName, lambda = [](int32_t, const TFilteredProp*, std::string&) {};
    EXPECT_TRUE(plain == same);
    EXPECT_FALSE(plain == lambda) << "a lambda equals no plain function";
    EXPECT_FALSE(lambda == lambda) << "callables other than plain functions cannot be compared";
    EXPECT_TRUE(TFilteredNameProc() == nullptr);
    EXPECT_TRUE(TFilteredNameProc() == TFilteredNameProc());
    // Plain gives back the function pointer if one is held, and null for other callables.
    EXPECT_EQ(plain.Plain(), &PlainName);
    EXPECT_EQ(lambda.Plain(), nullptr);
}

TEST(CallableHooks, SnapshotWriteHooksTakeBoundMembersAndLambdas)
{
    THost host;
    THookHolder holder(nullptr);
    TComponentProperties snapshot(&holder);
    // CanSet accepts only "Level" and thereby hands that write to OnSetValue; the engine then
    // leaves the field alone, and the hook's text becomes the result.
    snapshot.OnCanSet = std::bind_front(&THost::CanSet, &host);
    std::string written;
    snapshot.OnSetValue = [&written](TPersistent*, const std::string& name, const std::string& value, PPropInfo,
                                     std::string& result) {
        written = name + "=" + value;
        result = "host";
    };
    std::string shown;
    snapshot.SetValue(&holder, "Level", "7", nullptr, shown);
    EXPECT_EQ(written, "Level=7");
    EXPECT_EQ(shown, "host");
    EXPECT_EQ(holder.Level, 0) << "the host wrote instead of the engine";
    // A name the host takes over need not be published: the host decides.
    snapshot.OnCanSet = [](TPersistent*, const std::string&, const std::string&, PPropInfo) { return true; };
    // The new OnCanSet is needed for this step, as THost::CanSet would decline "Virtual".
    // OnSetValue is still the one set above.
    snapshot.SetValue(&holder, "Virtual", "1", nullptr, shown);
    EXPECT_EQ(written, "Virtual=1");
}

TEST(Writer, AnUnknownPropertyNameRaisesNamingClassAndProperty)
{
    TGadget gadget;
    TComponentProperties snapshot(&gadget);
    struct TCase {
        const char* name;
        std::function<void(std::string&)> write;
        const char* message;
    };
    // The order matters: the first case needs the snapshot without a hook, and the third sets one
    // that stays on it.
    const std::vector<TCase> cases = {
        {"SetValue", [&](std::string& r) { snapshot.SetValue(&gadget, "Wats", "1", nullptr, r); },
         "TGadget has no property Wats"},
        {"AssignPropertyText", [&](std::string& r) { AssignPropertyText(&gadget, "NoSuchProperty", "1", nullptr, r); },
         "TGadget has no property NoSuchProperty"},
        {"a hook that declines", [&](std::string& r) {
             snapshot.OnCanSet = [](TPersistent*, const std::string&, const std::string&, PPropInfo) { return false; };
             snapshot.SetValue(&gadget, "Wats", "1", nullptr, r);
         },
         "TGadget has no property Wats"},
        {"no instance", [&](std::string& r) { AssignPropertyText(nullptr, "Left", "1", nullptr, r); },
         "Property Left needs an instance"},
    };
    for (const TCase& c : cases) {
        // The old text must be gone even though the call raises, so a caller cannot take it for
        // the property's value.
        std::string result = "stale";
        try {
            c.write(result);
            // Reached only if the write returned normally; an exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
        EXPECT_EQ(result, "") << c.name;
    }
    // A name found ignoring case still writes.
    std::string result;
    // Removes the declining hook left by the third case, so the last write goes through the engine
    // alone.
    snapshot.OnCanSet = nullptr;
    snapshot.SetValue(&gadget, "left", "5", nullptr, result);
    EXPECT_EQ(gadget.Left, 5);
}
