#pragma once
// TInspectorPart: what an addition of the inspector window (search, undo, what differs ...)
// derives from. The window calls its parts through the hooks below, in the order they were
// attached, and never names one; a part reaches the window through its public members.
#include "engine/PropUni.h"
#include "platform/classes/Component.h"
#include "platform/controls/Controls.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <string>

namespace oi {

class TFrmProperties;
class TMenu;
class TMenuItem;
class TStringGrid;

// A write the window made: `Prop` of `Instance`, shown under `Label`, and what it did.
struct TWriteDone {
    TComponent* Instance = nullptr;
    PPropInfo Prop = nullptr;
    std::string Label;
    // The texts and objects before and after.
    TWriteReport Report;
    // False when the value before could not be read (its row holds an error, not a value).
    bool BeforeReadable = true;
};

// How a grid cell is drawn beyond the grid's own look.
struct TCellLook {
    bool Bold = false;
    bool Marked = false; // the value cell's background marked
};

// The root a form file of `component` has: the component itself when it is a form or owned
// by nothing, else its owner.
TComponent* FileRootOf(TComponent* component);

class TInspectorPart {
public:
    virtual ~TInspectorPart();
    TInspectorPart(const TInspectorPart&) = delete;
    TInspectorPart& operator=(const TInspectorPart&) = delete;

    // The window the part is attached to.
    TFrmProperties& Window() const { return *FWindow; }

protected:
    TInspectorPart() = default;

    // ---- hooks, each a no-op by default
    // Attached to a window whose layout is read: the part adds its controls and entries.
    virtual void Attached() {}
    // About to be detached (or the window is going): the part takes out what it added.
    virtual void Detaching() {}
    // The grids were filled from a new snapshot, filled again, or emptied.
    virtual void Filled() {}
    // False leaves the row (its label and shown text) out of the grid being filled.
    virtual bool RowShown(const std::string& /*label*/, const std::string& /*shown*/) const { return true; }
    // Before and after every write of the window; Written only for a write that did not raise.
    virtual void Writing(TComponent* /*instance*/, PPropInfo /*prop*/) {}
    virtual void Written(const TWriteDone& /*done*/) {}
    // A key the window previews: true takes it.
    virtual bool KeyDown(uint16_t /*key*/, TShiftState /*shift*/) { return false; }
    // A mouse press in the property grid, before the window places anything.
    virtual void GridPress(TMouseButton /*button*/, int32_t /*x*/, int32_t /*y*/) {}
    // Drawing: true while the part changes how some cell looks; then CellLook is asked per cell.
    virtual bool DrawsCells() const { return false; }
    virtual void CellLook(const TStringGrid* /*grid*/, int32_t /*col*/, int32_t /*row*/, TCellLook& /*look*/) const {}
    // The page in front changed.
    virtual void PageChanged() {}
    // What the status line puts before the current row's label and value.
    virtual void StatusPrefix(std::string& /*prefix*/) const {}
    // The shown values were read again (a part announces it through the window).
    virtual void ValuesRefreshed() {}

    // A new entry `name` of `menu`, owned by `owner`; `click` may be null (a separator).
    template <class P>
    static TMenuItem* AddMenuEntry(TMenu* menu, TComponent* owner, const char* name, const char* caption, P* part,
                                   void (P::*click)(TObject*))
    {
        return AddEntry(menu, owner, name, caption, click ? TNotifyEvent(part, click) : TNotifyEvent());
    }

private:
    friend class TFrmProperties;
    static TMenuItem* AddEntry(TMenu* menu, TComponent* owner, const char* name, const char* caption,
                               TNotifyEvent click);

    TFrmProperties* FWindow = nullptr;
};

} // namespace oi
