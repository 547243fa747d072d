// libFuzzer target for the form reader. Each input is loaded into an existing form (a
// failure must leave it as it was) and read as a new component tree; a platform Exception
// is a clean rejection. Whatever loads must write back, load into a fresh root of its
// class, hold the very same published values and write the very same text again; anything
// else aborts. Menus and timers give the generated trees components that take no parent,
// with controls nested in them.
//
// The fixture classes carry the names and properties of the system's own forms, so the
// seed corpus can hold forms shaped like theirs; the value kinds those forms do not use come
// from the shared every-kind component, which any form may hold.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Events.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/KindOps.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"
#include "support/EveryKind.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace oi;

namespace {

// Each enumeration here is spelled twice, in the enum and in the macro after it, so an enumerator
// added to one list has to be added to the other.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
OI_DECLARE_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
OI_DECLARE_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
OI_DECLARE_SET(TFontStyles, TFontStyle)
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
OI_DECLARE_ENUM(TBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
OI_DECLARE_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
OI_DECLARE_SET(TBorderIcons, TBorderIcon)
enum TPosition { poDesigned, poDefault, poScreenCenter };
OI_DECLARE_ENUM(TPosition, poDesigned, poDefault, poScreenCenter)
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
OI_DECLARE_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
enum TComboStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
OI_DECLARE_ENUM(TComboStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
enum TButtonKind { bkCustom, bkOK, bkCancel };
OI_DECLARE_ENUM(TButtonKind, bkCustom, bkOK, bkCancel)
enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goEditing };
OI_DECLARE_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goEditing)
OI_DECLARE_SET(TGridOptions, TGridOption)
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
OI_DECLARE_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
enum TCommonAVI { aviNone, aviFindFolder, aviFindFile, aviFindComputer };
OI_DECLARE_ENUM(TCommonAVI, aviNone, aviFindFolder, aviFindFile, aviFindComputer)

enum TFuzzColor : int32_t { clBlack = 0, clBlue = 0xFF0000, clWhite = 0xFFFFFF, clBtnFace = -16777201, clWindowText = -16777208 };
// One unsigned byte, published below with the range 0 to 255. Only 0 and 1 have a name in
// kCharsets; for any other charset ValueToIdent returns false.
enum TFontCharset : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

struct TNamedValue {
    const char* Name;
    int32_t Value;
};
// Two of these colours are negative, which is why TFuzzColor is an int32_t and is published below
// as otSLong with the full INT32 range.
const TNamedValue kColors[] = {{"clBlack", clBlack}, {"clBlue", clBlue}, {"clWhite", clWhite},
                               {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
const TNamedValue kCharsets[] = {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}};

// The table is a template argument, so each instantiation is a plain function that knows its own
// names and fits the macros below. SameText ignores case: "CLBLUE" gives 16711680 (0xFF0000). An
// unknown name returns false and leaves value untouched.
template <const auto& Table>
bool IdentToValue(std::string_view ident, int32_t& value)
{
    for (const TNamedValue& entry : Table)
        if (SameText(entry.Name, ident)) {
            value = entry.Value;
            return true;
        }
    return false;
}
// The reverse lookup takes the first entry with the value. A value without an entry, such as 255
// in kColors, returns false and leaves ident untouched, so the caller has to spell it some other
// way.
template <const auto& Table>
bool ValueToIdent(int32_t value, std::string& ident)
{
    for (const TNamedValue& entry : Table)
        if (entry.Value == value) {
            ident = entry.Name;
            return true;
        }
    return false;
}

OI_DECLARE_INTEGER_IDENTS(TFuzzColor, otSLong, INT32_MIN, INT32_MAX, IdentToValue<kColors>, ValueToIdent<kColors>)
OI_DECLARE_INTEGER_IDENTS(TFontCharset, otUByte, 0, 255, IdentToValue<kCharsets>, ValueToIdent<kCharsets>)

OI_DECLARE_EVENT(TSelectCellEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, bool& CanSelect))
OI_DECLARE_EVENT(TSectionNotifyEvent, void, (TObject* Sender, TCollectionItem* Section))

class TFuzzFont : public TPersistent {
    OI_DECLARE_CLASS(TFuzzFont, TPersistent)
public:
    TFontCharset Charset = DEFAULT_CHARSET;
    TFuzzColor Color = clWindowText;
    int32_t Height = -11;
    std::string Name = "MS Sans Serif";
    TFontStyles Style;
    float Size = 0;
    // TFuzzControl::SetFont copies through here, so a property added to the font must be copied
    // here too or an assigned font would lose it. A source of another class, or null, fails the
    // cast and goes to the base Assign.
    void Assign(const TPersistent* source) override
    {
        auto other = dynamic_cast<const TFuzzFont*>(source);
        if (!other)
            return TPersistent::Assign(source);
        Charset = other->Charset;
        Color = other->Color;
        Height = other->Height;
        Name = other->Name;
        Style = other->Style;
        Size = other->Size;
    }
};
OI_PUBLISH(TFuzzFont, cls)
{
    cls.Property("Charset", &TFuzzFont::Charset)
       .Property("Color", &TFuzzFont::Color)
       .Property("Height", &TFuzzFont::Height)
       .Property("Name", &TFuzzFont::Name)
       .Property("Style", &TFuzzFont::Style)
       .Property("Size", &TFuzzFont::Size);
}

// A picture whose pixels are only its stored bytes.
class TFuzzBitmap : public TPersistent {
    OI_DECLARE_CLASS(TFuzzBitmap, TPersistent)
public:
    std::string Bytes;
    // Bytes is no published property, so the comparison of published values cannot see it; a
    // changed picture shows only when the two written texts are compared. The last argument is
    // false for an empty picture, which has no data to store.
    void DefineProperties(TFiler& filer) override
    {
        filer.DefineBinaryProperty(
            "Data", [this](const std::string& bytes) { Bytes = bytes; }, [this] { return Bytes; }, !Bytes.empty());
    }
};
OI_PUBLISH(TFuzzBitmap, cls) {}

class TFuzzItem : public TCollectionItem {
    OI_DECLARE_CLASS(TFuzzItem, TCollectionItem)
public:
    // Items holds further TFuzzItem objects, so a form can nest collections inside collections. It
    // starts empty, so constructing an item does not construct others without end.
    explicit TFuzzItem(TCollection* collection) : TCollectionItem(collection), Items(TFuzzItem::StaticClass()) {}
    std::string Text;
    int32_t Width = 50;
    TComponent* Link = nullptr;
    double Ratio = 0;
    TNotifyEvent OnClick;
    TCollection Items;
    TCollection* GetItems() const { return const_cast<TCollection*>(&Items); }
    // The item keeps its own collection and copies the contents of the given one, so a pointer
    // obtained from GetItems stays valid after an assignment.
    void SetItems(TCollection* value) { Items.Assign(value); }
};
OI_PUBLISH(TFuzzItem, cls)
{
    // The default 50 repeats the initialiser of Width, and the two must change together: a default
    // has to be the value a new item starts with.
    cls.Property("Text", &TFuzzItem::Text)
       .Property("Width", &TFuzzItem::Width, 50)
       .Property("Link", &TFuzzItem::Link)
       .Property("Ratio", &TFuzzItem::Ratio)
       .Event("OnClick", &TFuzzItem::OnClick)
       .Property("Items", &TFuzzItem::GetItems, &TFuzzItem::SetItems);
}

// One control class with the union of the properties the system's forms store: the shape
// of their controls, not the every-kind fixture.
class TFuzzControl : public TComponent {
    OI_DECLARE_CLASS(TFuzzControl, TComponent)
public:
    // The owner goes to TComponent; the parent is a separate link that stays null until
    // SetParentComponent is called. Both collections make TFuzzItem entries.
    explicit TFuzzControl(TComponent* owner)
        : TComponent(owner), Sections(TFuzzItem::StaticClass()), Panels(TFuzzItem::StaticClass())
    {
    }
    // Unhooks the control in both directions, so that parent and children can be destroyed in
    // either order without leaving a pointer to a dead control. The children are not deleted,
    // because being a parent is not being an owner.
    ~TFuzzControl() override
    {
        if (FParent)
            std::erase(FParent->FChildren, this);
        for (TFuzzControl* child : FChildren)
            child->FParent = nullptr;
    }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    // Leaves the old parent's list before joining the new one, so a control is never in two lists.
    // Setting the same parent again moves the control to the end: with children A and B, setting
    // A's parent once more gives B, A.
    void SetParentComponent(TComponent* parent) override
    {
        if (FParent)
            std::erase(FParent->FChildren, this);
        // Null, or a component that is no TFuzzControl, fails the cast and leaves the control
        // without a parent.
        FParent = dynamic_cast<TFuzzControl*>(parent);
        if (FParent)
            FParent->FChildren.push_back(this);
    }
    void GetChildren(TGetChildProc proc, TComponent*) const override
    {
        // Walks a copy, because proc may give a child another parent, which changes FChildren and
        // would invalidate the iteration. The second parameter is ignored: children are reported
        // whoever owns them.
        std::vector<TFuzzControl*> children = FChildren;
        for (TFuzzControl* child : children)
            proc(child);
    }
    // The other half of Link: when a component goes away, each link that points at it becomes
    // null. The loop does not stop at the first match, since one component may be held by several
    // links.
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation != opRemove)
            return;
        for (TComponent** link : {&Menu, &PopupMenu, &StartComponent})
            if (*link == component)
                *link = nullptr;
    }
    void DefineProperties(TFiler& filer) override
    {
        // Notes is stored through this pair of functions and not published, so PublishedValues
        // does not include it and only the text comparison covers it. The last argument is false
        // when there is nothing to store.
        filer.DefineProperty(
            "Notes",
            [this](const TFormValue& value) {
                // A value of another kind is refused with the platform Exception, the type the
                // fuzz target takes as a rejected input, before Notes is changed.
                if (value.Kind != TFormValueKind::String)
                    throw Exception("Notes must be a string");
                Notes = value.Text;
            },
            [this] {
                TFormValue value;
                value.Kind = TFormValueKind::String;
                value.Text = Notes;
                return value;
            },
            !Notes.empty());
    }

    TComponent* GetMenu() const { return Menu; }
    void SetMenu(TComponent* value) { Link(Menu, value); }
    TComponent* GetPopupMenu() const { return PopupMenu; }
    void SetPopupMenu(TComponent* value) { Link(PopupMenu, value); }
    TComponent* GetStartComponent() const { return StartComponent; }
    void SetStartComponent(TComponent* value) { Link(StartComponent, value); }
    // The getters for the font, picture, lists and collections hand out the object the control
    // holds, and the setters copy contents into it. The const_cast is needed because the getters
    // are const while the property type is not.
    TFuzzFont* GetFont() const { return const_cast<TFuzzFont*>(&Font); }
    void SetFont(TFuzzFont* value) { Font.Assign(value); }
    TFuzzBitmap* GetGlyph() const { return const_cast<TFuzzBitmap*>(&Glyph); }
    // A null picture empties the bytes; there is no Assign here to pass it to.
    void SetGlyph(TFuzzBitmap* value) { Glyph.Bytes = value ? value->Bytes : std::string(); }
    TStrings* GetItems() const { return const_cast<TStringList*>(&Items); }
    void SetItems(TStrings* value) { Items.Assign(value); }
    TStrings* GetLines() const { return const_cast<TStringList*>(&Lines); }
    void SetLines(TStrings* value) { Lines.Assign(value); }
    TCollection* GetSections() const { return const_cast<TCollection*>(&Sections); }
    void SetSections(TCollection* value) { Sections.Assign(value); }
    TCollection* GetPanels() const { return const_cast<TCollection*>(&Panels); }
    void SetPanels(TCollection* value) { Panels.Assign(value); }

    // For the fields published with FUZZ_DEFAULT, the initialiser is also the published default,
    // since FuzzDefaults reads it from a new control. Changing it here changes both.
    int32_t Left = 0, Top = 0, Width = 0, Height = 0, ClientWidth = 0, ClientHeight = 0;
    std::string Caption, Hint, Text, Notes;
    TAlign Align = alNone;
    bool Visible = true, Enabled = true, TabStop = false, ReadOnly = false, AutoSelect = true;
    bool HideSelection = true, MultiSelect = false, Active = false, Stretch = false, Checked = false;
    bool AutoShow = true, ShowImagePreview = false, IstantApply = false, SimplePanel = false;
    int32_t TabOrder = -1, ModalResult = 0, ItemHeight = 0, BorderWidth = 0, StopFrame = 0, Indent = 0;
    int32_t DefaultRowHeight = 24, DefaultColWidth = 64, ColCount = 5, RowCount = 5, FixedCols = 1, FixedRows = 1;
    int32_t PixelsPerInch = 96, TextHeight = 0;
    int16_t Cursor = 0;
    TFuzzColor Color = clBtnFace;
    TComboStyle Style = csDropDown;
    TBevelCut BevelOuter = bvRaised;
    TBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition Position = poDesigned;
    TButtonKind Kind = bkCustom;
    TGridOptions Options;
    TScrollStyle ScrollBars = ssNone;
    TCommonAVI CommonAVI = aviNone;
    TNotifyEvent OnClick, OnChange, OnCreate, OnDestroy, OnResize, OnExit, OnDblClick;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TCloseEvent OnClose;
    TSelectCellEvent OnSelectCell;
    TSectionNotifyEvent OnSectionResize;

