// Component name search through windowed controls, and the unique names of new components.
#include "editors/Util.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "support/ControlsTestSupport.h"

#include <memory>

using namespace oi;

namespace {

// A form owning a panel that owns a button, and a menu whose item it owns itself.
struct TOwners {
    std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
    TPanel* Panel = new TPanel(Root.get());
    TButton* Deep = new TButton(Panel);
    TMainMenu* Menu = new TMainMenu(Root.get());
    TMenuItem* MenuOwned = new TMenuItem(Menu);
    TOwners()
    {
        Panel->SetName("Panel1");
        Deep->SetName("Deep1");
        Menu->SetName("MainMenu1");
        MenuOwned->SetName("Hidden1");
    }
    void Own(const std::string& name, TComponent* owner = nullptr)
    {
        (new TComponent(owner ? owner : Root.get()))->SetName(name);
    }
};

} // namespace

TEST(Util, FindComponentDeepFollowsOwnershipThroughWindowedControlsOnly)
{
    TOwners o;
    EXPECT_EQ(FindComponentDeep(o.Root.get(), "panel1"), o.Panel);
    EXPECT_EQ(FindComponentDeep(o.Root.get(), "DEEP1"), o.Deep);
    // A menu is no windowed control: what it owns is not searched.
    EXPECT_EQ(FindComponentDeep(o.Root.get(), "Hidden1"), nullptr);
    EXPECT_EQ(FindComponentDeep(o.Root.get(), ""), nullptr);
    EXPECT_EQ(FindComponentDeep(nullptr, "Panel1"), nullptr);
}

TEST(Util, UniqueComponentNameTakesTheFirstFreeNumber)
{
    struct TCase {
        const char* What;
        std::vector<std::string> Owned;
        const char* Expected;
    };
    const TCase cases[] = {
        {"nothing named so", {}, "Menu1"},
        {"a gap", {"Menu1", "Menu3"}, "Menu2"},
        {"case ignored", {"MENU1", "menu2"}, "Menu3"},
        {"leading zeros name another number", {"Menu01", "Menu1"}, "Menu2"},
        {"other suffixes", {"Menu", "Menu1x", "MenuA"}, "Menu1"},
        {"a huge number", {"Menu99999999999999999999", "Menu1"}, "Menu2"},
    };
    for (const TCase& c : cases) {
        TOwners o;
        for (const std::string& name : c.Owned)
            o.Own(name);
        EXPECT_EQ(UniqueComponentName(o.Root.get(), "Menu"), c.Expected) << c.What;
    }
}

TEST(Util, UniqueComponentNameAvoidsNamesFoundDeepButNotBehindAMenu)
{
    TOwners o;
    o.Own("Menu1", o.Panel);   // owned through a windowed control: taken
    o.Own("Menu2", o.Menu);    // owned by a menu: not searched, so free
    EXPECT_EQ(UniqueComponentName(o.Root.get(), "Menu"), "Menu2");
    EXPECT_EQ(UniqueComponentName(o.Root.get(), "Deep"), "Deep2");
}
