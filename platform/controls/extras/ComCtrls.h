#pragma once
// Status bar, header control, page control and tab sheets.
#include "platform/classes/Collection.h"
#include "platform/controls/Controls.h"

namespace oi {

class TStatusBar;
class THeaderControl;
class TPageControl;

class TStatusPanel : public TCollectionItem {
    OI_DECLARE_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t width);

private:
    std::string FText;
    int32_t FWidth = 50;
};

class TStatusPanels : public TCollection {
    OI_DECLARE_CLASS(TStatusPanels, TCollection)
public:
    explicit TStatusPanels(TStatusBar* bar);
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* FBar;
};

// A line of panels at the window's bottom edge; the last panel takes the rest of the width.
class TStatusBar : public TWinControl {
    OI_DECLARE_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner);
    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* panels) { FPanels->Assign(panels); }
    // One text over the whole bar instead of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& text);

private:
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
};

class THeaderSection : public TCollectionItem {
    OI_DECLARE_CLASS(THeaderSection, TCollectionItem)
public:
    explicit THeaderSection(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    int32_t Width() const { return FWidth; }
    // Kept between MinWidth and MaxWidth.
    void SetWidth(int32_t width);
    int32_t MinWidth() const { return FMinWidth; }
    void SetMinWidth(int32_t value);
    int32_t MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int32_t value);
    // Left edge within the header.
    int32_t Left() const;

private:
    std::string FText;
    int32_t FWidth = 50;
    int32_t FMinWidth = 0;
    int32_t FMaxWidth = 10000;
};

class THeaderSections : public TCollection {
    OI_DECLARE_CLASS(THeaderSections, TCollection)
public:
    explicit THeaderSections(THeaderControl* header);
    THeaderSection* Items(int index) const { return static_cast<THeaderSection*>(TCollection::Items(index)); }
    THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }

protected:
    void Update(TCollectionItem* item) override;

private:
    THeaderControl* FHeader;
};

OI_DECLARE_EVENT(TSectionNotifyEvent, void, (THeaderControl* HeaderControl, THeaderSection* Section))

// A strip of column captions whose dividers the user drags.
class THeaderControl : public TWinControl {
    OI_DECLARE_CLASS(THeaderControl, TWinControl)
public:
    explicit THeaderControl(TComponent* owner);
    THeaderSections* Sections() const { return FSections.get(); }
    void SetSections(THeaderSections* sections) { FSections->Assign(sections); }

    // After the user dragged a divider: the section with its new width.
    TSectionNotifyEvent OnSectionResize;
    TSectionNotifyEvent OnSectionClick;

    // The widget follows the sections; called by the collection.
    void SectionsChanged();
    // Called by the widget.
    void SectionResizedByUser(int index, int width);
    void SectionClickedByUser(int index);

private:
    std::unique_ptr<THeaderSections> FSections;
    bool FSyncing = false;
};

class TTabSheet : public TWinControl {
    OI_DECLARE_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const;
    // Joins `control`'s pages (as the page control is also its parent).
    void SetPageControl(TPageControl* control);
    int32_t PageIndex() const;
    void SetPageIndex(int32_t index);
    // A hidden tab keeps its page in Pages but shows no tab.
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    void SetText(const std::string& text) override;
    void SetParent(TWinControl* parent) override;

private:
    bool FTabVisible = true;
};

OI_DECLARE_EVENT(TTabChangingEvent, void, (TObject* Sender, bool& AllowChange))

class TPageControl : public TWinControl {
    OI_DECLARE_CLASS(TPageControl, TWinControl)
public:
    explicit TPageControl(TComponent* owner);
    int32_t PageCount() const { return static_cast<int32_t>(FPages.size()); }
    // Page by index; raises EListError outside 0..PageCount-1.
    TTabSheet* Pages(int32_t index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int32_t ActivePageIndex() const;
    void SetActivePageIndex(int32_t index);

    // Before the user switches pages; AllowChange false keeps the current one.
    TTabChangingEvent OnChanging;
    // After the user switched pages.
    TNotifyEvent OnChange;

    // Tab sheets fill the area under the tabs.
    void AlignControls() override;
    // Called by tab sheets and the tab bar.
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int32_t index);
    void UpdateTabs();
    void TabChangedByUser(int tab);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ShowActive();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    bool FSyncing = false;
};

} // namespace oi