private:
    // Asks the target to report its end, which Notification needs to clear the field; without the
    // request the pointer would outlive the component. A former target stays registered, and when
    // it goes Notification finds no link equal to it.
    void Link(TComponent*& field, TComponent* value)
    {
        field = value;
        if (value)
            value->FreeNotification(this);
    }

    TComponent* Menu = nullptr;
    TComponent* PopupMenu = nullptr;
    TComponent* StartComponent = nullptr;
    TFuzzFont Font;
    TFuzzBitmap Glyph;
    TStringList Items, Lines;
    TCollection Sections, Panels;
    // Two ends of one relation, neither of them owning: a control is in its parent's FChildren
    // exactly while FParent points there. SetParentComponent and the destructor are the places
    // that change them, and each must update both ends.
    TFuzzControl* FParent = nullptr;
    std::vector<TFuzzControl*> FChildren;
};

// Defaults are the values a new control starts with.
const TFuzzControl& FuzzDefaults()
{
    // Built at the first call, so the published table can read it at whatever moment it is set up.
    // It has no owner and stays unchanged for the rest of the run.
    static const TFuzzControl defaults(nullptr);
    return defaults;
}

// These expand to calls chained onto cls, which is why the list below has no separators. The
// published name is the member's own spelling, so the two cannot drift apart.
#define FUZZ_FIELD(name) .Property(#name, &TFuzzControl::name)
// FUZZ_DEFAULT(TabOrder), for example, passes -1, the value TabOrder has in a new control.
#define FUZZ_DEFAULT(name) .Property(#name, &TFuzzControl::name, FuzzDefaults().name)
#define FUZZ_EVENT(name) .Event(#name, &TFuzzControl::name)
// FUZZ_ACCESS(Font) needs GetFont and SetFont by exactly those names.
#define FUZZ_ACCESS(name) .Property(#name, &TFuzzControl::Get##name, &TFuzzControl::Set##name)

