#pragma once
// The history part of the inspector window: the record of every write the window makes from
// the part's attaching on, the undo list over it (Ctrl+Z, Ctrl+Y) and the changes page with
// "Copy as form text" (and "Copy as C++" where the host spells changes as statements). The
// list and the page are off until switched on.
#include "inspector/core/InspectorWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oi {

class TEditHistory;

class THistoryPart : public TInspectorPart {
public:
    THistoryPart();
    ~THistoryPart() override;

    // While on, every write of the window joins its undo list; Ctrl+Z and Ctrl+Y (and the
    // popup entries "Undo ..." and "Redo ...") write the value before (after) back through
    // the same path, showing its component first.
    void SetUndoList(bool on);
    bool UndoList() const { return FUndoOn; }
    // Replays the last write backwards (Undo) or the last undone one (Redo); false when there
    // is none. A write its component refuses raises, and the edit stays where it was.
    bool Undo();
    bool Redo();
    // "Undo Button1.Left"; "Undo" when there is nothing to undo. The same for Redo.
    std::string UndoCaption() const;
    std::string RedoCaption() const;
    // The third page "Changes": every property changed through the window since the part was
    // attached, one line per component and property, the one changed last at the end, and the
    // button "Copy as form text".
    void ShowChanges(bool shown);
    bool ChangesShown() const { return FChangesOn; }
    // The page's lines ("Button1.Left  208 -> 30").
    std::vector<std::string> ChangeLines() const;
    // The form-file text of the changes, grouped by component and nested as the form file
    // nests them, one block per form; references the form cannot hold are left out.
    std::string ChangesFormText() const;
    // Spells the change of `prop` of `component` as a statement of the program's source, from
    // the value the component holds now; empty for a component it knows nothing of.
    using TStatementSpeller = std::function<std::string(TComponent* component, PPropInfo prop)>;
    // With a speller the changes page has the button "Copy as C++" too; null takes it away.
    void SetStatementSpeller(TStatementSpeller speller);
    // One line per change the speller knows, in the page's order; a change the program has
    // overwritten since is a comment saying so.
    std::string ChangesCodeText() const;

    // Made when attached (the popup entries) or with the page (the rest), owned by the window
    // or its menu.
    TMenuItem* N3() const { return FN3.Get(); }
    TMenuItem* UndoList1() const { return FUndoList1.Get(); }
    TMenuItem* Undo1() const { return FUndo1.Get(); }
    TMenuItem* Redo1() const { return FRedo1.Get(); }
    TMenuItem* Changes1() const { return FChanges1.Get(); }
    TTabSheet* TabSheet3() const { return FTabSheet3.Get(); }
    TListBox* ChangeList() const { return FChangeList.Get(); }
    TButton* CopyChanges() const { return FCopyChanges.Get(); }
    TButton* CopyCode() const { return FCopyCode.Get(); }

    void UndoList1Click(TObject* Sender);
    void Undo1Click(TObject* Sender);
    void Redo1Click(TObject* Sender);
    void Changes1Click(TObject* Sender);
    void CopyChangesClick(TObject* Sender);
    void CopyCodeClick(TObject* Sender);

protected:
    void Attached() override;
    void Detaching() override;
    void Writing(TComponent* instance, PPropInfo prop) override;
    void Written(const TWriteDone& done) override;
    // Ctrl+Z and Ctrl+Y while the list is on, unless a text is being typed.
    bool KeyDown(uint16_t key, TShiftState shift) override;
    void PageChanged() override;
    void ValuesRefreshed() override;

private:
    bool Replay(bool back);
    // The records changed: the popup entries and the page follow.
    void HistoryChanged();
    void FillChanges();
    // The page's "Copy as C++" button, made while a speller is set.
    void FollowSpeller();

    TCapturedControl<TButton> FCopyChanges;
    TCapturedControl<TButton> FCopyCode;
    TStatementSpeller FSpeller;
    TCapturedControl<TMenuItem> FN3;
    TCapturedControl<TMenuItem> FUndoList1;
    TCapturedControl<TMenuItem> FUndo1;
    TCapturedControl<TMenuItem> FRedo1;
    TCapturedControl<TMenuItem> FChanges1;
    TCapturedControl<TTabSheet> FTabSheet3;
    TCapturedControl<TListBox> FChangeList;

    std::unique_ptr<TEditHistory> FHistory;
    // What the property held before the write under way, for each write being made (a class
    // editor's dialog may write again inside).
    struct TPending;
    std::vector<TPending> FPending;
    bool FUndoOn = false;
    bool FChangesOn = false;
    // An undo or redo is writing: its write moves an edit instead of adding one.
    bool FReplaying = false;
};

} // namespace oi
