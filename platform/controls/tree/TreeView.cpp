// The tree view. Sections: nodes; node list; node list's form data; item model; Qt view; tree view:
// publishing, creation and freeing; selection and editing; expanding and look.
#include "platform/controls/tree/TreeView.h"

#include "platform/classes/Filer.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/tree/qt/QtTreeView.h"
#include "platform/typinfo/Publish.h"

#include <QPainter>

namespace oi {

// ---- Nodes --------------------------------------------------------------------------------------

OI_PUBLISH(TTreeNode, cls)
{
    (void)cls;
}

// Only records the links. Insert gives the node its index and places it in its parent's list,
// which then owns it.
TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, const std::string& text, void* data)
    : FOwner(owner), FParent(parent), FText(text), FData(data)
{
}

TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const std::string& text)
{
    FText = text;
    FOwner->Model()->TextChanged(this);
}

TTreeNode* TTreeNode::Item(int32_t index) const
{
    // An index outside 0 to Count() - 1 is reported instead of reading past the children.
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FChildren[static_cast<size_t>(index)].get();
}

int32_t TTreeNode::Level() const
{
    // Counts the parents: a root has level 0 and its grandchild level 2.
    int32_t level = 0;
    for (TTreeNode* p = FParent; p; p = p->FParent)
        ++level;
    return level;
}

void TTreeNode::SetExpanded(bool value)
{
    // The flag is kept even when there is no tree view to tell. With one, Qt's expanded or
    // collapsed signal may come back and write the same value again.
    FExpanded = value;
    if (TTreeView* tree = FOwner->Owner())
        QtWidgetOf(tree)->setExpanded(FOwner->Model()->IndexOf(this), value);
}

void TTreeNode::Expand(bool recursive)
{
    if (!recursive) {
        SetExpanded(true);
        return;
    }
    // A node's descendants directly follow it in GetNext order, so the walk can stop at the first
    // node outside the branch.
    for (TTreeNode* n = this; n && (n == this || IsAncestorOf(n)); n = n->GetNext())
        n->FExpanded = true;
    // One call opens the whole branch in the view, instead of one call per node.
    if (TTreeView* tree = FOwner->Owner())
        QtWidgetOf(tree)->expandRecursively(FOwner->Model()->IndexOf(this));
}

