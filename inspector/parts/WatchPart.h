#pragma once
// The watch part of the inspector window: what differs (rows whose value differs from the
// property's default, or for a class that cannot make a new object from the value first
// shown, drawn in bold; and the row menu with "Reset to default", a property's own reset
// where it has one, and "Revert")
// and live values (the shown values followed: a row whose property tells of its changes is
// read again when it does, the others several times a second; changed cells marked).
// Both are off until switched on.
#include "inspector/core/InspectorWindow.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/extras/Timer.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oi {

class TWatchPart : public TInspectorPart {
public:
    TWatchPart();
    ~TWatchPart() override;

    // Rows whose value differs from the property's default drawn in bold, and the row menu
    // (right button on a name) with "Reset to default" and "Revert".
    void SetShowDiffering(bool on);
    bool ShowDiffering() const { return FDiffersOn; }
    // True when property row `row` is drawn in bold.
    bool RowDiffers(int32_t row) const;
    // The shown values followed: rows whose property tells of its changes are read again at
    // the event loop's turn after one, the others every LiveInterval milliseconds.
    void SetLiveRefresh(bool on);
    bool LiveRefresh() const { return FLiveOn; }
    void SetLiveInterval(int32_t milliseconds);
    int32_t LiveInterval() const;
    // Re-reads every shown value now: cells whose text changed are repainted and marked,
    // nothing else is redrawn.
    void RefreshValues();
    // True while the value cell of `row` in `grid` is marked as changed by a refresh.
    bool CellMarked(const TStringGrid* grid, int32_t row) const;

    // Made when attached, owned by the window.
    TMenuItem* Differs1() const { return FDiffers1.Get(); }
    TMenuItem* Live1() const { return FLive1.Get(); }
    TPopupMenu* RowMenu() const { return FRowMenu.Get(); }
    TMenuItem* ResetDefault1() const { return FResetDefault1.Get(); }
    TMenuItem* Revert1() const { return FRevert1.Get(); }

    void Differs1Click(TObject* Sender);
    void Live1Click(TObject* Sender);
    void RowMenuPopup(TObject* Sender);
    void ResetDefault1Click(TObject* Sender);
    void Revert1Click(TObject* Sender);
    void LiveTimer(TObject* Sender);
    void HeardTimer(TObject* Sender);

protected:
    void Attached() override;
    void Detaching() override;
    // First values noted, marks dropped, what differs worked out.
    void Filled() override;
    void Written(const TWriteDone& done) override;
    // A right press on a name opens the row menu on release.
    void GridPress(TMouseButton button, int32_t x, int32_t y) override;
    bool DrawsCells() const override { return FDiffersOn || FLiveOn; }
    void CellLook(const TStringGrid* grid, int32_t col, int32_t row, TCellLook& look) const override;

private:
    // Works out which rows differ; repaints the rows that changed.
    void UpdateDiffering();
    // The value Revert writes to `entry`; false when its value is what was first shown.
    bool RevertValue(const TEProperty* entry, TEditValue& value) const;
    // Writes `value` to the row the menu was opened on.
    void WriteFromMenu(const TEditValue& value);
    // The value cells of `changed` rows show their new texts, marked.
    void ShowChanged(const std::vector<TEProperty*>& changed);
    void AgeMarks();
    // Watches the shown rows whose properties tell of their changes while live values are on;
    // drops the watches otherwise.
    void WatchShownRows();
    // Re-reads the rows `which` picks; the changed ones show their new texts.
    void RereadRows(const std::function<bool(const TEProperty&)>& which);

    TCapturedControl<TMenuItem> FRevert1;
    TCapturedControl<TMenuItem> FResetDefault1;
    TCapturedControl<TMenuItem> FDiffers1;
    TCapturedControl<TMenuItem> FLive1;
    TCapturedControl<TPopupMenu> FRowMenu;
    bool FDiffersOn = false;
    bool FLiveOn = false;

    // ---- what differs
    // The new objects the form writer compares with, kept while one component shows.
    std::unique_ptr<TWrittenDefaults> FDefaults;
    // Entries of the snapshot of listing DifferingListing whose values differ.
    std::unordered_set<const TEProperty*> FDiffering;
    uint64_t FDifferingListing = 0;
    bool FDifferingKnown = false;

    // The values of a component when this window first showed it, by property name.
    struct TFirstValue {
        std::string Text;
        // Rows that refer to a component compare the reference, held weakly.
        bool Reference = false;
        bool Nil = false;
        TWeakLink<TComponent> Object;
    };
    struct TFirstShown {
        TWeakLink<TComponent> Component;
        std::unordered_map<std::string, TFirstValue> Values;
    };
    std::vector<TFirstShown> FFirst;

    // The row the row menu was opened on, valid while the listing is the same.
    int32_t FMenuRow = -1;
    const TEProperty* FMenuEntry = nullptr;
    uint64_t FMenuListing = 0;

    // ---- live values
    std::unique_ptr<TTimer> FTimer;
    struct TMark {
        bool Events;
        int32_t Row;
        int32_t Ticks;
    };
    std::vector<TMark> FMarks;
    // Runs the changes heard at the event loop's next turn: out of the program's own code,
    // and once for a burst of them.
    std::unique_ptr<TTimer> FHeardTimer;
    std::unordered_set<PPropInfo> FHeard;
    // The watches of the shown rows, by property; freed before the rest of the part, as they
    // call it.
    std::unordered_map<PPropInfo, std::unique_ptr<TPropWatch>> FWatches;
};

} // namespace oi