OI_PUBLISH(TFuzzControl, cls)
{
    cls FUZZ_FIELD(Left) FUZZ_FIELD(Top) FUZZ_FIELD(Width) FUZZ_FIELD(Height) FUZZ_FIELD(ClientWidth)
        FUZZ_FIELD(ClientHeight) FUZZ_FIELD(Caption) FUZZ_FIELD(Hint) FUZZ_FIELD(Text) FUZZ_DEFAULT(Align)
        FUZZ_DEFAULT(Visible) FUZZ_DEFAULT(Enabled) FUZZ_DEFAULT(TabStop) FUZZ_DEFAULT(ReadOnly)
        FUZZ_DEFAULT(AutoSelect) FUZZ_DEFAULT(HideSelection) FUZZ_DEFAULT(MultiSelect) FUZZ_DEFAULT(Active)
        FUZZ_DEFAULT(Stretch) FUZZ_DEFAULT(Checked) FUZZ_DEFAULT(AutoShow) FUZZ_ACCESS(StartComponent)
        FUZZ_DEFAULT(ShowImagePreview) FUZZ_DEFAULT(IstantApply) FUZZ_DEFAULT(SimplePanel) FUZZ_DEFAULT(TabOrder)
        FUZZ_DEFAULT(ModalResult) FUZZ_FIELD(ItemHeight) FUZZ_DEFAULT(BorderWidth) FUZZ_FIELD(StopFrame)
        FUZZ_FIELD(Indent) FUZZ_DEFAULT(DefaultRowHeight) FUZZ_DEFAULT(DefaultColWidth) FUZZ_DEFAULT(ColCount)
        FUZZ_DEFAULT(RowCount) FUZZ_DEFAULT(FixedCols) FUZZ_DEFAULT(FixedRows) FUZZ_FIELD(PixelsPerInch)
        FUZZ_FIELD(TextHeight) FUZZ_DEFAULT(Cursor) FUZZ_DEFAULT(Color) FUZZ_DEFAULT(Style) FUZZ_DEFAULT(BevelOuter)
        FUZZ_DEFAULT(BorderStyle) FUZZ_FIELD(BorderIcons) FUZZ_DEFAULT(Position) FUZZ_DEFAULT(Kind)
        FUZZ_FIELD(Options) FUZZ_DEFAULT(ScrollBars) FUZZ_DEFAULT(CommonAVI) FUZZ_ACCESS(Font)
        FUZZ_ACCESS(Glyph) FUZZ_ACCESS(Items) FUZZ_ACCESS(Lines) FUZZ_ACCESS(Sections) FUZZ_ACCESS(Panels)
        FUZZ_ACCESS(Menu) FUZZ_ACCESS(PopupMenu) FUZZ_EVENT(OnClick) FUZZ_EVENT(OnChange) FUZZ_EVENT(OnCreate)
        FUZZ_EVENT(OnDestroy) FUZZ_EVENT(OnResize) FUZZ_EVENT(OnExit) FUZZ_EVENT(OnDblClick) FUZZ_EVENT(OnKeyPress)
        FUZZ_EVENT(OnMouseDown) FUZZ_EVENT(OnMouseUp) FUZZ_EVENT(OnMouseMove) FUZZ_EVENT(OnClose)
        FUZZ_EVENT(OnSelectCell) FUZZ_EVENT(OnSectionResize);
}

