/*
 * Builds a status bar, a header and a page control on Qt widgets. The control's own list of
 * panels, sections or pages is what counts, and the Qt side is repainted or refilled from it after
 * a change. The header and the page control also listen to their widget: its signals pass through
 * the bridge to methods that update the section or the active page and raise the events. FSyncing
 * is set while code refills the widget, so that the signals this causes are not taken for user
 * actions.
 */
#include "platform/controls/extras/ComCtrls.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTabBar>

namespace oi {

OI_PUBLISH(TStatusPanel, cls)
{
    cls.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
       .Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

void TStatusPanel::SetText(const std::string& text)
{
    FText = text;
    Changed(false);
}

void TStatusPanel::SetWidth(int32_t width)
{
    FWidth = std::max(width, 0);
    Changed(false);
}

OI_PUBLISH(TStatusPanels, cls)
{
    (void)cls;
}

// The bar owns this collection through a unique_ptr and so outlives the plain pointer kept here.
TStatusPanels::TStatusPanels(TStatusBar* bar) : TCollection(TStatusPanel::StaticClass(), bar), FBar(bar) {}

void TStatusPanels::Update(TCollectionItem*) { FBar->Private()->Widget->update(); }

OI_PUBLISH(TStatusBar, cls)
{
    cls.Publish("Align", alBottom)
       .Publish({"Color", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentFont", "ParentShowHint",
                 "PopupMenu", "ShowHint", "Visible"})
       .Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels)
       .Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
       .Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
       .Publish({"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), FPanels(std::make_unique<TStatusPanels>(this))
{
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
    SetColor(clBtnFace);
    FPrivate->ClickOnRelease = true;
    FPrivate->Paint = [this](QPainter& painter) {
        QWidget* widget = FPrivate->Widget;
        painter.setFont(ToQFont(*Font()));
        painter.setPen(ToQColor(Font()->Color()));
        // Draws a sunken edge, dark at the top and left and light at the bottom and right. The
        // restore brings back the font's colour for the text.
        auto panel = [&](QRect r, const std::string& text) {
            painter.save();
            painter.setPen(ToQColor(clBtnShadow));
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(ToQColor(clBtnHighlight));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            painter.restore();
            painter.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter, ToQString(text));
        };
        QRect all = widget->rect().adjusted(0, 2, -1, -1);
        if (FSimplePanel) {
            panel(all, FSimpleText);
            return;
        }
        int left = 0;
        for (int i = 0; i < FPanels->Count(); ++i) {
            TStatusPanel* p = FPanels->Items(i);
            // The last panel takes the space that is left: with 199 to fill and panels of 50, 80
            // and 30, it starts at 130 and gets 69. If less than its own width is left, it keeps
            // that width and runs past the edge. Panels are drawn 2 narrower than their share,
            // which leaves the gap between them.
            int width = i == FPanels->Count() - 1 ? std::max(all.width() - left, p->Width()) : p->Width();
            panel(QRect(left, all.top(), width - 2, all.height()), p->Text());
            left += width;
        }
    };
}

void TStatusBar::SetSimplePanel(bool value)
{
    FSimplePanel = value;
    FPrivate->Widget->update();
}

void TStatusBar::SetSimpleText(const std::string& text)
{
    FSimpleText = text;
    FPrivate->Widget->update();
}

OI_PUBLISH(THeaderSection, cls)
{
    cls.Property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth, 10000)
       .Property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth, 0)
       .Property("Text", &THeaderSection::Text, &THeaderSection::SetText)
       .Property("Width", &THeaderSection::Width, &THeaderSection::SetWidth);
}

void THeaderSection::SetText(const std::string& text)
{
    FText = text;
    Changed(false);
}

void THeaderSection::SetWidth(int32_t width)
{
    // std::clamp needs its lower limit not to exceed the upper one, hence the inner max. When the
    // limits cross, the minimum wins: with a minimum of 50 and a maximum of 30 the width is 50.
    FWidth = std::clamp(width, FMinWidth, std::max(FMinWidth, FMaxWidth));
    Changed(false);
}

void THeaderSection::SetMinWidth(int32_t value)
{
    FMinWidth = std::max(value, 0);
    // Fits the present width to the new limit: 30 becomes 50 when the minimum rises to 50.
    SetWidth(FWidth);
}

void THeaderSection::SetMaxWidth(int32_t value)
{
    FMaxWidth = std::max(value, 0);
    SetWidth(FWidth);
}

int32_t THeaderSection::Left() const
{
    int32_t left = 0;
    // Adds up the sections before this one: after widths of 50 and 80, the third starts at 130.
    for (int i = 0; i < Index(); ++i)
        left += static_cast<THeaderSection*>(Collection()->Items(i))->Width();
    return left;
}

OI_PUBLISH(THeaderSections, cls)
{
    (void)cls;
}

THeaderSections::THeaderSections(THeaderControl* header) : TCollection(THeaderSection::StaticClass(), header), FHeader(header) {}

void THeaderSections::Update(TCollectionItem*) { FHeader->SectionsChanged(); }

// Names the Qt class behind the control, which QtWidgetOf returns. The specialization has to stand
// before the first code that uses it.
template <>
struct TQtSide<THeaderControl> {
    using Widget = QHeaderView;
};

OI_PUBLISH(THeaderControl, cls)
{
    cls.Publish("Align", alTop)
       .Publish({"DragCursor", "DragMode", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                 "Visible"})
       .Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections)
       .Publish({"OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"})
       .Event("OnSectionClick", &THeaderControl::OnSectionClick)
       .Event("OnSectionResize", &THeaderControl::OnSectionResize);
}