void TTreeNode::Collapse(bool recursive)
{
    // Open descendants are closed first, so that opening this node again later shows its children
    // closed. Nodes already closed are skipped to spare the view.
    if (recursive)
        for (TTreeNode* n = GetFirstChild(); n && IsAncestorOf(n); n = n->GetNext())
            if (n->FExpanded)
                n->SetExpanded(false);
    SetExpanded(false);
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    // Roots have no parent node, so their siblings are in the node list's FRoots. The lookup
    // trusts FIndex to equal the position in that vector, which Insert and Delete maintain.
    const auto& siblings = FParent ? FParent->FChildren : FOwner->FRoots;
    size_t next = static_cast<size_t>(FIndex) + 1;
    return next < siblings.size() ? siblings[next].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const
{
    // Depth-first order: the first child, or else the next sibling of the nearest node on the way
    // up that has one. If A has children B and D, and B has child C, the walk is A, B, C, D; from
    // C it climbs to B to find D.
    if (!FChildren.empty())
        return FChildren.front().get();
    for (const TTreeNode* n = this; n; n = n->FParent)
        if (TTreeNode* sibling = n->GetNextSibling())
            return sibling;
    return nullptr;
}

bool TTreeNode::IsAncestorOf(const TTreeNode* node) const
{
    // The search starts at the node itself, so a node counts as its own ancestor; Delete relies on
    // this when the selected node is the one removed. Null gives false.
    for (; node; node = node->FParent)
        if (node == this)
            return true;
    return false;
}

// The node is destroyed during this call, so nothing may use it afterwards.
void TTreeNode::Delete() { FOwner->Delete(this); }

// ---- Node list ----------------------------------------------------------------------------------

OI_PUBLISH(TTreeNodes, cls)
{
    (void)cls;
}

TTreeNodes::TTreeNodes(TTreeView* owner) : FOwner(owner), FModel(std::make_unique<TTreeModel>(this)) {}

TTreeNodes::~TTreeNodes()
{
    // A view still delivering an event may hold indexes of this model: it is emptied before
    // the nodes go, and lives on until Qt is back in its loop.
    FModel->BeginReset();
    // With Nodes null, the model's index, parent, rowCount, data, flags and setData answer with
    // nothing, so a late call from the view reaches no freed node.
    FModel->Nodes = nullptr;
    // The nodes live on in this local until the function ends, after the view has taken in the
    // reset.
    std::vector<std::unique_ptr<TTreeNode>> roots = std::move(FRoots);
    FModel->EndReset();
    if (TEventBridge::AnyBusy())
        FModel.release()->deleteLater();
}

TTreeNode* TTreeNodes::Item(int32_t index) const
{
    if (index < 0 || index >= FCount)
        RaiseListIndexError(index);
    // The flat list is rebuilt at the first access after a change that spoiled it, so a loop over
    // all indexes walks the tree once and not once per index. Its pointers are borrowed from the
    // tree.
    if (!FFlatValid) {
        FFlat.clear();
        FFlat.reserve(static_cast<size_t>(FCount));
        for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
            FFlat.push_back(n);
        FFlatValid = true;
    }
    return FFlat[static_cast<size_t>(index)];
}

bool TTreeNodes::Contains(const TTreeNode* node) const
{
    // Compares addresses and never looks inside node, so it may be asked about a node that has
    // already been freed. Edited depends on that.
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        if (n == node)
            return true;
    return false;
}

TTreeNode* TTreeNodes::Insert(TTreeNode* parent, const std::string& text, void* data)
{
    auto& siblings = SiblingsOf(parent);
    // New nodes go to the end of their siblings, so no other index has to change.
    int row = static_cast<int>(siblings.size());
    auto node = std::make_unique<TTreeNode>(this, parent, text, data);
    node->FIndex = row;
    TTreeNode* added = node.get();
    // The depth-first list stays valid when the node lands at its end, as when a tree is
    // built from top to bottom.
    bool last = true;
    // The node lands last only if neither its parent nor any node above has a later sibling. With
    // roots A and B, a child added to B keeps the flat list valid; one added to A does not,
    // because B comes after it.
    for (TTreeNode* p = parent; p && last; p = p->FParent)
        last = p->GetNextSibling() == nullptr;
    // Qt must hear of new rows before the list changes and again when it has changed, so
    // everything that alters the tree stays between the two calls.
    FModel->BeginInsert(parent, row);
    siblings.push_back(std::move(node));
    ++FCount;
    if (FFlatValid && last)
        FFlat.push_back(added);
    else
        FFlatValid = false;
    FModel->EndInsert();
    return added;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data)
{
    // The sibling only chooses the level: the node goes to the end of that level, not next to the
    // sibling. Null adds a root.
    return Insert(sibling ? sibling->FParent : nullptr, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data)
{
    return Insert(parent, text, data);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    // Null and nodes of another list are ignored.
    if (!node || node->FOwner != this)
        return;
    TTreeView* tree = FOwner;
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    // The selection goes too when it lies anywhere inside the removed branch. It is cleared while
    // the nodes still exist, and OnChange waits until the removal is complete.
    bool selectionGoes = selected && node->IsAncestorOf(selected);
    if (selectionGoes)
        tree->DropSelectionQuietly();
    auto& siblings = SiblingsOf(node->FParent);
    int row = node->FIndex;
    FModel->BeginRemove(node->FParent, row);
    // Taking ownership into a local keeps the branch alive until the function returns, after the
    // handler has run.
    std::unique_ptr<TTreeNode> removed = std::move(siblings[static_cast<size_t>(row)]);
    siblings.erase(siblings.begin() + row);
    // Later siblings move up by one: removing row 1 of four turns rows 2 and 3 into 1 and 2.
    for (size_t i = static_cast<size_t>(row); i < siblings.size(); ++i)
        siblings[i]->FIndex = static_cast<int32_t>(i);
    int32_t gone = 0;
    // The removed node still knows its parent and index, so GetNext can step from its last
    // descendant back into the tree; IsAncestorOf ends the count there. A node with two leaf
    // children gives 3.
    for (TTreeNode* n = removed.get(); n && (n == removed.get() || removed->IsAncestorOf(n)); n = n->GetNext())
        ++gone;
    FCount -= gone;
    FFlatValid = false;
    // Tells Edited that a node it holds may be gone.
    ++FRemovals;
    FModel->EndRemove();
    // The handler sees the tree without the node; the node itself goes after it.
    if (selectionGoes)
        tree->NotifySelectionChanged();
}

void TTreeNodes::Clear()
{
    TTreeView* tree = FOwner;
    bool selectionGoes = tree && tree->Selected();
    if (selectionGoes)
        tree->DropSelectionQuietly();
    FModel->BeginReset();
    // As in Delete, the old nodes outlive the reset and the handler.
    std::vector<std::unique_ptr<TTreeNode>> roots = std::move(FRoots);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    FRoots.clear();
    FCount = 0;
    FFlat.clear();
    // An empty list is correct for an empty tree, and Insert can then extend it while a new tree
    // is built from top to bottom.
    FFlatValid = true;
    ++FRemovals;
    FModel->EndReset();
    if (selectionGoes)
        tree->NotifySelectionChanged();
}

void TTreeNodes::Assign(const TPersistent* source)
{
    auto other = dynamic_cast<const TTreeNodes*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Clearing first would destroy the very nodes to be copied.
    if (other == this)
        return;
    Clear();
    // A lambda cannot name itself, so it is passed in as self for the recursion. Parents are
    // inserted before their children and siblings in order, so the copy has the same shape.
    auto copy = [this](auto& self, const TTreeNode* from, TTreeNode* parent) -> void {
        // The data pointer is copied as it is: both nodes then refer to the same object.
        TTreeNode* to = Insert(parent, from->FText, from->FData);
        for (const auto& child : from->FChildren)
            self(self, child.get(), to);
    };
    for (const auto& root : other->FRoots)
        copy(copy, root.get(), nullptr);
}

// ---- Node list's form data ----------------------------------------------------------------------

// Form data: for each node in depth-first order its level (2 bytes), the length of its
// text (4 bytes), both little-endian, and the text.
std::string TTreeNodes::SaveNodes() const
{
    std::string bytes;
    // Writes the lowest byte first. A node "ab" at level 1 becomes 01 00, 02 00 00 00, 61 62. Data
    // pointers and the open state are not written.
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) {
        put(static_cast<uint32_t>(n->Level()), 2);
        put(static_cast<uint32_t>(n->FText.size()), 4);
        bytes += n->FText;
    }
    return bytes;
}

void TTreeNodes::LoadNodes(const std::string& bytes)
{
    // The old nodes go before anything is checked, so data that turns out malformed leaves only
    // the nodes read up to that point.
    Clear();
    size_t at = 0;
    auto get = [&](int size) {
        // at never passes the end, so the subtraction cannot wrap, whereas adding a large length
        // to at might.
        if (bytes.size() - at < static_cast<size_t>(size))
            throw EReadError("The tree node data is cut short");
        uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at++])) << (8 * i);
        return value;
    };
    // Entry i is the latest node read at level i, so the path leads from a root to the last node.
    std::vector<TTreeNode*> path;
    while (at < bytes.size()) {
        size_t level = get(2);
        size_t length = get(4);
        // A level equal to the path's length makes a child of the last node; anything deeper has
        // no parent. The first node must therefore have level 0.
        if (level > path.size())
            throw EReadError("The tree node data skips a level");
        // Checked beforehand because substr would quietly return a shorter text.
        if (bytes.size() - at < length)
            throw EReadError("The tree node data is cut short");
        // Cuts the path back so that its last entry is the new node's parent. For levels 0, 1, 2,
        // 1 the fourth node shortens the path from 3 entries to 1 and becomes a child of the root.
        path.resize(level);
        path.push_back(Insert(level ? path.back() : nullptr, bytes.substr(at, length), nullptr));
        at += length;
    }
}