// The forms' handlers: one name for each published method of the system's forms.
class TFuzzForm : public TFuzzControl {
    OI_DECLARE_CLASS(TFuzzForm, TFuzzControl)
public:
    using TFuzzControl::TFuzzControl;
    // The handlers are empty, so running one changes no value. They exist so that an event in a
    // form text finds a method with fitting parameters.
    void Notify(TObject*) {}
    void Key(TObject*, char&) {}
    void Mouse(TObject*, TMouseButton, TShiftState, int32_t, int32_t) {}
    void Move(TObject*, TShiftState, int32_t, int32_t) {}
    void Close(TObject*, TCloseAction&) {}
    void SelectCell(TObject*, int32_t, int32_t, bool&) {}
    void Section(TObject*, TCollectionItem*) {}
};
OI_PUBLISH(TFuzzForm, cls)
{
    // All these names lead to the same method, so its address alone cannot tell Button1Click from
    // Button2Click; the name has to come from elsewhere.
    for (const char* name : {"Button1Click", "Button2Click", "FormCreate", "FormDestroy", "FormResize",
                             "ListCompChange", "PageControl1Change", "Test1Click", "Stretch1Click",
                             "Alwaysontop1Click", "EditorChange", "EditorExit", "EditorExeDblClick", "EditorExeExit",
                             "BitBtn1Click", "BitBtn2Click", "MenuEditClick", "Edit1Change"})
        cls.Method(name, &TFuzzForm::Notify);
    // These events carry other parameters and need methods of their own shape: SelectCell takes
    // those of TSelectCellEvent, Section those of TSectionNotifyEvent.
    cls.Method("EditTextKeyPress", &TFuzzForm::Key)
       .Method("PropGridMouseDown", &TFuzzForm::Mouse)
       .Method("PropGridMouseUp", &TFuzzForm::Mouse)
       .Method("PropGridMouseMove", &TFuzzForm::Move)
       .Method("FormClose", &TFuzzForm::Close)
       .Method("PropGridSelectCell", &TFuzzForm::SelectCell)
       .Method("H1SectionResize", &TFuzzForm::Section)
       .Method("H2SectionResize", &TFuzzForm::Section);
}

