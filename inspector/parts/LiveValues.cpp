// Live values: while on, the shown component's values are followed. A property that tells of
// its changes (a Qt property's NOTIFY signal) has its row read again at the event loop's turn
// after one, never polled; the others are read again several times a second. Only the value
// cells whose text changed are repainted, and marked for a moment; the rows, the selection,
// the scroll position and an open editor stay, and an editor the user changed is never
// overwritten.
#include "inspector/parts/WatchPart.h"

#include "platform/typinfo/PropAccess.h"

#include <algorithm>

namespace oi {

namespace {

// Refreshes a mark lives, about a second.
constexpr int32_t MarkTicks = 4;

} // namespace

void TWatchPart::SetLiveRefresh(bool on)
{
    FLiveOn = on;
    if (TMenuItem* item = FLive1.Get())
        item->SetChecked(on);
    if (FTimer)
        FTimer->SetEnabled(on);
    WatchShownRows();
    if (!on)
        while (!FMarks.empty())
            AgeMarks();
    Window().UpdateDrawHook();
}

void TWatchPart::SetLiveInterval(int32_t milliseconds)
{
    if (FTimer)
        FTimer->SetInterval(milliseconds);
}

int32_t TWatchPart::LiveInterval() const { return FTimer ? FTimer->Interval() : 0; }

void TWatchPart::Live1Click(TObject*) { SetLiveRefresh(!FLiveOn); }

void TWatchPart::LiveTimer(TObject*)
{
    AgeMarks();
    // A hidden window shows nothing that could change.
    if (!Window().Visible())
        return;
    // Watched rows are read when heard, also what was heard while the window was hidden.
    RereadRows([this](const TEProperty& entry) {
        return !entry.PropInfo || !FWatches.count(entry.PropInfo) || FHeard.count(entry.PropInfo);
    });
    FHeard.clear();
    Window().ValuesRefreshed();
}

void TWatchPart::HeardTimer(TObject*)
{
    FHeardTimer->SetEnabled(false);
    // A hidden window reads what it heard at the first tick it shows.
    if (FHeard.empty() || !Window().Visible())
        return;
    RereadRows([this](const TEProperty& entry) { return entry.PropInfo && FHeard.count(entry.PropInfo); });
    FHeard.clear();
    Window().ValuesRefreshed();
}

void TWatchPart::WatchShownRows()
{
    FWatches.clear();
    FHeard.clear();
    const TFrmProperties& window = Window();
    TComponent* instance = window.Instance();
    TComponentProperties* snapshot = window.Snapshot();
    if (!FLiveOn || !snapshot || !instance || instance->ComponentState().Contains(csDestroying))
        return;
    for (const TEProperty* entry : snapshot->PropertyRows()) {
        const PPropInfo prop = entry->PropInfo;
        try {
            if (std::unique_ptr<TPropWatch> watch = WatchProp(instance, prop, [this, prop] {
                    FHeard.insert(prop);
                    // Started once: a stream of changes does not put the reading off.
                    if (FHeardTimer && !FHeardTimer->Enabled())
                        FHeardTimer->SetEnabled(true);
                }))
                FWatches.emplace(prop, std::move(watch));
        } catch (const std::exception&) {
            // A row that cannot be watched is read by the timer.
        }
    }
}

void TWatchPart::RefreshValues()
{
    RereadRows([](const TEProperty&) { return true; });
}

void TWatchPart::RereadRows(const std::function<bool(const TEProperty&)>& which)
{
    const TFrmProperties& window = Window();
    TComponent* instance = window.Instance();
    TComponentProperties* snapshot = window.Snapshot();
    if (!snapshot || !instance || instance->ComponentState().Contains(csDestroying))
        return;
    std::vector<TEProperty*> changed;
    for (TSnapshotRows rows : {snapshot->PropertyRows(), snapshot->EventRows()})
        for (TEProperty* entry : rows) {
            if (!which(*entry))
                continue;
            try {
                if (RereadRow(instance, *entry))
                    changed.push_back(entry);
            } catch (const std::exception&) {
                // A getter that fails now keeps the text last read; no box per refresh.
            }
        }
    if (!changed.empty())
        ShowChanged(changed);
}

void TWatchPart::ShowChanged(const std::vector<TEProperty*>& changed)
{
    TFrmProperties& window = Window();
    const uint64_t listing = window.Listing();
    auto still = [&] { return listing == window.Listing() && window.Snapshot() && window.Instance(); };
    auto mark = [this](bool events, int32_t row) {
        auto found = std::find_if(FMarks.begin(), FMarks.end(),
                                  [&](const TMark& m) { return m.Events == events && m.Row == row; });
        if (found != FMarks.end())
            found->Ticks = MarkTicks;
        else
            FMarks.push_back({events, row, MarkTicks});
    };
    if (TStringGrid* grid = window.PropertyGrid(); grid && grid->Visible())
        for (int32_t row = 0; row < grid->RowCount() && still(); ++row) {
            auto* entry = static_cast<TEProperty*>(grid->Objects(0, row));
            if (!entry || std::find(changed.begin(), changed.end(), entry) == changed.end())
                continue;
            // Shown as the filling shows it: through the host's filter, then the value rules.
            std::string shown;
            if (!window.ShownText(entry, shown) || !window.PropertyGrid())
                return;
            if (shown == grid->Cells(1, row))
                continue;
            grid->SetCells(1, row, shown);
            mark(false, row);
            // An open editor of the row takes the new value only while the user has not
            // changed it.
            if (TEdit* edit = window.TextEditor(); edit && entry == window.EditEntry() && row == window.EditRow() &&
                                                   edit->Visible() && edit->Tag() == 0) {
                edit->SetText(entry->Value);
                edit->SetTag(0);
            }
        }
    if (TStringGrid* grid = window.EventGrid(); grid && grid->Visible() && still())
        for (int32_t row = 0; row < grid->RowCount(); ++row) {
            TEProperty* entry = window.Snapshot()->EventRows().Find(grid->Cells(0, row));
            if (!entry || std::find(changed.begin(), changed.end(), entry) == changed.end() ||
                grid->Cells(1, row) == entry->Value)
                continue;
            grid->SetCells(1, row, entry->Value);
            mark(true, row);
        }
    if (still()) {
        UpdateDiffering();
        window.ShowRowStatus();
    }
}

bool TWatchPart::CellMarked(const TStringGrid* grid, int32_t row) const
{
    if (!FLiveOn || !grid)
        return false;
    const bool events = grid == Window().EventGrid();
    if (!events && grid != Window().PropertyGrid())
        return false;
    return std::any_of(FMarks.begin(), FMarks.end(),
                       [&](const TMark& m) { return m.Events == events && m.Row == row; });
}

void TWatchPart::AgeMarks()
{
    for (auto it = FMarks.begin(); it != FMarks.end();) {
        if (--it->Ticks > 0) {
            ++it;
            continue;
        }
        TStringGrid* grid = it->Events ? Window().EventGrid() : Window().PropertyGrid();
        const int32_t row = it->Row;
        it = FMarks.erase(it);
        if (grid)
            grid->InvalidateCell(1, row);
    }
}

} // namespace oi
