#pragma once
// Fixture classes for the form-file tests: a form-like root with published handlers, a
// control-like box with parent and children, a font-like sub-object, a string list, a
// collection, an enumeration, a set, floats, named integers and references.
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Strings.h"

#include <functional>
#include <string>
#include <vector>

using namespace oi;

enum TShade { shLight, shMedium, shDark };
OI_DECLARE_ENUM(TShade, shLight, shMedium, shDark)
enum TStyleBit { sbBold, sbItalic, sbUnderline };
OI_DECLARE_ENUM(TStyleBit, sbBold, sbItalic, sbUnderline)
OI_DECLARE_SET(TStyleBits, TStyleBit)
// An integer type whose values have names in form files.
enum TTint : int32_t { tnRed = 1, tnGreen = 2, tnBlue = 3 };
bool IdentToTint(std::string_view ident, int32_t& value);
bool TintToIdent(int32_t value, std::string& ident);
OI_DECLARE_INTEGER_IDENTS(TTint, otSLong, INT32_MIN, INT32_MAX, IdentToTint, TintToIdent)

class TTestFont : public TPersistent {
    OI_DECLARE_CLASS(TTestFont, TPersistent)
public:
    int32_t Height = -11;
    std::string Name = "Sans";
    TStyleBits Style;
    TTint Tint = tnRed;
    void Assign(const TPersistent* source) override;
};

class TTestItem : public TCollectionItem {
    OI_DECLARE_CLASS(TTestItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    std::string Caption;
    int32_t Width = 50;
    TComponent* Link = nullptr;
    double Scale = 0;
    TNotifyEvent OnClick;
};

// A collection that counts its Update calls.
class TTestCollection : public TCollection {
public:
    explicit TTestCollection(TPersistent* owner = nullptr) : TCollection(TTestItem::StaticClass(), owner) {}
    TTestItem* Item(int index) const { return static_cast<TTestItem*>(Items(index)); }
    int Updates = 0;

protected:
    void Update(TCollectionItem*) override { ++Updates; }
};

// A control-like component: a parent holds its children in order.
class TTestBox : public TComponent {
    OI_DECLARE_CLASS(TTestBox, TComponent)
public:
    explicit TTestBox(TComponent* owner);
    ~TTestBox() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(TGetChildProc proc, TComponent* root) const override;
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler& filer) override;
    void Loaded() override;

    const std::string& Caption() const { return FCaption; }
    // Records what a property write sees while the component is read.
    void SetCaption(const std::string& value);
    int32_t Limit() const { return FLimit; }
    // Raises Exception for negative values.
    void SetLimit(int32_t value);
    TTestBox* Buddy() const { return FBuddy; }
    void SetBuddy(TTestBox* value);
    TComponent* Target() const { return FTarget; }
    void SetTarget(TComponent* value);
    TTestFont* Font() const { return const_cast<TTestFont*>(&FFont); }
    void SetFont(TTestFont* value) { FFont.Assign(value); }
    TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
    void SetLines(TStrings* value) { FLines.Assign(value); }
    TCollection* Items() const { return const_cast<TTestCollection*>(&FItems); }
    TTestCollection& ItemList() { return FItems; }
    int32_t Counted() const { return 7; }

    int32_t Left = 0;
    TShade Shade = shLight;
    TStyleBits Styles;
    double Ratio = 0;
    bool Fragile = false;
    int32_t Hidden = 0;
    TNotifyEvent OnClick;
    TKeyPressEvent OnKey;
    std::string Blob;
    std::string Note;

    // What SetCaption saw: the parent and whether the component was loading.
    TComponent* ParentAtCaption = nullptr;
    bool LoadingAtCaption = false;
    // The buddy's name when Loaded ran.
    std::string BuddyAtLoaded;

    // Boxes alive now.
    static int Alive;

private:
    std::string FCaption;
    int32_t FLimit = 0;
    TTestBox* FBuddy = nullptr;
    TComponent* FTarget = nullptr;
    TTestFont FFont;
    TStringList FLines;
    TTestCollection FItems;
    TTestBox* FParent = nullptr;
    std::vector<TTestBox*> FChildren;
};