// Makes a class that differs from its base in name alone, with the base's constructors and nothing
// more published. A form text can name it only once RegisterFixtures lists it too.
#define FUZZ_CLASS(Name, Base)              \
    class Name : public Base {              \
        OI_DECLARE_CLASS(Name, Base)           \
    public:                                 \
        using Base::Base;                   \
    };                                      \
    OI_PUBLISH(Name, cls) {}

// The four forms derive from TFuzzForm and so have the handler names; the controls after them have
// the properties alone.
FUZZ_CLASS(TForm1, TFuzzForm)
FUZZ_CLASS(TFrmProperties, TFuzzForm)
FUZZ_CLASS(TStringEditor, TFuzzForm)
FUZZ_CLASS(TFrmMenu, TFuzzForm)
FUZZ_CLASS(TButton, TFuzzControl)
FUZZ_CLASS(TBitBtn, TFuzzControl)
FUZZ_CLASS(TLabel, TFuzzControl)
FUZZ_CLASS(TEdit, TFuzzControl)
FUZZ_CLASS(TMemo, TFuzzControl)
FUZZ_CLASS(TComboBox, TFuzzControl)
FUZZ_CLASS(TColorCombo, TFuzzControl)
FUZZ_CLASS(TListBox, TFuzzControl)
FUZZ_CLASS(TPanel, TFuzzControl)
FUZZ_CLASS(TGroupBox, TFuzzControl)
FUZZ_CLASS(TSplitter, TFuzzControl)
FUZZ_CLASS(THeaderControl, TFuzzControl)
FUZZ_CLASS(TPageControl, TFuzzControl)
FUZZ_CLASS(TTabSheet, TFuzzControl)
FUZZ_CLASS(TStatusBar, TFuzzControl)
FUZZ_CLASS(TStringGrid, TFuzzControl)
FUZZ_CLASS(TImage, TFuzzControl)
FUZZ_CLASS(TTreeView, TFuzzControl)
FUZZ_CLASS(TAnimate, TFuzzControl)
// Menus hold their items as children but take no parent themselves; a control nested in
// one is read without a parent, which the writer must place so that it reads back the same.
class TFuzzMenu : public TFuzzControl {
    OI_DECLARE_CLASS(TFuzzMenu, TFuzzControl)
public:
    using TFuzzControl::TFuzzControl;
    bool HasParent() const override { return false; }
    // Ignoring the call keeps FParent null, in step with HasParent. The inherited version would
    // enter the menu in a control's child list.
    void SetParentComponent(TComponent*) override {}
};
OI_PUBLISH(TFuzzMenu, cls) {}