void TTreeNodes::DefineProperties(TFiler& filer)
{
    TPersistent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "Data", [this](const std::string& bytes) { LoadNodes(bytes); }, [this] { return SaveNodes(); }, FCount > 0);
}

// ---- Item model: the nodes as Qt's view reads them ----------------------------------------------

QModelIndex TTreeModel::IndexOf(const TTreeNode* node) const
{
    // The index carries the node as its internal pointer. Null becomes the invalid index, Qt's
    // name for the invisible root, so parent() gives the right answer for top-level nodes.
    return node ? createIndex(node->Index(), 0, const_cast<TTreeNode*>(node)) : QModelIndex();
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!Nodes || column != 0 || row < 0)
        return {};
    if (parent.isValid()) {
        TTreeNode* node = NodeOf(parent);
        // A row past the end yields an invalid index; the check comes first because Item would
        // report an error.
        return row < node->Count() ? createIndex(row, 0, node->Item(row)) : QModelIndex();
    }
    return row < Nodes->RootCount() ? createIndex(row, 0, Nodes->FRoots[static_cast<size_t>(row)].get()) : QModelIndex();
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const
{
    if (!Nodes || !child.isValid())
        return {};
    return IndexOf(NodeOf(child)->Parent());
}

int TTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (!Nodes || parent.column() > 0)
        return 0;
    return parent.isValid() ? NodeOf(parent)->Count() : Nodes->RootCount();
}

