// Live values: while on, the shown component's values are read again several times a second.
// Only the value cells whose text changed are repainted, and marked for a moment; the rows,
// the selection, the scroll position and an open editor stay, and an editor the user changed
// is never overwritten.
#include "inspector/PEditWatch.h"

#include <algorithm>

namespace oi {

namespace {

// Refreshes a mark lives, about a second.
constexpr int32_t MarkTicks = 4;

} // namespace

void TFrmProperties::SetLiveRefresh(bool On)
{
    FLiveOn = On;
    if (Live1)
        Live1->SetChecked(On);
    if (FWatch) {
        FWatch->Timer->SetEnabled(On);
        if (!On)
            while (!FWatch->Marks.empty())
                AgeMarks();
    }
    UpdateDrawHook();
}

void TFrmProperties::Live1Click(TObject*) { SetLiveRefresh(!FLiveOn); }

void TFrmProperties::LiveTimer(TObject*)
{
    AgeMarks();
    // A hidden window shows nothing that could change.
    if (!Visible())
        return;
    RefreshValues();
    // The changes page's reasons can go stale as components move; only a page in sight is redone.
    if (TTabSheet* changes = Live(FTabSheet3); changes && PageControl1 && PageControl1->ActivePage() == changes)
        FillChanges();
}

void TFrmProperties::RefreshValues()
{
    TComponent* instance = FInstance.Get();
    if (!FSnapshot || !instance || instance->ComponentState().Contains(csDestroying))
        return;
    std::vector<TEProperty*> changed;
    for (TSnapshotRows rows : {FSnapshot->PropertyRows(), FSnapshot->EventRows()})
        for (TEProperty* entry : rows) {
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

void TFrmProperties::ShowChanged(const std::vector<TEProperty*>& changed)
{
    const uint64_t listing = FListing;
    auto still = [&] { return listing == FListing && FSnapshot && FInstance; };
    auto mark = [this](bool events, int32_t row) {
        auto& marks = FWatch->Marks;
        auto found = std::find_if(marks.begin(), marks.end(),
                                  [&](const TWatch::TMark& m) { return m.Events == events && m.Row == row; });
        if (found != marks.end())
            found->Ticks = MarkTicks;
        else
            marks.push_back({events, row, MarkTicks});
    };
    if (TStringGrid* grid = Live(FPropGrid); grid && grid->Visible())
        for (int32_t row = 0; row < grid->RowCount() && still(); ++row) {
            auto* entry = static_cast<TEProperty*>(grid->Objects(0, row));
            if (!entry || std::find(changed.begin(), changed.end(), entry) == changed.end())
                continue;
            // Shown as the filling shows it: through the host's filter, then the value rules.
            std::string label = entry->PropInfo->Name;
            std::string value = entry->Value;
            bool skip = false;
            if (FPropertyFilter)
                FPropertyFilter(label, value, FInstance.Get(), entry->PropInfo, skip);
            if (!still() || !Live(FPropGrid))
                return;
            std::string shown = ShownValue(entry, value);
            if (shown == grid->Cells(1, row))
                continue;
            grid->SetCells(1, row, shown);
            mark(false, row);
            // An open editor of the row takes the new value only while the user has not
            // changed it.
            if (TEdit* edit = Live(FEditText);
                edit && entry == FEditProp && row == FEditRow && edit->Visible() && edit->Tag() == 0) {
                edit->SetText(entry->Value);
                edit->SetTag(0);
            }
        }
    if (TStringGrid* grid = Live(FGridMeth); grid && grid->Visible() && still())
        for (int32_t row = 0; row < grid->RowCount(); ++row) {
            TEProperty* entry = FSnapshot->EventRows().Find(grid->Cells(0, row));
            if (!entry || std::find(changed.begin(), changed.end(), entry) == changed.end() ||
                grid->Cells(1, row) == entry->Value)
                continue;
            grid->SetCells(1, row, entry->Value);
            mark(true, row);
        }
    if (still()) {
        UpdateDiffering();
        ShowRowStatus();
    }
}

bool TFrmProperties::CellMarked(const TStringGrid* grid, int32_t row) const
{
    if (!FLiveOn || !FWatch || !grid)
        return false;
    const bool events = grid == Live(FGridMeth);
    if (!events && grid != Live(FPropGrid))
        return false;
    return std::any_of(FWatch->Marks.begin(), FWatch->Marks.end(),
                       [&](const TWatch::TMark& m) { return m.Events == events && m.Row == row; });
}

void TFrmProperties::AgeMarks()
{
    if (!FWatch)
        return;
    auto& marks = FWatch->Marks;
    for (auto it = marks.begin(); it != marks.end();) {
        if (--it->Ticks > 0) {
            ++it;
            continue;
        }
        TStringGrid* grid = it->Events ? Live(FGridMeth) : Live(FPropGrid);
        const int32_t row = it->Row;
        it = marks.erase(it);
        if (grid)
            grid->InvalidateCell(1, row);
    }
}

} // namespace oi
