#pragma once
// The record of the inspector window's writes: an undo and a redo list of edits, and per
// component and property the value it had before the window first wrote it and the value it
// has now (the changes page). Each component is held through one weak link shared by all its
// records; when it is freed, its records go.
#include "engine/PropUni.h"
#include "platform/classes/Component.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/WeakLink.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace oi {

// The form-file lines of a persistent's state, each name after `prefix` ("Font."): every
// stored property, defaults included, as the form writer's kinds render them, then what its
// DefineProperties declares. References are written by name.
void PersistentForm(TPersistent* object, const std::string& prefix, std::vector<TFormProperty>& out);
// The form-file lines of one property of `object` as PersistentForm writes it (a string list
// as a list, a persistent as dotted sub-properties).
void PropertyForm(TPersistent* object, PPropInfo prop, std::vector<TFormProperty>& out);

// A property's value, kept so that it can be written back: the snapshot's text for the kinds
// that have one, the component referred to, or a copy of a persistent's state (fonts, string
// lists, pictures), which is written back by Assign, never by pointer.
class TKeptValue {
public:
    enum class TKind : uint8_t { None, Text, Reference, State };

    // What `prop` of `instance` holds now; None when it cannot be kept (a persistent its
    // class cannot copy).
    static TKeptValue Read(TPersistent* instance, PPropInfo prop);
    // A value a write reported, kept without reading again: a property's display text, or
    // the component (null: nil) a reference row holds.
    static TKeptValue OfText(std::string text);
    static TKeptValue OfReference(TComponent* component);

    TKind Kind() const { return FKind; }
    // The text the changes page shows: the snapshot's text.
    const std::string& Text() const { return FKind == TKind::State ? FShown : FText; }
    // What the engine writes back: the value's text, or the component referred to.
    TEditValue WriteValue() const;
    // The kept copy of a persistent.
    const TPersistent* State() const { return FState.get(); }
    // The component referred to; null for nil or once it is freed.
    TComponent* Referred() const { return FRef.Get(); }
    // Still there to be written: a reference whose component was freed is not.
    bool Valid() const { return FKind != TKind::None && (FKind != TKind::Reference || FNil || FRef); }
    bool Same(const TKeptValue& other) const;

private:
    static TKeptValue ReadValue(TPersistent* instance, PPropInfo prop);

    TKind FKind = TKind::None;
    bool FNil = false;
    // Text: the value's text; Reference: the name; State: the rendered state, for comparing.
    std::string FText;
    // State: the snapshot's text ("(TFont)").
    std::string FShown;
    TWeakLink<TComponent> FRef;
    std::shared_ptr<TPersistent> FState;
};

class TEditHistory {
public:
    // `changed` runs whenever the records change, a freed component's leaving included.
    explicit TEditHistory(std::function<void()> changed);
    ~TEditHistory();
    TEditHistory(const TEditHistory&) = delete;
    TEditHistory& operator=(const TEditHistory&) = delete;

    // One component's link, shared by its records.
    class TTarget;

    struct TEdit {
        std::shared_ptr<TTarget> Target;
        PPropInfo Prop = nullptr;
        std::string Label; // the row's label as written
        TKeptValue Before, After;
        uint64_t Id = 0;
    };
    struct TChange {
        std::shared_ptr<TTarget> Target;
        PPropInfo Prop = nullptr;
        TKeptValue Original, Now;
    };

    // A write of the window: `before` and `after` of `prop` of `component`. Joins the undo
    // list (and empties the redo list) when `undoable`; updates the changes either way. A
    // write that changed nothing is no edit.
    void Note(TComponent* component, PPropInfo prop, const std::string& label, TKeptValue before, TKeptValue after,
              bool undoable);

    // The edit Ctrl+Z (back) or Ctrl+Y would replay, whose component is whole and whose value
    // is still there; null when none. Valid until the records change.
    const TEdit* Next(bool back);
    // The edit `id` was replayed: it moves to the other list.
    void Replayed(bool back, uint64_t id);

    // The changes, the one changed last at the end, of whole components.
    const std::vector<TChange>& Changes();
    size_t UndoCount() const { return FUndo.size(); }
    size_t RedoCount() const { return FRedo.size(); }

    // The component of a target; null once it is freed or while it is being freed.
    static TComponent* Whole(const std::shared_ptr<TTarget>& target);

private:
    std::shared_ptr<TTarget> TargetOf(TComponent* component);
    // Drops the records whose component or value is gone.
    void Prune();
    void Dropped();

    std::vector<TEdit> FUndo, FRedo;
    std::vector<TChange> FChanges;
    std::unordered_map<const TComponent*, std::weak_ptr<TTarget>> FTargets;
    // Targets of dropped records, kept while a component's end is being heard of.
    std::vector<std::shared_ptr<TTarget>> FDropped;
    bool FNotifying = false;
    // A component of the records has ended since the last pass over them.
    bool FDirty = false;
    std::function<void()> FChanged;
    uint64_t FNextId = 1;
};

} // namespace oi