QVariant TTreeModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same text, so an editor opens with what the row shows.
    if (!Nodes || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return ToQString(NodeOf(index)->Text());
}

Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const
{
    if (!Nodes || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Read-only is enforced here as well as through the edit triggers, since QtTreeWidget::edit
    // checks this flag before it opens an editor.
    if (Nodes->Owner() && !Nodes->Owner()->ReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!Nodes || !index.isValid() || role != Qt::EditRole || !Nodes->Owner())
        return false;
    TTreeNode* node = NodeOf(index);
    std::string text = FromQString(value.toString());
    // The typed text is not stored here: Edited lets OnEdited change it first and then sets it.
    // The handler may delete the node, so it is not used after this call.
    Nodes->Owner()->Private()->Bridge->Dispatch([&](TControl& c) { static_cast<TTreeView&>(c).Edited(node, text); });
    return true;
}

// ---- Qt view: edits and selection the tree view allows; branch lines ----------------------------

TTreeView* QtTreeWidget::Control() const
{
    TControl* control = Bridge ? Bridge->Control() : nullptr;
    // A control being destroyed counts as gone, so callers get null and never run its handlers.
    if (!control || control->ComponentState().Contains(csDestroying))
        return nullptr;
    return static_cast<TTreeView*>(control);
}

bool QtTreeWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A second click only schedules the edit, which comes back here as AllEditTriggers.
    bool opens = state() != EditingState && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) &&
                 trigger != SelectedClicked && (trigger == AllEditTriggers || (trigger & editTriggers()));
    if (opens) {
        TTreeView* tree = Control();
        // OnEditing is asked only when an editor is about to open. If its handler frees the tree,
        // CanEdit gives false and this returns without touching the view.
        if (!tree || !tree->CanEdit(TTreeModel::NodeOf(index)))
            return false;
    }
    return QTreeView::edit(index, trigger, event);
}

QItemSelectionModel::SelectionFlags QtTreeWidget::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags flags = QTreeView::selectionCommand(index, event);
    TTreeView* tree = Control();
    // Only the user's choices are asked about; code sets the selection without an event.
    if (!tree || !event || !index.isValid() || !(flags & QItemSelectionModel::Select))
        return flags;
    TTreeNode* node = TTreeModel::NodeOf(index);
    // Choosing the selected node again is no change, so OnChanging is not asked.
    if (node == tree->Selected())
        return flags;
    // NoUpdate leaves the old selection in place when the handler refuses.
    return tree->CanChange(node) ? flags : QItemSelectionModel::NoUpdate;
}

void QtTreeWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    TTreeView* tree = Control();
    TTreeNode* node = TTreeModel::NodeOf(index);
    if (!tree || !node)
        return;
    // One column per level, plus one for the roots if ShowRoot is on. A root without that column
    // has nothing to draw.
    int columns = node->Level() + (tree->ShowRoot() ? 1 : 0);
    if (columns == 0)
        return;
    int indent = indentation();
    // Measured back from the right edge, where the text begins. With rect.right() at 37, two
    // columns and an indent of 19, left is 0, the column centres are 9 and 28, and x is 28.
    int left = rect.right() + 1 - columns * indent;
    int midY = (rect.top() + rect.bottom()) / 2;
    auto columnX = [&](int column) { return left + column * indent + indent / 2; };
    int x = columnX(columns - 1);
    painter->save();
    if (tree->ShowLines()) {
        painter->setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DotLine));
        painter->drawLine(x, midY, left + columns * indent - 2, midY);
        // The very first root has nothing above it; other nodes get a line up to their parent or
        // previous sibling.
        if (node->Parent() || node->Index() > 0)
            painter->drawLine(x, rect.top(), x, midY);
        if (node->GetNextSibling())
            painter->drawLine(x, midY, x, rect.bottom());
        // The node's own column is columns - 1, so its parent's is one less. A full-height line
        // passes through where that ancestor has a later sibling. With ShowRoot off the roots have
        // no column, and the walk ends at -1 before reaching them.
        int column = columns - 2;
        for (TTreeNode* a = node->Parent(); a && column >= 0; a = a->Parent(), --column)
            if (a->GetNextSibling())
                painter->drawLine(columnX(column), rect.top(), columnX(column), rect.bottom());
    }
    if (tree->ShowButtons() && node->HasChildren()) {
        // Drawn after the lines, so the filled box covers their crossing.
        QRect box(x - 4, midY - 4, 8, 8);
        painter->setPen(palette().color(QPalette::Dark));
        painter->setBrush(palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(x - 2, midY, x + 2, midY);
        // The horizontal stroke alone is a minus; a closed node gets the vertical one too, making
        // a plus.
        if (!isExpanded(index))
            painter->drawLine(x, midY - 2, x, midY + 2);
    }
    painter->restore();
}