THeaderControl::THeaderControl(TComponent* owner)
    : TWinControl(owner, MakePrivate<THeaderControl>(Qt::Horizontal)),
      FSections(std::make_unique<THeaderSections>(this))
{
    auto header = QtWidgetOf(this);
    // The model has the header as its Qt parent and is deleted with it. It has no rows, as only
    // the column titles are shown.
    header->setModel(new QStandardItemModel(0, 0, header));
    header->setSectionsClickable(true);
    // Lets the header go down to 0, the smallest width a section can have.
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    SetBounds(0, 0, 200, 17);
    SetAlign(alTop);
    auto bridge = FPrivate->Bridge;
    QObject::connect(header, &QHeaderView::sectionResized, bridge, [bridge](int index, int, int width) {
        bridge->Dispatch([&](TControl& c) { static_cast<THeaderControl&>(c).SectionResizedByUser(index, width); });
    });
    QObject::connect(header, &QHeaderView::sectionClicked, bridge, [bridge](int index) {
        bridge->Dispatch([&](TControl& c) { static_cast<THeaderControl&>(c).SectionClickedByUser(index); });
    });
}

void THeaderControl::SectionsChanged()
{
    if (FSyncing)
        return;
    FSyncing = true;
    auto header = QtWidgetOf(this);
    auto model = static_cast<QStandardItemModel*>(header->model());
    model->setColumnCount(FSections->Count());
    for (int i = 0; i < FSections->Count(); ++i) {
        THeaderSection* section = FSections->Items(i);
        model->setHeaderData(i, Qt::Horizontal, ToQString(section->Text()));
        // Emits sectionResized at once when the width differs; FSyncing makes SectionResizedByUser
        // ignore it.
        header->resizeSection(i, section->Width());
    }
    FSyncing = false;
}

void THeaderControl::SectionResizedByUser(int index, int width)
{
    if (FSyncing || index < 0 || index >= FSections->Count())
        return;
    THeaderSection* section = FSections->Items(index);
    FSyncing = true;
    section->SetWidth(width);
    // The section may have limited the width: dragged to 5 with a MinWidth of 20, it holds 20, and
    // the header is set back to match.
    if (section->Width() != width)
        QtWidgetOf(this)->resizeSection(index, section->Width());
    // Cleared before the event, so that changes a handler makes to the sections reach the header.
    FSyncing = false;
    OnSectionResize(this, section);
}