// A non-visual component without children.
class TTimer : public TComponent {
    OI_DECLARE_CLASS(TTimer, TComponent)
public:
    using TComponent::TComponent;
    int32_t Interval = 1000;
    bool Enabled = true;
    TNotifyEvent OnTimer;
};
OI_PUBLISH(TTimer, cls)
{
    // Both defaults repeat the initialisers above and must change with them.
    cls.Property("Interval", &TTimer::Interval, 1000)
       .Property("Enabled", &TTimer::Enabled, true)
       .Event("OnTimer", &TTimer::OnTimer);
}

// The two menus take no parent, but TMenuItem is an ordinary control and does, so items can nest
// in menus and in each other.
FUZZ_CLASS(TMainMenu, TFuzzMenu)
FUZZ_CLASS(TPopupMenu, TFuzzMenu)
FUZZ_CLASS(TMenuItem, TFuzzControl)
FUZZ_CLASS(TPropertiesComponent, TFuzzControl)

void RegisterFixtures()
{
    // The classes a form text may name. The bases TFuzzControl, TFuzzForm and TFuzzMenu are left
    // out, as are the font and the picture, which exist only inside a control.
    RegisterClasses({TForm1::StaticClass(), TFrmProperties::StaticClass(), TStringEditor::StaticClass(),
                     TFrmMenu::StaticClass(), TButton::StaticClass(), TBitBtn::StaticClass(), TLabel::StaticClass(),
                     TEdit::StaticClass(), TMemo::StaticClass(), TComboBox::StaticClass(), TColorCombo::StaticClass(),
                     TListBox::StaticClass(), TPanel::StaticClass(), TGroupBox::StaticClass(),
                     TSplitter::StaticClass(), THeaderControl::StaticClass(), TPageControl::StaticClass(),
                     TTabSheet::StaticClass(), TStatusBar::StaticClass(), TStringGrid::StaticClass(),
                     TImage::StaticClass(), TTreeView::StaticClass(), TAnimate::StaticClass(),
                     TMainMenu::StaticClass(), TPopupMenu::StaticClass(), TMenuItem::StaticClass(),
                     TPropertiesComponent::StaticClass(), TFuzzItem::StaticClass(), TTimer::StaticClass(),
                     everykind::TEveryKind::StaticClass()});
}

