// The history part's changes page: what the window wrote since the part was attached, as lines,
// as form-file text to paste into the source form, and as statements to paste into the
// program's source where the host spells them.
#include "inspector/parts/HistoryPart.h"

#include "inspector/parts/EditHistory.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/KindOps.h"
#include "platform/controls/extras/Clipbrd.h"

#include <algorithm>

namespace oi {

namespace {

// Why a reference cannot go into the form text of `root`; empty when it can.
std::string ReferenceTrouble(const TKeptValue& value, TComponent* root)
{
    if (value.Kind() != TKeptValue::TKind::Reference)
        return {};
    if (!value.Valid())
        return "the component referred to was freed";
    TComponent* referred = value.Referred();
    if (!referred || referred == root)
        return {};
    if (referred->Owner() != root)
        return value.Text() + " is not owned by " + root->Name();
    if (referred->Name().empty())
        return "the component referred to has no name";
    return {};
}

// The block of `component` inside the block of its root, made with the blocks of the
// parents between them, as the form file nests them.
TFormObject& BlockOf(TFormObject& rootBlock, TComponent* root, TComponent* component)
{
    std::vector<TComponent*> chain;
    for (TComponent* c = component; c && c != root && chain.size() < MaxFormNesting; c = c->GetParentComponent()) {
        if (c->Owner() != root)
            break;
        chain.push_back(c);
    }
    TFormObject* block = &rootBlock;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto found = std::find_if(block->Children.begin(), block->Children.end(),
                                  [&](const TFormObject& child) { return child.Name == (*it)->Name(); });
        if (found == block->Children.end()) {
            block->Children.push_back({});
            found = block->Children.end() - 1;
            found->Name = (*it)->Name();
            found->ClassName = (*it)->ClassName();
        }
        block = &*found;
    }
    return *block;
}

} // namespace

void THistoryPart::ShowChanges(bool shown)
{
    FChangesOn = shown;
    if (TMenuItem* item = FChanges1.Get())
        item->SetChecked(shown);
    TFrmProperties& window = Window();
    TPageControl* pages = window.PageControl1;
    if (!shown) {
        // Off, the window has its two pages only.
        if (TTabSheet* sheet = FTabSheet3.Get()) {
            if (pages && pages->ActivePage() == sheet && pages->PageCount() > 0)
                pages->SetActivePageIndex(0);
            delete sheet;
        }
        FTabSheet3 = nullptr;
        FChangeList = nullptr;
        FCopyChanges = nullptr;
        FCopyCode = nullptr;
        return;
    }
    if (FTabSheet3.Get() || !pages)
        return;
    auto* sheet = new TTabSheet(&window);
    sheet->SetName("TabSheet3");
    sheet->SetPageControl(pages);
    sheet->SetText("Changes");
    auto* button = new TButton(&window);
    button->SetName("CopyChanges");
    button->SetCaption("Copy as form text");
    button->SetHeight(25);
    button->SetAlign(alBottom);
    button->SetParent(sheet);
    button->OnClick = TNotifyEvent(this, &THistoryPart::CopyChangesClick);
    auto* list = new TListBox(&window);
    list->SetName("ChangeList");
    list->SetAlign(alClient);
    list->SetParent(sheet);
    FTabSheet3 = sheet;
    FChangeList = list;
    FCopyChanges = button;
    FollowSpeller();
    FillChanges();
}

void THistoryPart::SetStatementSpeller(TStatementSpeller speller)
{
    FSpeller = std::move(speller);
    FollowSpeller();
}

void THistoryPart::FollowSpeller()
{
    TTabSheet* sheet = FTabSheet3.Get();
    if (!FSpeller || !sheet) {
        delete FCopyCode.Get();
        FCopyCode = nullptr;
        return;
    }
    if (FCopyCode.Get())
        return;
    auto* button = new TButton(&Window());
    button->SetName("CopyCode");
    button->SetCaption("Copy as C++");
    button->SetHeight(25);
    button->SetAlign(alBottom);
    button->SetParent(sheet);
    button->OnClick = TNotifyEvent(this, &THistoryPart::CopyCodeClick);
    FCopyCode = button;
}

