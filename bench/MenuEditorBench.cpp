// Adding items through the menu editor's "Add menu" path (naming, adding to the live menu,
// the tree node, expanding, re-inspecting the item in the dialog's own inspector) to a menu on
// a form that already owns N components, beside the same steps with a naive name search (one
// deep search per candidate name) measured in the same run.
//
// Nine in ten of the form's components are named Menu1, Menu2, ... as earlier additions would
// be, so every addition tries that many taken names; one in ten is a panel (a windowed control,
// which the deep search enters when a name is not owned directly). The dialog is made as the
// editor makes it but not run modally; creating the form and the dialog is not timed.
// Arguments: N, additions (fewer for the naive peer at large N). Reported: time per addition.
#include "QtPeer.h"
#include "editors/Util.h"
#include "editors/emenu.h"
#include "platform/controls/Application.h"
#include "platform/controls/extras/ExtCtrls.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace oi;

namespace {

// A form owning `count` components and an empty main menu.
std::unique_ptr<TForm> FormOwning(int count, TMainMenu*& menu)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Form1");
    int menus = 0;
    for (int i = 1; i <= count; ++i) {
        if (i % 10 == 0) {
            auto* panel = new TPanel(form.get());
            panel->SetName("Panel" + std::to_string(i));
            panel->SetParent(form.get());
        } else
            (new TComponent(form.get()))->SetName("Menu" + std::to_string(++menus));
    }
    menu = new TMainMenu(form.get());
    menu->SetName("MainMenu1");
    return form;
}

// The dialog as the editor opens it on `menu`, without its modal run.
TFrmMenu* OpenMenuEditor(TMainMenu* menu)
{
    if (!Application) {
        Application = new TApplication(nullptr);
        Application->Initialize();
    }
    Application->CreateForm(FrmMenu);
    FrmMenu->MenuEdit->Items()->Clear();
    FrmMenu->SetMenu(menu);
    FrmMenu->MenuEdit->FullExpand();
    FrmMenu->Edit1->SetText("Item");
    return FrmMenu;
}

// The naive name: Menu1, Menu2, ... each looked up by a deep search until one is free.
std::string NaiveUniqueName(const TComponent* owner)
{
    for (int n = 1;; ++n) {
        std::string candidate = "Menu" + std::to_string(n);
        if (!FindComponentDeep(owner, candidate))
            return candidate;
    }
}

template <typename Add>
void MeasureAdditions(benchmark::State& state, Add add)
{
    const int owned = static_cast<int>(state.range(0));
    const int additions = static_cast<int>(state.range(1));
    double micros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TMainMenu* menu = nullptr;
        std::unique_ptr<TForm> form = FormOwning(owned, menu);
        std::unique_ptr<TFrmMenu> dialog(OpenMenuEditor(menu));
        QApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < additions; ++i)
            add(*dialog, *menu);
        QApplication::processEvents();
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (menu->Items()->Count() != additions)
            state.SkipWithError("an addition went missing");
        dialog.reset();
        FrmMenu = nullptr;
        form.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_addition"] = micros / (double(state.iterations()) * additions);
}

void MenuEditorAdd(benchmark::State& state)
{
    MeasureAdditions(state, [](TFrmMenu& dialog, TMainMenu&) { dialog.BitBtn1Click(dialog.BitBtn1); });
}
BENCHMARK(MenuEditorAdd)
    ->Args({100, 1000})
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The peer: the same steps, the name found by the naive search.
void NaiveNamingAdd(benchmark::State& state)
{
    MeasureAdditions(state, [](TFrmMenu& dialog, TMainMenu& menu) {
        TComponent* owner = menu.Owner();
        auto* item = new TMenuItem(owner);
        item->SetCaption(dialog.Edit1->Text());
        item->SetName(NaiveUniqueName(owner));
        menu.Items()->Add(item);
        dialog.MenuEdit->Items()->AddObject(nullptr, dialog.Edit1->Text(), item);
        dialog.MenuEdit->FullExpand();
        dialog.PComp->Inspect(item);
        if (!dialog.PComp->Inspector->Visible())
            dialog.PComp->ShowInspector();
    });
}
BENCHMARK(NaiveNamingAdd)
    ->Args({100, 1000})
    ->Args({1000, 100})
    ->Args({10000, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksWithQt(argc, argv); }