// Aborting makes libFuzzer record the input as a crash. The texts are printed as C strings, so
// output stops at a zero byte inside them.
[[noreturn]] void Finding(const char* what, const std::string& detail, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n--- form text ---\n%s\n", what, detail.c_str(), text.c_str());
    std::abort();
}

std::string ValueKey(const TFormValue& value)
{
    // The kind comes first, so a string and an identifier with the same text give different keys.
    // A set of fsBold and fsItalic ends in ",fsBold,fsItalic". Keys are only compared, never
    // parsed.
    std::string key = std::to_string(static_cast<int>(value.Kind)) + ":" + std::to_string(value.Integer) + ":" + value.Text;
    for (const TFormValue& element : value.Elements)
        key += "," + element.Text;
    return key;
}

// Every writable published value of `object` and of the objects it holds (sub-objects,
// string lists, collection items), exactly, as the kinds' records give them to files.
void CollectValues(const TObject* object, std::string& out, int depth)
{
    // Bounds the recursion through nested collections and sub-objects. The count starts at 0 for
    // the root and again for each owned component.
    if (depth > MaxFormNesting)
        return;
    for (PPropInfo prop : object->ClassType()->DeclaredProperties()) {
        const TKindOps& ops = KindOps(prop->PropType->Kind);
        // A kind with a ToForm function is finished here, even when it yields no value and adds
        // nothing. Of the remaining kinds only class-typed properties are followed.
        if (ops.ToForm) {
            if (std::optional<TFormValue> value = prop->Writable() ? ops.ToForm(object, prop) : std::nullopt)
                out += prop->Name + "=" + ValueKey(*value) + ";";
            continue;
        }
        if (prop->PropType->Kind != tkClass)
            continue;
        // The special cases come before the general one. A component adds just its name, as
        // following it could run in circles: a menu link gives "Menu{MainMenu1}", and a null one
        // "Menu{}".
        const TObject* held = GetObjectProp(object, prop);
        out += prop->Name + "{";
        if (auto collection = dynamic_cast<const TCollection*>(held))
            for (int i = 0; i < collection->Count(); ++i)
                CollectValues(collection->Items(i), out, depth + 1);
        else if (auto strings = dynamic_cast<const TStrings*>(held))
            out += strings->Text();
        else if (auto component = dynamic_cast<const TComponent*>(held))
            out += component->Name();
        else if (held)
            CollectValues(held, out, depth + 1);
        out += "}";
    }
}

