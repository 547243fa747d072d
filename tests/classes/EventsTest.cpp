// The platform's usual event types: their type records and how handlers run.
#include "platform/classes/Events.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

// Turns the type record of an event into one line of text, so that flags, names and types of its
// parameters are compared together, and runs closures on a small receiver. Signature writes the
// type name, then for each parameter its flag words, name and type. TKeyboard supplies handlers
// whose effect shows in a changed character or a stored sender.
std::string Signature(PTypeInfo type)
{
    // Indexed directly by TParamFlag, so the words must stay in the order of that enumeration,
    // from pfVar at 0 to pfOut at 5.
    static const char* flagWords[] = {"Var ", "Const ", "Array ", "Address ", "Reference ", "Out "};
    std::string text = type->Name + ":";
    for (const TParamInfo& p : GetTypeData(type)->ParamList) {
        text += " ";
        for (int f = pfVar; f <= pfOut; ++f)
            if (p.Flags.Contains(static_cast<TParamFlag>(f)))
                text += flagWords[f];
        text += p.ParamName + ": " + p.TypeName + ";";
    }
    return text;
}

class TKeyboard : public TObject {
public:
    // Subtracts without checking: 'a' (97) becomes 'A' (65), but a second run would make it 33, an
    // exclamation mark.
    void Upper(TObject*, char& key) { key = static_cast<char>(key - 32); }
    void Click(TObject* sender) { Clicked = sender; }
    TObject* Clicked = nullptr;
};

} // namespace

TEST(Events, TypeRecordsSpellFlagsNamesAndTypes)
{
    struct Case {
        PTypeInfo type;
        const char* text;
    };
    for (Case c : std::initializer_list<Case>{
             {TypeInfoOf<TNotifyEvent>(), "TNotifyEvent: Address Sender: TObject;"},
             {TypeInfoOf<TKeyPressEvent>(), "TKeyPressEvent: Address Sender: TObject; Var Key: Char;"},
             {TypeInfoOf<TKeyEvent>(), "TKeyEvent: Address Sender: TObject; Var Key: Word; Shift: TShiftState;"},
             {TypeInfoOf<TMouseEvent>(),
              "TMouseEvent: Address Sender: TObject; Button: TMouseButton; Shift: TShiftState; X: Integer; Y: Integer;"},
             {TypeInfoOf<TCloseEvent>(), "TCloseEvent: Address Sender: TObject; Var Action: TCloseAction;"}}) {
        EXPECT_EQ(c.type->Kind, tkMethod);
        EXPECT_EQ(GetTypeData(c.type)->MethodKind, mkProcedure);
        EXPECT_EQ(Signature(c.type), c.text);
    }
}

TEST(Events, HandlersRunThroughTheClosureAndEmptyOnesDoNothing)
{
    TKeyboard kb;
    TKeyPressEvent press(&kb, &TKeyboard::Upper);
    char key = 'a';
    press(&kb, key);
    EXPECT_EQ(key, 'A');
    TKeyPressEvent none;
    none(&kb, key);
    // Still 'A', so calling the empty event left the key alone.
    EXPECT_EQ(key, 'A');
    TNotifyEvent click(&kb, &TKeyboard::Click);
    click(&kb);
    EXPECT_EQ(kb.Clicked, &kb);
    // Closures of the same signature share code records; another signature is refused.
    TNotifyEvent other;
    other.SetMethod(click.Method());
    EXPECT_TRUE(other.Assigned());
    EXPECT_THROW(other.SetMethod(press.Method()), EPropertyError);
    // The refused assignment must leave the earlier handler in place.
    EXPECT_EQ(other.Method(), click.Method());
}
