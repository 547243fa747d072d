#pragma once
// TTreeView: a tree of nodes with texts and untyped data, selection, expansion and in-place
// editing of labels. TTreeNodes holds the nodes; the widget shows them through a model that
// reads the nodes themselves, so every change reaches the view as one small update.
#include "platform/controls/Controls.h"

#include <memory>
#include <string>
#include <vector>

namespace oi {

class TTreeNodes;
class TTreeView;

class TTreeNode : public TPersistent {
    OI_DECLARE_CLASS(TTreeNode, TPersistent)
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent, const std::string& text, void* data);
    ~TTreeNode() override;

    TTreeNodes* Owner() const { return FOwner; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    // Whatever the program attaches; the tree never reads or frees it.
    void* Data() const { return FData; }
    void SetData(void* data) { FData = data; }
    // Null for a root node.
    TTreeNode* Parent() const { return FParent; }
    // Number of direct children.
    int32_t Count() const { return static_cast<int32_t>(FChildren.size()); }
    // Direct child by index; raises EListError outside 0..Count-1.
    TTreeNode* Item(int32_t index) const;
    bool HasChildren() const { return !FChildren.empty(); }
    // 0 for a root node, one more for each parent above.
    int32_t Level() const;
    // Position among its siblings.
    int32_t Index() const { return FIndex; }
    // Shows its children; a node without children never counts as expanded.
    bool Expanded() const { return FExpanded && HasChildren(); }
    void SetExpanded(bool value);
    // Expands this node, and with `recursive` every node below it.
    void Expand(bool recursive);
    void Collapse(bool recursive);
    TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front().get(); }
    TTreeNode* GetNextSibling() const;
    // The next node in depth-first order (first child, else next sibling, else a parent's
    // next sibling); null after the last.
    TTreeNode* GetNext() const;
    // True when this node is `node` or one of its ancestors.
    bool IsAncestorOf(const TTreeNode* node) const;
    // Removes the node with its children from the tree and frees it.
    void Delete();

private:
    TTreeNodes* FOwner;
    TTreeNode* FParent;
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
    std::string FText;
    void* FData;
    int32_t FIndex = 0;
    bool FExpanded = false;

    friend class TTreeNodes;
    friend class TTreeView;
};

struct TTreeModel;

// The nodes of one tree view. Item(i) counts every node in depth-first order.
class TTreeNodes : public TPersistent {
    OI_DECLARE_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TTreeView* owner);
    ~TTreeNodes() override;

    TTreeView* Owner() const { return FOwner; }
    // Number of all nodes, at every level.
    int32_t Count() const { return FCount; }
    // Node by depth-first position; raises EListError outside 0..Count-1.
    TTreeNode* Item(int32_t index) const;
    TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front().get(); }
    int32_t RootCount() const { return static_cast<int32_t>(FRoots.size()); }

    // Appends a node as the last sibling of `sibling` (none: as the last root).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, nullptr); }
    TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
    // Appends a node as the last child of `parent` (none: as the last root).
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    // Removes and frees `node` with its children. A selection inside it is cleared first.
    void Delete(TTreeNode* node);
    // Removes every node; the selection is cleared before any node is freed.
    void Clear();
    // Copies the texts, data and shape of another node list.
    void Assign(const TPersistent* source) override;
    // Form files: "Data" holds the texts and levels of the nodes.
    void DefineProperties(TFiler& filer) override;

    // The model the widget reads; for the controls layer.
    TTreeModel* Model() const { return FModel.get(); }

private:
    friend class TTreeNode;
    friend class TTreeView;
    friend struct TTreeModel;
    std::vector<std::unique_ptr<TTreeNode>>& SiblingsOf(TTreeNode* parent) { return parent ? parent->FChildren : FRoots; }
    TTreeNode* Insert(TTreeNode* parent, const std::string& text, void* data);
    // True when `node` is one of this list's nodes; compares addresses only.
    bool Contains(const TTreeNode* node) const;
    std::string SaveNodes() const;
    void LoadNodes(const std::string& bytes);

    TTreeView* FOwner;
    std::vector<std::unique_ptr<TTreeNode>> FRoots;
    std::unique_ptr<TTreeModel> FModel;
    int32_t FCount = 0;
    // Depth-first order, rebuilt on first use after a change of shape.
    mutable std::vector<TTreeNode*> FFlat;
    mutable bool FFlatValid = true;
    // Counts removals, so that code after a handler can tell whether a node may be gone.
    uint64_t FRemovals = 0;
};

enum TSortType { stNone, stData, stText, stBoth };
OI_DECLARE_ENUM(TSortType, stNone, stData, stText, stBoth)

OI_DECLARE_EVENT(TTVChangedEvent, void, (TObject* Sender, TTreeNode* Node))
OI_DECLARE_EVENT(TTVChangingEvent, void, (TObject* Sender, TTreeNode* Node, bool& AllowChange))
OI_DECLARE_EVENT(TTVEditingEvent, void, (TObject* Sender, TTreeNode* Node, bool& AllowEdit))
OI_DECLARE_EVENT(TTVEditedEvent, void, (TObject* Sender, TTreeNode* Node, std::string& S))

class TTreeView : public TWinControl {
    OI_DECLARE_CLASS(TTreeView, TWinControl)
public:
    explicit TTreeView(TComponent* owner);
    // Clears the selection and the view before the nodes go; no event is raised.
    ~TTreeView() override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* items) { FItems->Assign(items); }
    // The selected node, or null. Setting it selects the node (null: none) and raises OnChange.
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    // Expands or collapses every node at every level.
    void FullExpand();
    void FullCollapse();

    // The selection is not shown while the tree has no focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    // Pixels by which each level is indented.
    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t value);
    // Dotted lines joining nodes to their parents and siblings.
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value);
    // Plus and minus buttons beside nodes that have children.
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    // Lines and buttons for root nodes too.
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value);
    // Off: a node's label is edited in place by F2 or a second click on the selected node.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // Stored; nodes stay in the order they were added.
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType value) { FSortType = value; }

    // The selected node changed (Node: the new one, or null).
    TTVChangedEvent OnChange;
    // The user is about to select Node; AllowChange false keeps the current selection.
    TTVChangingEvent OnChanging;
    // The user is about to edit Node's label; AllowEdit false refuses.
    TTVEditingEvent OnEditing;
    // The user finished editing Node's label; S is the new text, which the handler may change.
    TTVEditedEvent OnEdited;

    // Called by the widget and the nodes.
    void SelectionChanged();
    bool CanChange(TTreeNode* node);
    bool CanEdit(TTreeNode* node);
    void Edited(TTreeNode* node, const std::string& text);

protected:
    void ColorChanged() override;

private:
    friend class TTreeNodes;
    void ApplyDecoration();
    // Clears the selection in the widget without raising OnChange.
    void DropSelectionQuietly();
    // Raises OnChange through the guarded dispatch.
    void NotifySelectionChanged();

    std::unique_ptr<TTreeNodes> FItems;
    int FSelectionLock = 0;
    bool FHideSelection = true;
    int32_t FIndent = 19;
    bool FShowLines = true;
    bool FShowButtons = true;
    bool FShowRoot = true;
    bool FReadOnly = false;
    TSortType FSortType = stNone;
};

} // namespace oi