// ---- Tree view: publishing, creation and freeing ------------------------------------------------

OI_PUBLISH(TTreeView, cls)
{
    cls.Publish({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection, true)
       .Property("Indent", &TTreeView::Indent, &TTreeView::SetIndent)
       .Property("Items", &TTreeView::Items, &TTreeView::SetItems)
       .Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly, false)
       .Property("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons, true)
       .Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines, true)
       .Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot, true)
       .Property("SortType", &TTreeView::SortType, &TTreeView::SetSortType, stNone)
       .Event("OnChange", &TTreeView::OnChange)
       .Event("OnChanging", &TTreeView::OnChanging)
       .Event("OnEdited", &TTreeView::OnEdited)
       .Event("OnEditing", &TTreeView::OnEditing)
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp"});
}

TTreeView::TTreeView(TComponent* owner)
    : TWinControl(owner, MakePrivate<TTreeView>()), FItems(std::make_unique<TTreeNodes>(this))
{
    QtTreeWidget* view = QtWidgetOf(this);
    auto bridge = FPrivate->Bridge;
    view->Bridge = bridge;
    view->setHeaderHidden(true);
    // Qt then measures one row and uses its height for all of them, which keeps large trees quick.
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // setModel also gives the view a new selection model, so the selectionChanged connection below
    // must come after it.
    view->setModel(FItems->Model());
    FPrivate->ClickOnRelease = true;
    // In a Qt scroll area the mouse events arrive at the viewport, not at the view itself.
    bridge->WatchMouseOf(view->viewport());
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    ApplyDecoration();
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, bridge, [bridge] {
        bridge->Dispatch([](TControl& c) { static_cast<TTreeView&>(c).SelectionChanged(); });
    });
    // The user opened or closed a node with its button or the keyboard.
    auto follow = [bridge](bool expanded) {
        return [bridge, expanded](const QModelIndex& index) {
            // Writes the flag directly, because SetExpanded would call back into the view that has
            // just sent the signal.
            if (TTreeNode* node = TTreeModel::NodeOf(index); node && bridge->Control())
                node->FExpanded = expanded;
        };
    };
    QObject::connect(view, &QTreeView::expanded, bridge, follow(true));
    QObject::connect(view, &QTreeView::collapsed, bridge, follow(false));
}

TTreeView::~TTreeView()
{
    Destroying();
    // FItems is destroyed after this body, so the view lets go of its model first.
    QtWidgetOf(this)->setModel(nullptr);
}

// ---- Tree view: selection and editing -----------------------------------------------------------

TTreeNode* TTreeView::Selected() const
{
    QItemSelectionModel* selection = QtWidgetOf(this)->selectionModel();
    // After setModel(nullptr) the view no longer works on this list's model, and its indexes must
    // not be read as nodes.
    if (!selection || selection->model() != FItems->Model())
        return nullptr;
    QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? nullptr : TTreeModel::NodeOf(selected.front());
}

void TTreeView::SetSelected(TTreeNode* node)
{
    // Indexes made for another tree's nodes would mean nothing to this view. Null is allowed and
    // clears the selection.
    if (node && node->Owner() != FItems.get())
        throw EInvalidOperation("The node belongs to another tree");
    QtTreeWidget* view = QtWidgetOf(this);
    if (!node) {
        view->selectionModel()->clear();
        return;
    }
    QModelIndex at = FItems->Model()->IndexOf(node);
    // Also selects the row. No event comes with it, so OnChanging is not asked, but OnChange still
    // follows from the selection model's signal.
    view->setCurrentIndex(at);
    view->scrollTo(at);
}