// The root: more property kinds and the published handlers events bind to. Not the shared
// every-kind fixture: a form-shaped root whose written text the tests compare line by line.
class TTestForm : public TTestBox {
    OI_DECLARE_CLASS(TTestForm, TTestBox)
public:
    using TTestBox::TTestBox;
    void Clicked(TObject* sender);
    void KeyPressed(TObject* sender, char& key);

    char Ch = 'A';
    char16_t WCh = u'B';
    int8_t Small = 0;
    uint32_t Count = 0;
    int64_t Total = 0;
    uint64_t Serial = 0;
    bool Flag = false;
    float Single = 0;
    long double Ext = 0;
    Currency Money;
    Comp Big;
    ShortString<5> Short;
    std::u16string Wide;
    TTint Tint = tnRed;
    // Published field: follows the owned component named "A".
    TTestBox* A = nullptr;

    std::vector<TObject*> ClickSenders;
    std::vector<char> Keys;
};

// A component that is not a box, for references of the wrong class.
class TTestTimer : public TComponent {
    OI_DECLARE_CLASS(TTestTimer, TComponent)
public:
    using TComponent::TComponent;
};

// A component class that cannot be created.
class TTestAbstract : public TComponent {
    OI_DECLARE_CLASS(TTestAbstract, TComponent)
public:
    using TComponent::TComponent;
    virtual void Run() = 0;
};

// A non-visual component that still holds boxes, as a menu holds its items: it takes no
// parent itself.
class TTestMenu : public TTestBox {
    OI_DECLARE_CLASS(TTestMenu, TTestBox)
public:
    using TTestBox::TTestBox;
    bool HasParent() const override { return false; }
    void SetParentComponent(TComponent*) override {}
};

// Where TTestWrecker runs the test's hook.
enum class TWreckStage { Create, Read, Item, Resolve, Loaded };

class TTestWrecker;

class TWreckItem : public TCollectionItem {
    OI_DECLARE_CLASS(TWreckItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    int32_t Strike() const { return FStrike; }
    // Runs the hook at TWreckStage::Item.
    void SetStrike(int32_t value);
    TComponent* Victim() const { return FVictim; }
    // Runs the hook at TWreckStage::Resolve.
    void SetVictim(TComponent* value);
    std::string Caption;

private:
    int32_t FStrike = 0;
    TComponent* FVictim = nullptr;
};

class TWreckItems : public TCollection {
public:
    explicit TWreckItems(TTestWrecker* holder) : TCollection(TWreckItem::StaticClass()), Holder(holder) {}
    TTestWrecker* Holder;
};

// A component whose constructor, setters and Loaded run test code (the hook), which may
// free or make components in the middle of a load, the wrecker itself and the root included.
class TTestWrecker : public TComponent {
    OI_DECLARE_CLASS(TTestWrecker, TComponent)
public:
    // Runs the hook at TWreckStage::Create.
    explicit TTestWrecker(TComponent* owner);
    ~TTestWrecker() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Runs the hook at TWreckStage::Loaded.
    void Loaded() override;

    int32_t Strike() const { return FStrike; }
    // Runs the hook at TWreckStage::Read.
    void SetStrike(int32_t value);
    TComponent* Victim() const { return FVictim; }
    // Runs the hook at TWreckStage::Resolve.
    void SetVictim(TComponent* value);
    TCollection* Items() const { return const_cast<TWreckItems*>(&FItems); }
    TCollection& ItemList() { return FItems; }
    void Run(TWreckStage stage);

    static std::function<void(TTestWrecker&, TWreckStage)> Hook;
    // Wreckers alive now.
    static int Alive;

private:
    int32_t FStrike = 0;
    TComponent* FVictim = nullptr;
    TWreckItems FItems;
};

// Names of the components whose Loaded ran, in order.
std::vector<std::string>& LoadedLog();

// Registers the fixture classes; safe to call repeatedly.
void RegisterFormFixtures();