void THeaderControl::SectionClickedByUser(int index)
{
    if (index >= 0 && index < FSections->Count())
        OnSectionClick(this, FSections->Items(index));
}

// PageIndex is marked as not stored; InsertPage appends, so the order in which pages get their
// parent already sets it.
OI_PUBLISH(TTabSheet, cls)
{
    cls.Publish({"DragMode", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible"})
       .Property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
       .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false)
       .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true)
       .Publish({"OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { FPrivate->ClickOnRelease = true; }

// Leaves the page control while this is still a TTabSheet. In the base destructors a virtual call
// no longer reaches the SetParent below, and the page would stay in the list.
TTabSheet::~TTabSheet() { SetParent(nullptr); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* control) { SetParent(control); }

// The old control is asked for before the inherited call and the new one after it, because
// PageControl reads the current parent. Setting the same parent again changes nothing in the list,
// as InsertPage skips a page it already has.
void TTabSheet::SetParent(TWinControl* parent)
{
    if (TPageControl* old = PageControl(); old && old != parent)
        old->RemovePage(this);
    TWinControl::SetParent(parent);
    if (TPageControl* control = PageControl())
        control->InsertPage(this);
}

int32_t TTabSheet::PageIndex() const
{
    TPageControl* control = PageControl();
    if (!control)
        return -1;
    for (int32_t i = 0; i < control->PageCount(); ++i)
        if (control->Pages(i) == this)
            return i;
    return -1;
}

void TTabSheet::SetPageIndex(int32_t index)
{
    if (TPageControl* control = PageControl())
        control->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool value)
{
    FTabVisible = value;
    if (TPageControl* control = PageControl())
        control->UpdateTabs();
}

// The tab shows the caption, so the tabs are rebuilt once the inherited call has stored the text.
void TTabSheet::SetText(const std::string& text)
{
    TWinControl::SetText(text);
    if (TPageControl* control = PageControl())
        control->UpdateTabs();
}

// The page control's widget: the pages' parent, with the tab bar at its top.
class QtPageControl : public QWidget {
public:
    QtPageControl() : Bar(new QTabBar(this)) {}
    QTabBar* const Bar;
};

template <>
struct TQtSide<TPageControl> {
    using Widget = QtPageControl;
};

OI_PUBLISH(TPageControl, cls)
{
    cls.Publish({"Align", "DragCursor", "DragMode", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
                 "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
       .Event("OnChange", &TPageControl::OnChange)
       .Event("OnChanging", &TPageControl::OnChanging)
       .Publish({"OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, MakePrivate<TPageControl>())
{
    QTabBar* bar = QtWidgetOf(this)->Bar;
    bar->setDrawBase(true);
    bar->setExpanding(false);
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
    auto bridge = FPrivate->Bridge;
    QObject::connect(bar, &QTabBar::currentChanged, bridge, [bridge](int tab) {
        bridge->Dispatch([&](TControl& c) { static_cast<TPageControl&>(c).TabChangedByUser(tab); });
    });
}

TTabSheet* TPageControl::Pages(int32_t index) const
{
    if (index < 0 || index >= PageCount())
        RaiseListIndexError(index);
    return FPages[static_cast<size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page)
{
    if (std::find(FPages.begin(), FPages.end(), page) != FPages.end())
        return;
    FPages.push_back(page);
    page->FreeNotification(this);
    // The first page becomes active without OnChanging or OnChange, which only a change made
    // through the tab bar raises.
    if (!FActivePage)
        FActivePage = page;
    UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end())
        return;
    size_t index = static_cast<size_t>(it - FPages.begin());
    FPages.erase(it);
    // The page that moved into the gap becomes active, or the new last one. With A, B and C,
    // removing an active B activates C, and removing an active C gives min(2, 1) = 1, which is B.
    if (FActivePage == page)
        FActivePage = FPages.empty() ? nullptr : FPages[std::min(index, FPages.size() - 1)];
    UpdateTabs();
}

void TPageControl::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    // RemovePage ignores a page that has already left, so it does no harm if the page was taken
    // out before this notice.
    if (operation == opRemove)
        if (auto page = dynamic_cast<TTabSheet*>(component))
            RemovePage(page);
}

void TPageControl::MovePage(TTabSheet* page, int32_t index)
{
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end())
        return;
    FPages.erase(it);
    // Clamped after the erase, when the count is one lower: with three pages, index 9 becomes 2,
    // the end of the remaining two. The active page is held by pointer, so moving pages does not
    // change it.
    size_t at = std::clamp<int32_t>(index, 0, PageCount());
    FPages.insert(FPages.begin() + static_cast<ptrdiff_t>(at), page);
    UpdateTabs();
}

// The tab bar shows one tab per page whose tab is visible; each tab keeps its page's index as data.
void TPageControl::UpdateTabs()
{
    QTabBar* bar = QtWidgetOf(this)->Bar;
    // Removing, adding and selecting tabs all can emit currentChanged. Without the flag,
    // TabChangedByUser would take those for clicks and change the active page halfway through the
    // rebuild.
    FSyncing = true;
    while (bar->count() > 0)
        bar->removeTab(0);
    for (int32_t i = 0; i < PageCount(); ++i) {
        if (!FPages[static_cast<size_t>(i)]->TabVisible())
            continue;
        int tab = bar->addTab(ToQString(FPages[static_cast<size_t>(i)]->Caption()));
        // Tab and page numbers differ once a tab is hidden: with the second of three pages hidden,
        // tab 1 stands for page 2.
        bar->setTabData(tab, i);
        if (FPages[static_cast<size_t>(i)] == FActivePage)
            bar->setCurrentIndex(tab);
    }
    FSyncing = false;
    AlignControls();
    ShowActive();
}

void TPageControl::AlignControls()
{
    QTabBar* bar = QtWidgetOf(this)->Bar;
    if (!bar)
        return;
    int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, Width(), barHeight);
    // Pages fill the area below the bar with a margin of 2. For a control of 289 by 193 and a bar
    // 24 high, that is 285 by 165 at (2, 26). The max keeps sizes from going negative in a small
    // control.
    for (TTabSheet* page : FPages)
        page->SetBounds(2, barHeight + 2, std::max(Width() - 4, 0), std::max(Height() - barHeight - 4, 0));
}

// Works on the Qt widgets directly, so a page hidden because it is not active keeps its own
// Visible value.
void TPageControl::ShowActive()
{
    for (TTabSheet* page : FPages)
        page->Private()->Widget->setVisible(page == FActivePage && page->Visible());
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A page of another control is ignored. Null is accepted and leaves no page showing.
    if (page && page->PageControl() != this)
        return;
    FActivePage = page;
    UpdateTabs();
}

int32_t TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int32_t index)
{
    // An index outside the list clears the active page instead of raising an exception as Pages
    // does.
    SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::TabChangedByUser(int tab)
{
    if (FSyncing)
        return;
    QTabBar* bar = QtWidgetOf(this)->Bar;
    // Qt reports -1 when no tab is current; that ends up as a null page.
    int32_t index = tab < 0 ? -1 : bar->tabData(tab).toInt();
    TTabSheet* page = index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr;
    if (page == FActivePage)
        return;
    bool allow = true;
    // Raised while FActivePage is still the old page. The bar has already switched by then, so a
    // refusal rebuilds the tabs to select the old page again; otherwise the page is swapped first
    // and OnChange sees the new one.
    OnChanging(this, allow);
    if (!allow) {
        UpdateTabs();
        return;
    }
    FActivePage = page;
    ShowActive();
    OnChange(this);
}

} // namespace oi
