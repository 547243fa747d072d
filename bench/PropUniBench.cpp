// The property engine against its peers, in one run:
//   Snapshot/*   building a snapshot of a button-like class with 60 published properties
//   QtMetaRead   reading every property of a QPushButton through QMetaProperty::read and
//                QVariant::toString, then sorting the names (what a C++ developer would write)
//   PlainGetters the floor: per property one virtual getter call and the value's text
//   SetValue/*   one write and re-read per kind
//   WriteReport  a write through the report beside the raw setter and the text path, in turns
//   Summary      snapshot/Qt ratio per property (goal <= 0.3) from snapshots and Qt reads taken
//                in turns, and from the two runs above; snapshot/getters; bytes a snapshot
//                holds per row (goal <= 256)
#include "engine/PropUni.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Conversions.h"

#include "QtPeer.h"
#include "platform/typinfo/Publish.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <vector>

using namespace oi;

// ---- Heap accounting: live bytes while counting is on --------------------------------

namespace {
// Gates the accounting in the replaced operators below. Summary switches it on around a single
// construction, so the timed benchmarks pay only for testing the flag.
bool gCounting = false;
// Signed, and read as a difference between two moments: freeing a block that was allocated while
// counting was off can take it below zero.
long long gLiveBytes = 0;
} // namespace