// The root's values, then each owned component's by name: the writer nests children inside
// their parents, so the order of ownership may change on the way while no value does.
std::string PublishedValues(const TComponent* root)
{
    std::string out;
    CollectValues(root, out, 0);
    // Sorts by name. Several components may share a name, for instance an empty one, and a plain
    // map would keep only the first; entries with equal names stay in order of ownership.
    std::multimap<std::string, std::string> owned;
    for (int i = 0; i < root->ComponentCount(); ++i) {
        std::string values;
        CollectValues(root->Components(i), values, 0);
        owned.emplace(root->Components(i)->Name(), std::move(values));
    }
    for (const auto& [name, values] : owned)
        out += "\n" + name + ":" + values;
    return out;
}

} // namespace

// Returns 0 for rejected and for accepted input alike; a broken rule ends the process in Finding.
// Only the platform Exception is caught, so any other exception ends the run as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The function runs once for each input, but the static initialiser runs once per process. The
    // comma yields the true that RegisterFixtures, being void, cannot.
    static const bool registered = (RegisterFixtures(), true);
    (void)registered;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    // A failed load into an existing form leaves it with exactly what it had.
    {
        // The form owns the button, which therefore needs no delete, and both are gone at the end
        // of the block. If the load succeeds, nothing is checked here.
        TForm1 existing(nullptr);
        (new TButton(&existing))->SetName("Keep");
        try {
            LoadForm(&existing, text);
        } catch (const Exception& e) {
            // The state must be empty too: a flag still set would mean that the failed load never
            // finished its work on the form.
            if (existing.ComponentCount() != 1 || existing.Components(0)->Name() != "Keep" ||
                !existing.ComponentState().Empty())
                Finding("failed load left components behind", e.Message(), std::string(text));
        }
    }

    std::unique_ptr<TComponent> root;
    try {
        root.reset(ReadComponent(text));
    } catch (const Exception&) {
        return 0;
    }
    const std::string written = WriteComponent(root.get());
    // The class is known only from the text that was read, so the fresh root is made through the
    // class record of the first. It has no owner; the unique_ptr deletes it.
    std::unique_ptr<TComponent> again(static_cast<TComponent*>(root->ClassType()->CreateInstance(nullptr)));
    try {
        // A refusal here is a finding, not a rejection, because this text came from the writer
        // itself.
        LoadForm(again.get(), written);
    } catch (const Exception& e) {
        Finding("written form does not load", e.Message(), written);
    }
    // Values are compared before texts because equal texts can hide a loss: if the writer dropped
    // Hint, both texts would lack it, while the first tree would still hold it.
    if (const std::string before = PublishedValues(root.get()), after = PublishedValues(again.get()); before != after)
        Finding("written form loads with other published values", before + "\n--- read back ---\n" + after, written);
    // The first tree is destroyed before the second is written, so the second must hold everything
    // it needs by itself.
    root.reset();
    const std::string rewritten = WriteComponent(again.get());
    // Catches what the values do not show, such as the order of components, Notes and the bytes of
    // a picture.
    if (rewritten != written)
        Finding("written form changes when loaded and written again", rewritten, written);
    return 0;
}