void TTreeView::DropSelectionQuietly()
{
    // While the count is above zero SelectionChanged stays silent. Delete and Clear report the
    // change themselves with NotifySelectionChanged once the nodes are out.
    ++FSelectionLock;
    QtWidgetOf(this)->selectionModel()->clear();
    --FSelectionLock;
}

void TTreeView::NotifySelectionChanged()
{
    FPrivate->Bridge->Dispatch([](TControl& c) { static_cast<TTreeView&>(c).SelectionChanged(); });
}

void TTreeView::SelectionChanged()
{
    if (FSelectionLock == 0)
        OnChange(this, Selected());
}

bool TTreeView::CanChange(TTreeNode* node)
{
    // Without a handler the answer stays true.
    bool allow = true;
    TWeakLink<TTreeView> alive(this);
    FPrivate->Bridge->Dispatch([&](TControl&) { OnChanging(this, node, allow); });
    // The handler may free the tree; the weak link notices, and the caller is then told no.
    return alive && allow;
}

bool TTreeView::CanEdit(TTreeNode* node)
{
    bool allow = true;
    TWeakLink<TTreeView> alive(this);
    FPrivate->Bridge->Dispatch([&](TControl&) { OnEditing(this, node, allow); });
    return alive && allow;
}

void TTreeView::Edited(TTreeNode* node, const std::string& text)
{
    // A copy the handler may alter; what it leaves becomes the node's text.
    std::string s = text;
    TWeakLink<TTreeView> alive(this);
    uint64_t removals = FItems->FRemovals;
    OnEdited(this, node, s);
    // The link is tested first, as FItems is gone with a freed tree. The walk through Contains is
    // needed only if something was removed meanwhile: a count still at 4 proves the node is there,
    // a count of 5 does not.
    if (!alive || (FItems->FRemovals != removals && !FItems->Contains(node)))
        return;
    node->SetText(s);
}

// ---- Tree view: expanding and look --------------------------------------------------------------

void TTreeView::FullExpand()
{
    // Only nodes with children are marked open; the view then expands in a single call.
    for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNext())
        n->FExpanded = n->HasChildren();
    QtWidgetOf(this)->expandAll();
}

void TTreeView::FullCollapse()
{
    for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNext())
        n->FExpanded = false;
    QtWidgetOf(this)->collapseAll();
}

void TTreeView::SetHideSelection(bool value)
{
    FHideSelection = value;
    ApplyDecoration();
}

void TTreeView::SetIndent(int32_t value)
{
    // A negative indent becomes 0.
    FIndent = std::max(value, 0);
    ApplyDecoration();
}

void TTreeView::SetShowLines(bool value)
{
    FShowLines = value;
    ApplyDecoration();
}

void TTreeView::SetShowButtons(bool value)
{
    FShowButtons = value;
    ApplyDecoration();
}

void TTreeView::SetShowRoot(bool value)
{
    FShowRoot = value;
    ApplyDecoration();
}

void TTreeView::SetReadOnly(bool value)
{
    FReadOnly = value;
    ApplyDecoration();
}

// A hidden selection takes the background colour.
void TTreeView::ColorChanged()
{
    TWinControl::ColorChanged();
    ApplyDecoration();
}

void TTreeView::ApplyDecoration()
{
    // Sets everything afresh from the fields, so the setters can run in any order. ShowLines and
    // ShowButtons have no Qt setting here: drawBranches reads them during the repaint requested at
    // the end.
    QtTreeWidget* view = QtWidgetOf(this);
    view->setIndentation(FIndent);
    view->setRootIsDecorated(FShowRoot);
    view->setEditTriggers(FReadOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    QPalette palette = view->palette();
    // Giving the inactive highlight the background colour makes the selection invisible; otherwise
    // it shows in the button-face colour.
    QColor inactive = FHideSelection ? palette.color(QPalette::Active, QPalette::Base) : ToQColor(clBtnFace);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
    // The text keeps its normal colour, which stays readable on either of those backgrounds.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    view->setPalette(palette);
    view->viewport()->update();
}

} // namespace oi