// Replaces the global operator for the whole program, so allocations inside the engine are counted
// as well as those made here. The default array form of new comes through here too.
void* operator new(std::size_t size)
{
    // malloc may return null for a size of 0, which would be taken for a failure below, so at
    // least one byte is asked for.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (gCounting)
        gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept
{
    // The usable size has to be read before the block is freed. Deleting null is legal and counts
    // nothing.
    if (p && gCounting)
        gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
// The size passed in is dropped, because the accounting needs the allocator's own figure on both
// sides to cancel out.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

// ---- A button-like subject: 46 properties and 14 events --------------------------------

namespace {

// These enums are local to the benchmark. The macro line after each one supplies the type
// information that EnumText looks names up in, so a new value has to be added in both places.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
OI_DECLARE_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
// AnchorsText walks from akLeft to akBottom by number, so the values must stay consecutive, with
// these two at the ends.
OI_DECLARE_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
OI_DECLARE_SET(TAnchors, TAnchorKind)
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
OI_DECLARE_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
enum TDragKind { dkDrag, dkDock };
OI_DECLARE_ENUM(TDragKind, dkDrag, dkDock)
enum TDragMode { dmManual, dmAutomatic };
OI_DECLARE_ENUM(TDragMode, dmManual, dmAutomatic)
enum THelpType { htKeyword, htContext };
OI_DECLARE_ENUM(THelpType, htKeyword, htContext)
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
OI_DECLARE_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

OI_DECLARE_EVENT(TContextPopupEvent, void, (TObject* Sender, int32_t X, int32_t Y, bool& Handled))
OI_DECLARE_EVENT(TDragDropEvent, void, (TObject* Sender, TObject* Source, int32_t X, int32_t Y))
OI_DECLARE_EVENT(TDragOverEvent, void, (TObject* Sender, TObject* Source, int32_t X, int32_t Y, bool& Accept))
OI_DECLARE_EVENT(TEndDragEvent, void, (TObject* Sender, TObject* Target, int32_t X, int32_t Y))
OI_DECLARE_EVENT(TStartDragEvent, void, (TObject* Sender, TObject*& DragObject))

class TBenchFont : public TPersistent {
    // An empty persistent class. It exists so that Font has a class type of its own, different
    // from the component references.
    OI_DECLARE_CLASS(TBenchFont, TPersistent)
};
OI_PUBLISH(TBenchFont, cls) {}

// Not the every-kind test fixture: a button's properties, measured beside a QPushButton.
class TBenchButton : public TComponent {
    OI_DECLARE_CLASS(TBenchButton, TComponent)
public:
    explicit TBenchButton(TComponent* owner = nullptr) : TComponent(owner) {}

    // The object references start null and the subject's setup assigns none of them.
    TComponent* Action = nullptr;
    TAlign Align = alNone;
    TAnchors Anchors{akLeft, akTop};
    TBiDiMode BiDiMode = bdLeftToRight;
    bool Cancel = false;
    std::string Caption = "Button1";
    TColor Color = clBtnFace;
    TComponent* Constraints = nullptr;
    TCursor Cursor = crDefault;
    bool Default = false;
    TCursor DragCursor = crDrag;
    TDragKind DragKind = dkDrag;
    TDragMode DragMode = dmManual;
    bool Enabled = true;
    TBenchFont* Font = nullptr;
    int32_t Height = 25;
    int32_t HelpContext = 0;
    std::string HelpKeyword;
    THelpType HelpType = htContext;
    std::string Hint = "Press to continue";
    int32_t Left = 8;
    int32_t ModalResult = 1;
    bool ParentBiDiMode = true;
    bool ParentFont = true;
    bool ParentShowHint = true;
    TComponent* PopupMenu = nullptr;
    bool ShowHint = false;
    // From here on several fields use narrower types than int32_t. They make the snapshot read
    // different storage widths, which a button with only int and bool fields would not.
    int16_t TabOrder = 0;
    bool TabStop = true;
    int32_t Top = 8;
    bool Visible = true;
    int32_t Width = 75;
    bool WordWrap = false;
    TButtonLayout Layout = blGlyphLeft;
    int32_t Margin = -1;
    int32_t Spacing = 4;
    uint8_t NumGlyphs = 1;
    char Accelerator = 'B';
    double Opacity = 1.0;
    float ScaleFactor = 1.0f;
    // A string with a fixed capacity, published beside the std::string fields so that both string
    // kinds are read and written.
    ShortString<40> StyleName;
    TColor HotColor = clHighlight;
    uint16_t ImageIndex = 0;
    int8_t Elevation = 0;
    bool DoubleBuffered = false;

    TNotifyEvent OnClick, OnEnter, OnExit;
    TContextPopupEvent OnContextPopup;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag, OnEndDock;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    // Does nothing when called. It gives Subject a method to bind to OnClick, so that one event
    // row reads as assigned and the others as empty.
    void Clicked(TObject*) {}
};

OI_PUBLISH(TBenchButton, cls)
{
    // Each entry here needs a partner in FloorRows. PlainGetters compares the two totals and
    // reports an error when they differ, so adding a property in one place only makes that
    // benchmark fail.
    cls.Property("Action", &TBenchButton::Action)
       .Property("Align", &TBenchButton::Align)
       .Property("Anchors", &TBenchButton::Anchors)
       .Property("BiDiMode", &TBenchButton::BiDiMode)
       .Property("Cancel", &TBenchButton::Cancel)
       .Property("Caption", &TBenchButton::Caption)
       .Property("Color", &TBenchButton::Color)
       .Property("Constraints", &TBenchButton::Constraints)
       .Property("Cursor", &TBenchButton::Cursor)
       .Property("Default", &TBenchButton::Default)
       .Property("DragCursor", &TBenchButton::DragCursor)
       .Property("DragKind", &TBenchButton::DragKind)
       .Property("DragMode", &TBenchButton::DragMode)
       .Property("Enabled", &TBenchButton::Enabled)
       .Property("Font", &TBenchButton::Font)
       .Property("Height", &TBenchButton::Height)
       .Property("HelpContext", &TBenchButton::HelpContext)
       .Property("HelpKeyword", &TBenchButton::HelpKeyword)
       .Property("HelpType", &TBenchButton::HelpType)
       .Property("Hint", &TBenchButton::Hint)
       .Property("Left", &TBenchButton::Left)
       .Property("ModalResult", &TBenchButton::ModalResult)
       .Property("ParentBiDiMode", &TBenchButton::ParentBiDiMode)
       .Property("ParentFont", &TBenchButton::ParentFont)
       .Property("ParentShowHint", &TBenchButton::ParentShowHint)
       .Property("PopupMenu", &TBenchButton::PopupMenu)
       .Property("ShowHint", &TBenchButton::ShowHint)
       .Property("TabOrder", &TBenchButton::TabOrder)
       .Property("TabStop", &TBenchButton::TabStop)
       .Property("Top", &TBenchButton::Top)
       .Property("Visible", &TBenchButton::Visible)
       .Property("Width", &TBenchButton::Width)
       .Property("WordWrap", &TBenchButton::WordWrap)
       .Property("Layout", &TBenchButton::Layout)
       .Property("Margin", &TBenchButton::Margin)
       .Property("Spacing", &TBenchButton::Spacing)
       .Property("NumGlyphs", &TBenchButton::NumGlyphs)
       .Property("Accelerator", &TBenchButton::Accelerator)
       .Property("Opacity", &TBenchButton::Opacity)
       .Property("ScaleFactor", &TBenchButton::ScaleFactor)
       .Property("StyleName", &TBenchButton::StyleName)
       .Property("HotColor", &TBenchButton::HotColor)
       .Property("ImageIndex", &TBenchButton::ImageIndex)
       .Property("Elevation", &TBenchButton::Elevation)
       .Property("DoubleBuffered", &TBenchButton::DoubleBuffered)
       .Event("OnClick", &TBenchButton::OnClick)
       .Event("OnContextPopup", &TBenchButton::OnContextPopup)
       .Event("OnDragDrop", &TBenchButton::OnDragDrop)
       .Event("OnDragOver", &TBenchButton::OnDragOver)
       .Event("OnEndDock", &TBenchButton::OnEndDock)
       .Event("OnEndDrag", &TBenchButton::OnEndDrag)
       .Event("OnEnter", &TBenchButton::OnEnter)
       .Event("OnExit", &TBenchButton::OnExit)
       .Event("OnKeyDown", &TBenchButton::OnKeyDown)
       .Event("OnKeyPress", &TBenchButton::OnKeyPress)
       .Event("OnKeyUp", &TBenchButton::OnKeyUp)
       .Event("OnMouseDown", &TBenchButton::OnMouseDown)
       .Event("OnMouseMove", &TBenchButton::OnMouseMove)
       .Event("OnMouseUp", &TBenchButton::OnMouseUp);
}

int RowsOf(TPersistent* instance)
{
    // Builds a throwaway snapshot just to count its rows. Callers do this before they start their
    // clocks, and use the result to turn a total time into time per row.
    TComponentProperties snapshot(instance);
    return snapshot.PropertyCount + snapshot.EventCount;
}

// The built-in and host editors the inspector registers, so lookups walk a real registry.
void RegisterUsualEditors()
{
    // Snapshot may be called several times while the library settles its iteration count; the flag
    // keeps the registry from being filled again. The entries last for the process, so benchmarks
    // that follow see them as well.
    static bool done = false;
    if (done)
        return;
    done = true;
    // A stand-alone editor that does nothing. Only the presence of the names matters here, as
    // entries for a lookup to pass over.
    auto none = [](TPersistent*, PPropInfo, std::string&) {};
    for (const char* name : {"TStrings", "TFont", "TBitMap", "TIcon", "TPicture", "TMenuItem", "TControlScrollBar"})
        RegisterPropertyEditor(name, none);
}

TBenchButton& Subject()
{
    // Form and button are made once and kept until the process ends, so the benchmarks share one
    // object. Writes therefore carry over: WriteReport ends on an odd index and leaves Left at 124
    // for Summary.
    static TComponent* form = new TComponent(nullptr);
    static TBenchButton* button = [] {
        auto* b = new TBenchButton(form);
        b->SetName("Button1");
        // Binds one real handler, so the snapshot meets both an assigned event and unassigned
        // ones.
        b->OnClick = TNotifyEvent(b, &TBenchButton::Clicked);
        return b;
    }();
    return *button;
}

// Nanoseconds per property of each peer's last run in its own benchmark.
double gSnapshotNs = 0, gQtNs = 0, gGetterNs = 0;

using Clock = std::chrono::steady_clock;

// Elapsed time spread over a number of items: 3 ms for 1,000 snapshots of 60 rows is 3,000,000 /
// 60,000 = 50 ns. The item count must not be zero.
double NsPer(Clock::duration elapsed, double items)
{
    return std::chrono::duration<double, std::nano>(elapsed).count() / items;
}

void Snapshot(benchmark::State& state)
{
    RegisterUsualEditors();
    TBenchButton& button = Subject();
    const int rows = RowsOf(&button);
    // A clock of our own runs beside the library's, because Summary needs the figure in a
    // variable.
    auto start = Clock::now();
    for (auto _ : state) {
        // The snapshot is also destroyed inside the loop, so its cost covers building and freeing.
        TComponentProperties snapshot(&button);
        benchmark::DoNotOptimize(snapshot.Properties);
    }
    // Overwritten by each call of this function; the value that stays is from the last one, which
    // is the run the library reports.
    gSnapshotNs = NsPer(Clock::now() - start, static_cast<double>(state.iterations()) * rows);
    state.counters["rows"] = rows;
    // kIsRate divides the rows by the time and kInvert turns that round into time per row, so
    // 60,000 rows in 3 ms show as 50 ns.
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Snapshot);

void QtMetaRead(benchmark::State& state)
{
    QPushButton button("Button1");
    std::vector<std::pair<QString, QString>> rows;
    // This first read is untimed and supplies the property count. The vector is then reused, so
    // the loop does not start from a new one each time.
    const int count = QtReadAllProperties(button, rows);
    auto start = Clock::now();
    for (auto _ : state)
        QtReadAllProperties(button, rows);
    gQtNs = NsPer(Clock::now() - start, static_cast<double>(state.iterations()) * count);
    state.counters["rows"] = count;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(QtMetaRead);

// The floor: the least a snapshot must do per property, one virtual getter call and the
// value's text, with no type information, lookup or row around it.
class TFloorRow {
public:
    // The rows are destroyed through pointers to this base, so the destructor has to be virtual.
    virtual ~TFloorRow() = default;
    virtual void Text(const TBenchButton& button, std::string& out) const = 0;
};

// Joins a getter and a formatter behind the single virtual Text. Both are kept with their exact
// types, so a lambda can be inlined and the virtual call stays the main overhead.
template <class G, class F>
class TFloorGetter : public TFloorRow {
public:
    TFloorGetter(G get, F format) : FGet(get), FFormat(format) {}
    void Text(const TBenchButton& button, std::string& out) const override { out = FFormat(FGet(button)); }

private:
    G FGet;
    F FFormat;
};

// Deduces both types from the arguments, since a lambda's type cannot be written out in the lists
// below.
template <class G, class F>
std::unique_ptr<TFloorRow> FloorRow(G get, F format)
{
    return std::make_unique<TFloorGetter<G, F>>(get, format);
}

// Takes long long so that the integer widths convert to it. An int8_t or uint8_t therefore prints
// as a number and not as a character.
std::string Number(long long v) { return std::to_string(v); }
std::string Boolean(bool v) { return v ? "True" : "False"; }
std::string Float(double v)
{
    char buffer[32];
    // to_chars writes the shortest text that reads back to the same value and adds no terminator,
    // so the string is cut at the returned pointer. 0.75 gives "0.75" and 1.0 gives "1"; 32 bytes
    // are enough for a double in this form.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
template <class E>
std::string EnumText(E v)
{
    // Goes through the type information made by OI_DECLARE_ENUM: alClient has the value 5 and
    // comes back as its name.
    return GetEnumName(TypeInfoOf<E>(), static_cast<int64_t>(v));
}
std::string AnchorsText(TAnchors v)
{
    std::string text = "[";
    for (int e = akLeft; e <= akBottom; ++e)
        if (v.Contains(static_cast<TAnchorKind>(e))) {
            // A length of 1 means only the bracket is there, so no comma is due. The initial set
            // of akLeft and akTop becomes "[akLeft,akTop]", and an empty set "[]".
            if (text.size() != 1)
                text += ',';
            text += GetEnumName(TypeInfoOf<TAnchorKind>(), e);
        }
    return text + "]";
}

// One row per published property and event of TBenchButton, each reading through a getter.
std::vector<std::unique_ptr<TFloorRow>> FloorRows()
{
    using B = const TBenchButton&;
    // The pointer is ignored, so null references need no special case.
    auto object = [](const TObject*) { return std::string("(TComponent)"); }; // the text names the type
    auto text = [](const std::string& v) { return v; };
    auto event = [](bool assigned) {
        // Built once and then copied, so the floor is not charged for making the signature again.
        // The same text serves each event, whatever its real parameters are.
        static const std::string signature = "Procedure ( Address Sender: TObject )";
        return assigned ? signature + " [Assigned]" : signature;
    };
    std::vector<std::unique_ptr<TFloorRow>> rows;
    // The rows follow the order of the published list, which makes the two easy to compare by eye;
    // the check in PlainGetters looks at the count alone.
    rows.push_back(FloorRow([](B b) { return b.Action; }, object));
    rows.push_back(FloorRow([](B b) { return b.Align; }, EnumText<TAlign>));
    rows.push_back(FloorRow([](B b) { return b.Anchors; }, AnchorsText));
    rows.push_back(FloorRow([](B b) { return b.BiDiMode; }, EnumText<TBiDiMode>));
    rows.push_back(FloorRow([](B b) { return b.Cancel; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.Caption; }, text));
    rows.push_back(FloorRow([](B b) { return b.Color; }, ColorToString));
    rows.push_back(FloorRow([](B b) { return b.Constraints; }, object));
    rows.push_back(FloorRow([](B b) { return b.Cursor; }, CursorToString));
    rows.push_back(FloorRow([](B b) { return b.Default; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.DragCursor; }, CursorToString));
    rows.push_back(FloorRow([](B b) { return b.DragKind; }, EnumText<TDragKind>));
    rows.push_back(FloorRow([](B b) { return b.DragMode; }, EnumText<TDragMode>));
    rows.push_back(FloorRow([](B b) { return b.Enabled; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.Font; }, object));
    rows.push_back(FloorRow([](B b) { return b.Height; }, Number));
    rows.push_back(FloorRow([](B b) { return b.HelpContext; }, Number));
    rows.push_back(FloorRow([](B b) { return b.HelpKeyword; }, text));
    rows.push_back(FloorRow([](B b) { return b.HelpType; }, EnumText<THelpType>));
    rows.push_back(FloorRow([](B b) { return b.Hint; }, text));
    rows.push_back(FloorRow([](B b) { return b.Left; }, Number));
    rows.push_back(FloorRow([](B b) { return b.ModalResult; }, Number));
    rows.push_back(FloorRow([](B b) { return b.ParentBiDiMode; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.ParentFont; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.ParentShowHint; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.PopupMenu; }, object));
    rows.push_back(FloorRow([](B b) { return b.ShowHint; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.TabOrder; }, Number));
    rows.push_back(FloorRow([](B b) { return b.TabStop; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.Top; }, Number));
    rows.push_back(FloorRow([](B b) { return b.Visible; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.Width; }, Number));
    rows.push_back(FloorRow([](B b) { return b.WordWrap; }, Boolean));
    rows.push_back(FloorRow([](B b) { return b.Layout; }, EnumText<TButtonLayout>));
    rows.push_back(FloorRow([](B b) { return b.Margin; }, Number));
    rows.push_back(FloorRow([](B b) { return b.Spacing; }, Number));
    rows.push_back(FloorRow([](B b) { return b.NumGlyphs; }, Number));
    // Needs a formatter of its own: through Number the initial 'B' would come out as 66.
    rows.push_back(FloorRow([](B b) { return b.Accelerator; }, [](char c) { return std::string(1, c); }));
    rows.push_back(FloorRow([](B b) { return b.Opacity; }, Float));
    rows.push_back(FloorRow([](B b) { return b.ScaleFactor; }, Float));
    rows.push_back(FloorRow([](B b) { return b.StyleName.str(); }, text));
    rows.push_back(FloorRow([](B b) { return b.HotColor; }, ColorToString));
    rows.push_back(FloorRow([](B b) { return b.ImageIndex; }, Number));
    rows.push_back(FloorRow([](B b) { return b.Elevation; }, Number));
    rows.push_back(FloorRow([](B b) { return b.DoubleBuffered; }, Boolean));
    // Name and Tag are not in the list published by TBenchButton; they come from its base and are
    // rows of the snapshot too, so the floor has to read them for the totals to match.
    rows.push_back(FloorRow([](B b) { return b.Name(); }, text));
    rows.push_back(FloorRow([](B b) { return b.Tag(); }, Number));
    // For events the getter yields only whether a handler is set, which is what the formatter
    // needs to choose between its two texts.
    rows.push_back(FloorRow([](B b) { return b.OnClick.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnContextPopup.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnDragDrop.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnDragOver.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnEndDock.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnEndDrag.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnEnter.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnExit.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnKeyDown.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnKeyPress.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnKeyUp.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnMouseDown.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnMouseMove.Assigned(); }, event));
    rows.push_back(FloorRow([](B b) { return b.OnMouseUp.Assigned(); }, event));
    return rows;
}

void PlainGetters(benchmark::State& state)
{
    TBenchButton& b = Subject();
    const int rows = RowsOf(&b);
    const auto floor = FloorRows();
    // A floor with fewer rows than the snapshot would look cheaper than it is, and the ratio in
    // Summary would be wrong.
    if (static_cast<int>(floor.size()) != rows)
        state.SkipWithError("the floor must read every row of the snapshot");
    // One string per row, kept across iterations, so the vector itself is not part of the measured
    // work.
    std::vector<std::string> texts(floor.size());
    auto start = Clock::now();
    for (auto _ : state) {
        for (size_t i = 0; i < floor.size(); ++i)
            floor[i]->Text(b, texts[i]);
        benchmark::DoNotOptimize(texts.data());
    }
    // Summary divides by this figure, so PlainGetters has to run before it.
    gGetterNs = NsPer(Clock::now() - start, static_cast<double>(state.iterations()) * rows);
    state.counters["rows"] = rows;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainGetters);

void SetValue(benchmark::State& state, const char* prop, const char* text)
{
    TBenchButton& button = Subject();
    TComponentProperties snapshot(&button);
    // The property is looked up once, outside the loop; the timing covers the write and the
    // re-read into result, not this search.
    PPropInfo info = GetPropInfo(&button, prop);
    std::string result;
    for (auto _ : state) {
        // The same text is written each time, so from the second iteration on the property already
        // holds that value. WriteReport alternates between two values instead.
        snapshot.SetValue(&button, prop, text, info, result);
        benchmark::DoNotOptimize(result.data());
    }
}
// The second macro argument is only the suffix of the reported name, here SetValue/Integer; the
// two after it are passed on as prop and text.
BENCHMARK_CAPTURE(SetValue, Integer, "Left", "123");
BENCHMARK_CAPTURE(SetValue, Colour, "Color", "clRed");
BENCHMARK_CAPTURE(SetValue, Cursor, "Cursor", "crHandPoint");
BENCHMARK_CAPTURE(SetValue, Char, "Accelerator", "A");
BENCHMARK_CAPTURE(SetValue, Enumeration, "Align", "alClient");
BENCHMARK_CAPTURE(SetValue, Boolean, "Visible", "True");
BENCHMARK_CAPTURE(SetValue, Float, "Opacity", "0.75");
BENCHMARK_CAPTURE(SetValue, ShortString, "StyleName", "Windows");
BENCHMARK_CAPTURE(SetValue, LongString, "Hint", "Press to continue");
// Adds akRight to the two anchors the button starts with, so the parser has three names to find.
BENCHMARK_CAPTURE(SetValue, Set, "Anchors", "[akLeft,akTop,akRight]");
BENCHMARK_CAPTURE(SetValue, Class, "Action", "0");

// A write through the report (a row's ordinal written, read back once, the row updated)
// beside the raw setter it ends in, and the text path's SetValue: batches of each taken in
// turns in one run, so that load changes weigh on all alike and the clock's cost is spread.
void WriteReport(benchmark::State& state)
{
    TBenchButton& button = Subject();
    TComponentProperties snapshot(&button);
    // Points into the snapshot above, which must stay alive as long as row is used. Left is
    // published, so the result is used without a null check.
    TEProperty* row = snapshot.PropertyRows().Find("Left");
    PPropInfo info = row->PropInfo;
    // Two values in turns make successive writes differ. i & 1 picks 123 for even and 124 for odd,
    // and a batch of 256 ends on 124, so the next path begins with 123 and the change carries
    // across batches.
    const TEditValue values[2] = {TEditValue::OfOrdinal(123), TEditValue::OfOrdinal(124)};
    const std::string texts[2] = {"123", "124"};
    std::string result;
    // 256 writes per clock read, repeated 2,000 times, give 512,000 writes for each path. Keep the
    // batch even, or the alternation breaks between batches.
    constexpr int batch = 256, rounds = 2000;
    for (auto _ : state) {
        Clock::duration reportTime{}, setterTime{}, setValueTime{};
        for (int round = 0; round < rounds; ++round) {
            auto t0 = Clock::now();
            for (int i = 0; i < batch; ++i) {
                TWriteReport report = snapshot.Write(&button, *row, values[i & 1]);
                benchmark::DoNotOptimize(report.Changed);
            }
            auto t1 = Clock::now();
            for (int i = 0; i < batch; ++i) {
                SetOrdProp(&button, info, values[i & 1].Ordinal);
                // The setter returns nothing to hold on to, so the compiler is told that memory
                // may be read here and must keep the store.
                benchmark::ClobberMemory();
            }
            auto t2 = Clock::now();
            for (int i = 0; i < batch; ++i) {
                snapshot.SetValue(&button, "Left", texts[i & 1], info, result);
                benchmark::DoNotOptimize(result.data());
            }
            auto t3 = Clock::now();
            reportTime += t1 - t0;
            setterTime += t2 - t1;
            setValueTime += t3 - t2;
        }
        const double writes = double(rounds) * batch;
        state.counters["write_report_ns"] = NsPer(reportTime, writes);
        state.counters["set_ord_prop_ns"] = NsPer(setterTime, writes);
        state.counters["set_value_text_ns"] = NsPer(setValueTime, writes);
        // Both sides made the same number of writes, so this is simply the ratio of the two times.
        state.counters["ratio_report_setter"] = NsPer(reportTime, writes) / NsPer(setterTime, writes);
    }
}
// The rounds inside the body do the repeating. A further iteration would only overwrite the
// counters.
BENCHMARK(WriteReport)->Iterations(1);

// The ratios come from snapshots and Qt reads taken in turns, so a change in machine load
// during the run weighs on both sides alike.
void Summary(benchmark::State& state)
{
    TBenchButton& button = Subject();
    QPushButton qtButton("Button1");
    std::vector<std::pair<QString, QString>> qtRows;
    // The two sides have different numbers of rows, so each is divided by its own count below and
    // the ratio compares cost per property.
    const int rows = RowsOf(&button);
    const int qtCount = QtReadAllProperties(qtButton, qtRows);
    for (auto _ : state) {
        Clock::duration snapshotTime{}, qtTime{};
        const int rounds = 4000;
        for (int round = 0; round < rounds; ++round) {
            auto t0 = Clock::now();
            {
                // The inner block ends the snapshot's life before t1 is read, so freeing it counts
                // on our side, as it does in the Snapshot benchmark.
                TComponentProperties snapshot(&button);
                benchmark::DoNotOptimize(snapshot.Properties);
            }
            auto t1 = Clock::now();
            QtReadAllProperties(qtButton, qtRows);
            auto t2 = Clock::now();
            snapshotTime += t1 - t0;
            qtTime += t2 - t1;
        }
        // With 4,000 rounds and 60 rows the time would be spread over 240,000 rows.
        double snapshotNs = NsPer(snapshotTime, double(rounds) * rows);
        double qtNs = NsPer(qtTime, double(rounds) * qtCount);
        state.counters["snapshot_ns_per_row"] = snapshotNs;
        state.counters["qt_ns_per_property"] = qtNs;
        state.counters["ratio_snapshot_qt"] = snapshotNs / qtNs;
        // The getter time comes from an earlier benchmark, not from turns in this loop. It is
        // still 0 when a filter left PlainGetters out, and the ratio is then reported as 0.
        state.counters["ratio_snapshot_getters"] = gGetterNs > 0 ? snapshotNs / gGetterNs : 0;

        long long before = gLiveBytes;
        gCounting = true;
        // Made with new so that the object's own size is counted along with what it allocates.
        // Blocks that the constructor allocates and frees again cancel out, which leaves the bytes
        // still held.
        auto* snapshot = new TComponentProperties(&button);
        // Switched off before the counter below is stored, since its key and map node may allocate
        // as well.
        gCounting = false;
        // 12,000 bytes held for 60 rows would read 200, within the goal of 256.
        state.counters["bytes_per_row"] = double(gLiveBytes - before) / rows;
        // Freed with counting off, so gLiveBytes keeps these bytes; the result is right because it
        // is taken relative to before.
        delete snapshot;
    }
    state.counters["getter_ns_per_property"] = gGetterNs;
    // The same ratio from the Snapshot and QtMetaRead benchmarks, each run on its own (warm caches).
    state.counters["ratio_separate_runs"] = gQtNs > 0 ? gSnapshotNs / gQtNs : 0;
}
// Registered last, so that the figures from Snapshot, QtMetaRead and PlainGetters are in place.
// One iteration is enough because the body has its own rounds.
BENCHMARK(Summary)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
