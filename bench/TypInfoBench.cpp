// Cost of listing and reading published properties of a control-sized class (61 properties
// of every readable kind), per call and per property, beside plain getter calls as the floor
// and Qt's meta-object reads as the peer.
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Strings.h"
#include "platform/typinfo/PropAccess.h"
#include "platform/typinfo/Publish.h"

#include "QtPeer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace oi;

namespace {

enum TBenchAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// The enumerators are listed a second time here, in the same order, so one added to the enum has
// to be added to this list too. The same holds for the enum and macro pairs below.
OI_DECLARE_ENUM(TBenchAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
enum TBenchBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
OI_DECLARE_ENUM(TBenchBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow)
enum TBenchAlignment { taLeftJustify, taRightJustify, taCenter };
OI_DECLARE_ENUM(TBenchAlignment, taLeftJustify, taRightJustify, taCenter)
enum TBenchCharCase { ecNormal, ecUpperCase, ecLowerCase };
OI_DECLARE_ENUM(TBenchCharCase, ecNormal, ecUpperCase, ecLowerCase)
enum TBenchDragMode { dmManual, dmAutomatic };
OI_DECLARE_ENUM(TBenchDragMode, dmManual, dmAutomatic)
enum TBenchLayout { tlTop, tlCenter, tlBottom };
OI_DECLARE_ENUM(TBenchLayout, tlTop, tlCenter, tlBottom)
enum TBenchAnchor { akLeft, akTop, akRight, akBottom };
OI_DECLARE_ENUM(TBenchAnchor, akLeft, akTop, akRight, akBottom)
OI_DECLARE_SET(TBenchAnchors, TBenchAnchor)
enum TBenchFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
OI_DECLARE_ENUM(TBenchFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
OI_DECLARE_SET(TBenchFontStyles, TBenchFontStyle)
enum TBenchOption { opEditing, opTabs, opRowSelect, opThumbTracking, opRangeSelect };
OI_DECLARE_ENUM(TBenchOption, opEditing, opTabs, opRowSelect, opThumbTracking, opRangeSelect)
OI_DECLARE_SET(TBenchOptions, TBenchOption)
enum TBenchColor : int32_t { bcWindow = INT32_MIN | 5 };
// bcWindow is INT32_MIN | 5, that is -2147483643, so the declared range has to reach down to
// INT32_MIN; a range from 0 would leave it out. The enum's fixed int32_t base lets it hold values
// without an enumerator, such as the 0x0000FF cast into FontColor.
OI_DECLARE_INTEGER(TBenchColor, otSLong, INT32_MIN, INT32_MAX)

// Not the every-kind test fixture: a control-sized subject, measured beside a QPushButton.
class TBenchControl : public TComponent {
    OI_DECLARE_CLASS(TBenchControl, TComponent)
public:
    using TComponent::TComponent;

    // The twelve values with a getter and setter are published through those methods, while the
    // public fields further down are published by member pointer, so one listing exercises both
    // ways of reaching a value.
    int32_t GetLeft() const { return FLeft; }
    void SetLeft(int32_t v) { FLeft = v; }
    int32_t GetTop() const { return FTop; }
    void SetTop(int32_t v) { FTop = v; }
    int32_t GetWidth() const { return FWidth; }
    void SetWidth(int32_t v) { FWidth = v; }
    int32_t GetHeight() const { return FHeight; }
    void SetHeight(int32_t v) { FHeight = v; }
    // Returns by value, so a direct call copies the string just as a caller of GetText does;
    // BM_PlainGetters therefore needs no explicit copy for these two.
    std::string GetCaption() const { return FCaption; }
    void SetCaption(std::string v) { FCaption = std::move(v); }
    std::string GetText() const { return FText; }
    void SetText(std::string v) { FText = std::move(v); }
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    TBenchColor GetColor() const { return FColor; }
    void SetColor(TBenchColor v) { FColor = v; }
    TBenchAlign GetAlign() const { return FAlign; }
    void SetAlign(TBenchAlign v) { FAlign = v; }
    TBenchFontStyles GetFontStyle() const { return FFontStyle; }
    void SetFontStyle(TBenchFontStyles v) { FFontStyle = v; }
    double GetOpacity() const { return FOpacity; }
    void SetOpacity(double v) { FOpacity = v; }

    int32_t HelpContext = 0, TabOrder = 3, MaxLength = 255, ItemHeight = 13, DropDownCount = 8;
    int16_t Indent = 4;
    uint8_t Alpha = 255;
    uint16_t Steps = 10;
    // Stored as the single byte 0xFE, so a reader has to extend the sign to get -2 and not 254.
    // The neighbouring fields add unsigned 8-bit and both 16-bit widths to the int32_t ones.
    int8_t Offset = -2;
    TBenchColor FontColor = static_cast<TBenchColor>(0x0000FF);
    std::string Hint = "A hint long enough to live outside the small-string buffer";
    std::string FontName = "MS Sans Serif";
    ShortString<31> ShortCaption{"Short"};
    ShortString<255> LongShort{"A short string of the longest declared kind"};
    std::u16string WideText = u"Wide";
    char Accelerator = 'A';
    char PasswordChar = '*';
    char16_t WideChar = u'W';
    bool ShowHint = true, ParentFont = true, ParentColor = false, TabStop = true, AutoSize = false,
         ReadOnlyFlag = false;
    TBenchBorderStyle BorderStyle = bsSingle;
    TBenchAlignment Alignment = taCenter;
    TBenchCharCase CharCase = ecNormal;
    TBenchDragMode DragMode = dmManual;
    TBenchLayout Layout = tlCenter;
    TBenchAnchors Anchors{akLeft, akTop};
    TBenchOptions Options{opEditing, opRowSelect};
    float Scale = 1.5f;
    long double Angle = 0.25L;
    Currency Price{125000};
    Comp Total{1234567};
    // Plain pointers that this class does not free; whoever sets them keeps the object alive.
    // TFixture sets Items alone, so the class-typed reads meet two null pointers and one that is
    // set.
    TBenchControl* Buddy = nullptr;
    TComponent* PopupMenu = nullptr;
    TStringList* Items = nullptr;
    // TFixture binds OnClick only. The other eight events are read in their default state, so the
    // event figures are mostly for handlers that were not assigned.
    TNotifyEvent OnClick, OnDblClick, OnEnter, OnExit, OnChange;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

    // Exists to give OnClick something to point at. The benchmarks read the event but do not fire
    // it, so the empty body adds nothing to a figure.
    void Clicked(TObject*) {}

private:
    int32_t FLeft = 10, FTop = 20, FWidth = 120, FHeight = 21;
    std::string FCaption = "Button1";
    // At 46 characters this is past the inline buffer of the common std::string implementations,
    // so reading it normally costs a heap allocation; the seven characters of FCaption normally do
    // not. Shortening it would make the string figures look better without any faster code.
    std::string FText = "Some text that is a little longer than sixteen";
    bool FVisible = true, FEnabled = true;
    TBenchColor FColor = bcWindow;
    TBenchAlign FAlign = alClient;
    TBenchFontStyles FFontStyle{fsBold};
    double FOpacity = 0.75;
};

using C = TBenchControl;

OI_PUBLISH(TBenchControl, cls)
{
    // Fifty Property calls and nine Event calls give 59 entries, and Name and Tag from the base
    // class bring the list to 61. BM_PlainGetters repeats the same list by hand, so adding or
    // removing an entry here means changing its reads and its literal 61 as well. The published
    // name need not match the field: ReadOnlyFlag is listed as ReadOnly.
    cls.Property("Left", &C::GetLeft, &C::SetLeft)
       .Property("Top", &C::GetTop, &C::SetTop)
       .Property("Width", &C::GetWidth, &C::SetWidth)
       .Property("Height", &C::GetHeight, &C::SetHeight)
       .Property("Caption", &C::GetCaption, &C::SetCaption)
       .Property("Text", &C::GetText, &C::SetText)
       .Property("Visible", &C::GetVisible, &C::SetVisible, true)
       .Property("Enabled", &C::GetEnabled, &C::SetEnabled, true)
       .Property("Color", &C::GetColor, &C::SetColor)
       .Property("Align", &C::GetAlign, &C::SetAlign, alNone)
       .Property("FontStyle", &C::GetFontStyle, &C::SetFontStyle)
       .Property("Opacity", &C::GetOpacity, &C::SetOpacity)
       .Property("HelpContext", &C::HelpContext, 0)
       .Property("TabOrder", &C::TabOrder)
       .Property("MaxLength", &C::MaxLength, 0)
       .Property("ItemHeight", &C::ItemHeight)
       .Property("DropDownCount", &C::DropDownCount, 8)
       .Property("Indent", &C::Indent)
       .Property("Alpha", &C::Alpha)
       .Property("Steps", &C::Steps)
       .Property("Offset", &C::Offset)
       .Property("FontColor", &C::FontColor)
       .Property("Hint", &C::Hint)
       .Property("FontName", &C::FontName)
       .Property("ShortCaption", &C::ShortCaption)
       .Property("LongShort", &C::LongShort)
       .Property("WideText", &C::WideText)
       .Property("Accelerator", &C::Accelerator)
       .Property("PasswordChar", &C::PasswordChar)
       .Property("WideChar", &C::WideChar)
       .Property("ShowHint", &C::ShowHint, false)
       .Property("ParentFont", &C::ParentFont, true)
       .Property("ParentColor", &C::ParentColor, true)
       .Property("TabStop", &C::TabStop, true)
       .Property("AutoSize", &C::AutoSize, false)
       .Property("ReadOnly", &C::ReadOnlyFlag, false)
       .Property("BorderStyle", &C::BorderStyle, bsSingle)
       .Property("Alignment", &C::Alignment, taLeftJustify)
       .Property("CharCase", &C::CharCase, ecNormal)
       .Property("DragMode", &C::DragMode, dmManual)
       .Property("Layout", &C::Layout, tlTop)
       .Property("Anchors", &C::Anchors)
       .Property("Options", &C::Options)
       .Property("Scale", &C::Scale)
       .Property("Angle", &C::Angle)
       .Property("Price", &C::Price)
       .Property("Total", &C::Total)
       .Property("Buddy", &C::Buddy)
       .Property("PopupMenu", &C::PopupMenu)
       .Property("Items", &C::Items)
       .Event("OnClick", &C::OnClick)
       .Event("OnDblClick", &C::OnDblClick)
       .Event("OnEnter", &C::OnEnter)
       .Event("OnExit", &C::OnExit)
       .Event("OnChange", &C::OnChange)
       .Event("OnKeyPress", &C::OnKeyPress)
       .Event("OnKeyDown", &C::OnKeyDown)
       .Event("OnMouseDown", &C::OnMouseDown)
       .Event("OnMouseMove", &C::OnMouseMove)
       .Method("Clicked", &C::Clicked);
}

// Seconds per property, shown by the library as e.g. "35n" (nanoseconds).
void PerProperty(benchmark::State& state, int propsPerIteration)
{
    // Counts properties, not loop passes, as the items, which gives the rate in properties per
    // second; per_prop below is the inverse of that rate.
    state.SetItemsProcessed(state.iterations() * propsPerIteration);
    state.counters["props"] = propsPerIteration;
    // The invariant-rate flag multiplies the count by the iterations and divides by the elapsed
    // time, and kInvert turns the result over. For 61 properties and 1000 iterations in 2.135 ms
    // that is 2.135 ms / 61000, or 35 ns. Callers must pass the count for one iteration, not a
    // running total.
    state.counters["per_prop"] =
        benchmark::Counter(propsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One read through type information, the getter chosen by the property's kind.
void ReadProperty(const TObject* instance, PPropInfo prop)
{
    // The case groups match the kind sets in BM_ReadEveryProperty, with class-typed properties
    // going through the ordinal getter. A kind with no case is not read, yet callers still count
    // it in their total, so publishing a property of a new kind needs a case here or per_prop
    // comes out too low.
    switch (prop->PropType->Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkWChar:
    case tkClass:
        // The result is unused, so DoNotOptimize is what keeps the compiler from discarding the
        // read; the other cases rely on it in the same way.
        benchmark::DoNotOptimize(GetOrdProp(instance, prop));
        break;
    case tkFloat:
        benchmark::DoNotOptimize(GetFloatProp(instance, prop));
        break;
    case tkString:
    case tkLString:
    case tkWString:
        // Wide strings share this getter with the narrow ones, whereas BM_PlainGetters copies
        // WideText as a std::u16string.
        benchmark::DoNotOptimize(GetStrProp(instance, prop));
        break;
    case tkMethod:
        benchmark::DoNotOptimize(GetMethodProp(instance, prop));
        break;
    default:
        break;
    }
}

// The subject of the read benchmarks. List is declared before Control, so it is built first and
// destroyed last, and Control.Items stays valid for the control's whole life. Items and OnClick
// hold addresses inside this object, so a copy would still refer to the original; use it in place.
struct TFixture {
    TFixture() : Control(nullptr)
    {
        Control.SetName("Control1");
        Control.Items = &List;
        Control.OnClick = TNotifyEvent(&Control, &TBenchControl::Clicked);
    }
    TStringList List;
    TBenchControl Control;
};

// Times the counting pass alone: with a null list, GetPropList only returns how many properties
// match.
void BM_GetPropListCount(benchmark::State& state)
{
    PTypeInfo info = TBenchControl::StaticClass()->ClassInfo();
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = GetPropList(info, tkAny, nullptr));
    PerProperty(state, count);
}
BENCHMARK(BM_GetPropListCount);

// Times the two-call pattern: ask for the count, size the buffer, then fill it. The filter is
// tkProperties where the other listings take every kind, so compare the per-property figures and
// not the time per call.
void BM_GetPropListCountAndFill(benchmark::State& state)
{
    PTypeInfo info = TBenchControl::StaticClass()->ClassInfo();
    std::vector<PPropInfo> list;
    int count = 0;
    for (auto _ : state) {
        count = GetPropList(info, tkProperties, nullptr);
        // The vector lives outside the loop, so it allocates on the first pass and later passes
        // resize to the same size at almost no cost. The resize must precede the fill, which
        // writes through data().
        list.resize(static_cast<size_t>(count));
        GetPropList(info, tkProperties, list.data());
        benchmark::DoNotOptimize(list.data());
    }
    PerProperty(state, count);
}
BENCHMARK(BM_GetPropListCountAndFill);

// Times the overload that returns a vector. A new vector is made and freed in each pass, so unlike
// the count-and-fill benchmark this includes an allocation every time.
void BM_GetPropListVector(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state) {
        std::vector<PPropInfo> list = GetPropList(TBenchControl::StaticClass());
        count = static_cast<int>(list.size());
        benchmark::DoNotOptimize(list.data());
    }
    PerProperty(state, count);
}
BENCHMARK(BM_GetPropListVector);

void BM_GetPropInfoByName(benchmark::State& state)
{
    TFixture f;
    std::vector<std::string> names;
    // The names are copied out before timing starts, so the loop measures lookups only. One
    // iteration looks up every name once, which is why the total is divided by names.size().
    for (PPropInfo p : GetPropList(TBenchControl::StaticClass()))
        names.push_back(p->Name);
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(GetPropInfo(&f.Control, name));
    PerProperty(state, static_cast<int>(names.size()));
}
BENCHMARK(BM_GetPropInfoByName);

// Every property read through type information; range(0) picks the kinds read.
void BM_ReadEveryProperty(benchmark::State& state)
{
    // Indexed by range(0) together with labels below, so both arrays need the same order and
    // length; index 2, for example, reads the three string kinds and is labelled "string kinds".
    static const TTypeKinds kinds[] = {
        tkAny,
        TTypeKinds{tkInteger, tkChar, tkEnumeration, tkSet, tkWChar, tkClass},
        TTypeKinds{tkString, tkLString, tkWString},
        TTypeKinds{tkFloat},
        TTypeKinds{tkMethod},
    };
    static const char* const labels[] = {"all kinds", "ordinal kinds", "string kinds", "float kinds", "events"};
    TFixture f;
    // Listed once outside the loop, so only the reads are timed; BM_ListAndReadEveryProperty puts
    // the listing inside. The count passed on is that of the chosen kinds, which keeps per_prop
    // comparable between runs.
    const std::vector<PPropInfo> props = GetPropList(TBenchControl::StaticClass(), kinds[state.range(0)]);
    for (auto _ : state)
        for (PPropInfo p : props)
            ReadProperty(&f.Control, p);
    state.SetLabel(labels[state.range(0)]);
    PerProperty(state, static_cast<int>(props.size()));
}
// DenseRange includes both ends, so 0 to 4 gives five runs, one for each entry of kinds; a further
// entry needs a higher upper bound.
BENCHMARK(BM_ReadEveryProperty)->DenseRange(0, 4);

// What a snapshot does: list the properties, then read each one.
void BM_ListAndReadEveryProperty(benchmark::State& state)
{
    TFixture f;
    PTypeInfo info = TBenchControl::StaticClass()->ClassInfo();
    std::vector<PPropInfo> list;
    int count = 0;
    for (auto _ : state) {
        // The list is rebuilt in every pass, but its storage is reused, so after the first pass
        // the cost is the two GetPropList calls and the reads, without growing the vector.
        count = GetPropList(info, tkAny, nullptr);
        list.resize(static_cast<size_t>(count));
        GetPropList(info, tkAny, list.data());
        for (PPropInfo p : list)
            ReadProperty(&f.Control, p);
    }
    PerProperty(state, count);
}
BENCHMARK(BM_ListAndReadEveryProperty);

// The floor: the same 61 values read by direct calls, strings copied as the reads above do.
void BM_PlainGetters(benchmark::State& state)
{
    TFixture f;
    TBenchControl* c = &f.Control;
    // Makes the pointer's value opaque to the compiler, which could otherwise trace it to the
    // local fixture and replace the reads with known constants.
    benchmark::DoNotOptimize(c);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::string(c->Name()));
        benchmark::DoNotOptimize(c->Tag());
        benchmark::DoNotOptimize(c->GetLeft());
        benchmark::DoNotOptimize(c->GetTop());
        benchmark::DoNotOptimize(c->GetWidth());
        benchmark::DoNotOptimize(c->GetHeight());
        benchmark::DoNotOptimize(c->GetCaption());
        benchmark::DoNotOptimize(c->GetText());
        benchmark::DoNotOptimize(c->GetVisible());
        benchmark::DoNotOptimize(c->GetEnabled());
        benchmark::DoNotOptimize(c->GetColor());
        benchmark::DoNotOptimize(c->GetAlign());
        benchmark::DoNotOptimize(c->GetFontStyle());
        benchmark::DoNotOptimize(c->GetOpacity());
        benchmark::DoNotOptimize(c->HelpContext);
        benchmark::DoNotOptimize(c->TabOrder);
        benchmark::DoNotOptimize(c->MaxLength);
        benchmark::DoNotOptimize(c->ItemHeight);
        benchmark::DoNotOptimize(c->DropDownCount);
        benchmark::DoNotOptimize(c->Indent);
        benchmark::DoNotOptimize(c->Alpha);
        benchmark::DoNotOptimize(c->Steps);
        benchmark::DoNotOptimize(c->Offset);
        benchmark::DoNotOptimize(c->FontColor);
        // The field is public, so naming it alone would copy nothing; the explicit std::string
        // makes the copy that the string reads through type information also return.
        benchmark::DoNotOptimize(std::string(c->Hint));
        benchmark::DoNotOptimize(std::string(c->FontName));
        benchmark::DoNotOptimize(std::string(c->ShortCaption.str()));
        benchmark::DoNotOptimize(std::string(c->LongShort.str()));
        benchmark::DoNotOptimize(std::u16string(c->WideText));
        benchmark::DoNotOptimize(c->Accelerator);
        benchmark::DoNotOptimize(c->PasswordChar);
        benchmark::DoNotOptimize(c->WideChar);
        benchmark::DoNotOptimize(c->ShowHint);
        benchmark::DoNotOptimize(c->ParentFont);
        benchmark::DoNotOptimize(c->ParentColor);
        benchmark::DoNotOptimize(c->TabStop);
        benchmark::DoNotOptimize(c->AutoSize);
        benchmark::DoNotOptimize(c->ReadOnlyFlag);
        benchmark::DoNotOptimize(c->BorderStyle);
        benchmark::DoNotOptimize(c->Alignment);
        benchmark::DoNotOptimize(c->CharCase);
        benchmark::DoNotOptimize(c->DragMode);
        benchmark::DoNotOptimize(c->Layout);
        benchmark::DoNotOptimize(c->Anchors);
        benchmark::DoNotOptimize(c->Options);
        benchmark::DoNotOptimize(c->Scale);
        benchmark::DoNotOptimize(c->Angle);
        benchmark::DoNotOptimize(c->Price);
        benchmark::DoNotOptimize(c->Total);
        benchmark::DoNotOptimize(c->Buddy);
        benchmark::DoNotOptimize(c->PopupMenu);
        benchmark::DoNotOptimize(c->Items);
        // Takes the event's stored method, the counterpart of GetMethodProp in ReadProperty,
        // without calling the handler.
        benchmark::DoNotOptimize(c->OnClick.Method());
        benchmark::DoNotOptimize(c->OnDblClick.Method());
        benchmark::DoNotOptimize(c->OnEnter.Method());
        benchmark::DoNotOptimize(c->OnExit.Method());
        benchmark::DoNotOptimize(c->OnChange.Method());
        benchmark::DoNotOptimize(c->OnKeyPress.Method());
        benchmark::DoNotOptimize(c->OnKeyDown.Method());
        benchmark::DoNotOptimize(c->OnMouseDown.Method());
        benchmark::DoNotOptimize(c->OnMouseMove.Method());
        // Tells the compiler that memory may have changed, so the next pass has to load the fields
        // again and cannot reuse values kept from this one.
        benchmark::ClobberMemory();
    }
    // Written by hand, unlike the counts above, and has to equal the number of reads in the loop.
    PerProperty(state, 61);
}
BENCHMARK(BM_PlainGetters);

// The Qt peer: every property of a QPushButton read through its meta-object, as text, sorted.
void BM_QtMetaRead(benchmark::State& state)
{
    // A widget needs a live QApplication, which RunBenchmarksWithQt creates before it runs the
    // benchmarks. Button and rows are made once outside the loop, so construction is not timed and
    // rows keeps its capacity between passes.
    QPushButton button("Button1");
    std::vector<std::pair<QString, QString>> rows;
    int count = 0;
    for (auto _ : state)
        count = QtReadAllProperties(button, rows);
    // The count is however many properties QPushButton's meta-object has, not 61, so per_prop is
    // the figure to compare. It also carries the conversion to text and the sort, which the reads
    // through type information do not do.
    PerProperty(state, count);
}
BENCHMARK(BM_QtMetaRead);

} // namespace

// The BENCHMARK macros register during static initialization, before main is entered, so the
// runner finds them all. Going through RunBenchmarksWithQt rather than the library's own main is
// what supplies the QApplication that BM_QtMetaRead needs.
int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
