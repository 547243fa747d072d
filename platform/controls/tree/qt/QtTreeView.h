#pragma once
// Private to the controls layer: the model that shows a tree's nodes to Qt, and the view.
#include "platform/controls/qt/QtControls.h"

#include <QAbstractItemModel>
#include <QTreeView>

namespace oi {

class TTreeNode;
class TTreeNodes;
class TTreeView;
class TEventBridge;

// Reads the nodes themselves: an index's internal pointer is its node. The nodes tell it of
// every insertion and removal as it happens.
struct TTreeModel : QAbstractItemModel {
    explicit TTreeModel(TTreeNodes* nodes) : Nodes(nodes) {}

    static TTreeNode* NodeOf(const QModelIndex& index) { return static_cast<TTreeNode*>(index.internalPointer()); }
    QModelIndex IndexOf(const TTreeNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex&) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Row changes, for the nodes.
    void BeginInsert(TTreeNode* parent, int row) { beginInsertRows(IndexOf(parent), row, row); }
    void EndInsert() { endInsertRows(); }
    void BeginRemove(TTreeNode* parent, int row) { beginRemoveRows(IndexOf(parent), row, row); }
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void TextChanged(TTreeNode* node)
    {
        QModelIndex at = IndexOf(node);
        emit dataChanged(at, at);
    }

    TTreeNodes* Nodes;
};

// The tree's widget: asks the control before the user selects or edits, and draws the lines
// and buttons the control's settings ask for.
class QtTreeWidget : public QTreeView {
public:
    // The control while it lives; null once it is being freed.
    TTreeView* Control() const;
    TEventBridge* Bridge = nullptr;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

template <>
struct TQtSide<TTreeView> {
    using Widget = QtTreeWidget;
};

} // namespace oi