std::vector<std::string> THistoryPart::ChangeLines() const
{
    std::vector<std::string> lines;
    if (!FHistory)
        return lines;
    for (const TEditHistory::TChange& change : FHistory->Changes()) {
        TComponent* component = TEditHistory::Whole(change.Target);
        // One being freed has not told its records yet.
        if (!component)
            continue;
        std::string line = component->Name() + "." + change.Prop->Name + "  " + change.Original.Text() + " -> " +
                           change.Now.Text();
        if (std::string trouble = ReferenceTrouble(change.Now, FileRootOf(component)); !trouble.empty())
            line += "  (not in the form text: " + trouble + ")";
        lines.push_back(std::move(line));
    }
    return lines;
}

void THistoryPart::FillChanges()
{
    TListBox* list = FChangeList.Get();
    if (!list)
        return;
    TStrings* items = list->Items();
    const std::vector<std::string> lines = ChangeLines();
    if (items->ToVector() == lines)
        return;
    items->BeginUpdate();
    items->Clear();
    for (const std::string& line : lines)
        items->Add(line);
    items->EndUpdate();
}

std::string THistoryPart::ChangesFormText() const
{
    if (!FHistory)
        return {};
    // One block per form, in the order of their first change.
    std::vector<std::pair<TComponent*, TFormObject>> roots;
    for (const TEditHistory::TChange& change : FHistory->Changes()) {
        TComponent* component = TEditHistory::Whole(change.Target);
        if (!component)
            continue;
        TComponent* root = FileRootOf(component);
        if (!ReferenceTrouble(change.Now, root).empty())
            continue;
        auto found = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.first == root; });
        if (found == roots.end()) {
            TFormObject block;
            block.Name = root->Name();
            block.ClassName = root->ClassName();
            roots.emplace_back(root, std::move(block));
            found = roots.end() - 1;
        }
        TFormObject& block = BlockOf(found->second, root, component);
        std::vector<TFormProperty> lines;
        if (change.Now.Kind() == TKeptValue::TKind::Reference) {
            TComponent* referred = change.Now.Referred();
            lines.push_back({change.Prop->Name, {}, FormScalar(TFormValueKind::Ident, referred ? referred->Name() : "nil")});
        } else {
            PropertyForm(component, change.Prop, lines);
        }
        // A line written again replaces the earlier one.
        for (TFormProperty& line : lines) {
            std::erase_if(block.Properties, [&](const TFormProperty& p) { return p.Name == line.Name; });
            block.Properties.push_back(std::move(line));
        }
    }
    std::string text;
    for (const auto& [root, block] : roots)
        text += PrintForm(block);
    return text;
}

void THistoryPart::CopyChangesClick(TObject*)
{
    // A referred component may have moved since the page was filled: the lines say why
    // what is copied leaves a change out.
    FillChanges();
    SetClipboardText(ChangesFormText());
}

std::string THistoryPart::ChangesCodeText() const
{
    if (!FHistory || !FSpeller)
        return {};
    std::string text;
    for (const TEditHistory::TChange& change : FHistory->Changes()) {
        TComponent* component = TEditHistory::Whole(change.Target);
        if (!component)
            continue;
        const std::string label = component->Name() + "." + change.Prop->Name;
        std::string line;
        try {
            // What is spelled is the value now: one the program wrote since is not the change.
            if (!TKeptValue::Read(component, change.Prop).Same(change.Now))
                line = "// " + label + ": changed by the program since, left out";
            else
                line = FSpeller(component, change.Prop);
        } catch (const std::exception& error) {
            line = "// " + label + ": " + error.what();
        }
        if (!line.empty())
            text += line + "\n";
    }
    return text;
}

void THistoryPart::CopyCodeClick(TObject*) { SetClipboardText(ChangesCodeText()); }

void THistoryPart::Changes1Click(TObject*) { ShowChanges(!FChangesOn); }

void THistoryPart::PageChanged() { FillChanges(); }

void THistoryPart::ValuesRefreshed()
{
    // The page's reasons can go stale as components move; only a page in sight is redone.
    TPageControl* pages = Window().PageControl1;
    if (TTabSheet* changes = FTabSheet3.Get(); changes && pages && pages->ActivePage() == changes)
        FillChanges();
}

} // namespace oi
