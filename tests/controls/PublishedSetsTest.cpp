// What each control publishes: its own set, not everything its base classes declare.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"

#include <gtest/gtest.h>

#include <set>

using namespace oi;

namespace {

using TNames = std::set<std::string>;

// Compares the property names that run-time type information lists for control classes with sets
// written out here, so a missing name and an extra one fail alike. With joins the names shared by
// the controls and a control's own names into one expected set. The abstract bases are held to the
// shared names alone, which leaves the rest for the concrete classes to publish. The last test
// carries the rule into form text: the writer leaves out what is not published and the reader
// refuses it, while code can still use it.
TNames With(TNames names, const TNames& more)
{
    names.insert(more.begin(), more.end());
    return names;
}

// What TComponent and TControl publish for every control.
const TNames BaseNames{"Name", "Tag", "Cursor", "Height", "Hint", "Left", "Top", "Width"};

} // namespace

TEST(PublishedSets, EachControlPublishesItsOwnSet)
{
    // The combo box's model set, less ImeMode, ImeName, OnDragDrop, OnDragOver, OnEndDrag and
    // OnStartDrag, which this platform does not have.
    const TNames comboNames{"Color", "Ctl3D", "DragMode", "DragCursor", "DropDownCount", "Enabled", "Font",
                            "ItemHeight", "Items", "MaxLength", "ParentColor", "ParentCtl3D", "ParentFont",
                            "ParentShowHint", "PopupMenu", "ShowHint", "Sorted", "TabOrder", "TabStop", "Text",
                            "Visible", "OnChange", "OnClick", "OnDblClick", "OnDrawItem", "OnDropDown", "OnEnter",
                            "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMeasureItem"};
    // Pairs a class with its complete expected set, shared names included.
    struct Case {
        TClass cls;
        TNames names;
    };
    for (const Case& c : {
             Case{TSplitter::StaticClass(),
                  With(BaseNames, {"Align", "Color", "MinSize", "ParentColor", "ResizeStyle", "Visible", "OnMoved"})},
             Case{TPanel::StaticClass(),
                  With(BaseNames, {"Align", "Alignment", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth",
                                   "Caption", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font",
                                   "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
                                   "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter",
                                   "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"})},
             Case{TComboBox::StaticClass(), With(With(BaseNames, comboNames), {"Style"})},
             Case{TForm::StaticClass(),
                  With(BaseNames, {"ActiveControl", "BorderIcons", "BorderStyle", "Caption", "ClientHeight", "ClientWidth", "Color", "Ctl3D",
                                   "Enabled", "Font", "FormStyle", "HorzScrollBar", "Icon", "KeyPreview", "Menu",
                                   "PixelsPerInch", "PopupMenu", "Position", "ShowHint", "TextHeight",
                                   "VertScrollBar", "Visible", "WindowState", "OnClick",
                                   "OnClose", "OnCloseQuery", "OnCreate", "OnDblClick", "OnDestroy", "OnHide",
                                   "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                                   "OnResize", "OnShow"})},
         }) {
        std::vector<PPropInfo> list = GetPropList(c.cls);
        TNames listed;
        // The set drops order and repeats, so the comparison does not depend on the order in which
        // properties are declared.
        for (PPropInfo p : list)
            listed.insert(p->Name);
        EXPECT_EQ(listed, c.names) << c.cls->ClassName();
        // A name listed twice gives two entries in the list but one in the set. The set comparison
        // would pass, and only the sizes differ.
        EXPECT_EQ(list.size(), listed.size()) << c.cls->ClassName() << " lists a name twice";
    }
}

TEST(PublishedSets, NothingIsPublishedAtTheBaseBeyondPlaceCursorAndHint)
{
    // These bases stand between TComponent and the concrete controls. A property published at one
    // of them would appear in its descendants too, and a descendant could not keep to its own set.
    for (TClass cls : {TControl::StaticClass(), TWinControl::StaticClass(), TCustomForm::StaticClass(),
                       TCustomComboBox::StaticClass()}) {
        TNames listed;
        for (PPropInfo p : GetPropList(cls))
            listed.insert(p->Name);
        EXPECT_EQ(listed, BaseNames) << cls->ClassName();
    }
}

TEST(PublishedSets, EveryRegisteredControlClassDescribesItself)
{
    for (const char* name : {"TForm", "TButton", "TEdit", "TPanel", "TGroupBox", "TComboBox", "TSplitter", "TImage",
                             "TStatusBar", "THeaderControl", "TPageControl", "TTabSheet", "TStringGrid", "TMainMenu",
                             "TPopupMenu", "TMenuItem", "TListBox"}) {
        // Classes are looked up by name, as text requires, and this file registers none of them
        // itself; the names must already be in the registry.
        TClass cls = FindClass(name);
        // The contents do not matter here. The check is that building the list succeeds for
        // classes whose sets are not spelled out above.
        EXPECT_NO_THROW(GetPropList(cls)) << name;
    }
}

TEST(PublishedSets, DeclaredPropertiesStayOutOfFormFilesButWorkFromCode)
{
    TForm form(nullptr);
    auto splitter = new TSplitter(&form);
    splitter->SetParent(&form);
    EXPECT_EQ(splitter->Align(), alLeft);
    // No property information exists for Font on a splitter, although the accessor used on the
    // next line works.
    EXPECT_EQ(GetPropInfo(splitter, "Font"), nullptr);
    // An unusual height gives the font a value of its own, so its absence from the written text
    // cannot be put down to an untouched font.
    splitter->Font()->SetHeight(-20);
    EXPECT_EQ(splitter->Font()->Height(), -20);
    splitter->SetName("Splitter1");
    std::string written = WriteComponent(splitter);
    EXPECT_EQ(written.find("Font"), std::string::npos) << written;
    EXPECT_EQ(written.find("Align"), std::string::npos) << "alLeft is the splitter's own default\n" << written;
    // alBottom differs from the splitter's default alLeft, so the same property that was left out
    // above must now be written.
    splitter->SetAlign(alBottom);
    EXPECT_NE(WriteComponent(splitter).find("Align = alBottom"), std::string::npos);

    // A form file may not set what the splitter does not publish.
    TForm target(nullptr);
    // The message is examined as well as the type, hence a try block. Reading without an exception
    // reaches ADD_FAILURE, so a silent success cannot pass.
    try {
        LoadForm(&target, "object Form1: TForm\n  object Splitter1: TSplitter\n    Font.Height = -11\n  end\nend\n");
        ADD_FAILURE() << "Font was read into a splitter";
    } catch (const EReadError& e) {
        // The error has to name the property it refused, so an unrelated read error does not
        // satisfy the test.
        EXPECT_NE(std::string(e.what()).find("Font"), std::string::npos) << e.what();
    }
}
