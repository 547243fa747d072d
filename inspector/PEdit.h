#pragma once
// The run-time object inspector: TPropertiesComponent, the non-visual component a host drops
// on a form, and its tool window TFrmProperties (inspector/core), which lists the components of
// a form, shows the chosen one's published properties and events, and edits properties in
// place, writing each change straight into the live object. The component attaches the
// window's parts (inspector/parts): find, history and watch.
#include "inspector/core/InspectorWindow.h"
#include "inspector/parts/FindPart.h"
#include "inspector/parts/HistoryPart.h"
#include "inspector/parts/WatchPart.h"

#include <string>

namespace oi {

class TPropertiesComponent : public TComponent {
    OI_DECLARE_CLASS(TPropertiesComponent, TComponent)
public:
    // Creates the hidden window, with no owner, for this component's whole life.
    explicit TPropertiesComponent(TComponent* owner);
    // Frees the window.
    ~TPropertiesComponent() override;

    // Fills the window for `Component` (see TFrmProperties::InspectComponent) and remembers
    // it as Inspected; does not show the window.
    virtual void Inspect(TComponent* component);
    // Shows the window and brings it to the front.
    void ShowInspector();
    void SetPropertyFilter(TPropertyFilterProc hook) { Inspector->SetPropertyFilter(std::move(hook)); }
    void SetComponentFilter(TComponentFilterProc hook) { Inspector->SetComponentFilter(std::move(hook)); }

    // Show and fill the window by itself once the host form is loaded.
    bool AutoShow() const { return FAutoShow; }
    void SetAutoShow(bool value) { FAutoShow = value; }
    // What the automatic inspection shows; the owner when none. Null once it is freed.
    TComponent* StartComponent() const { return FStartComponent.Get(); }
    void SetStartComponent(TComponent* component) { FStartComponent.Reset(component); }
    // Shows or hides the window's image preview; the window's own menu does not change it.
    bool ShowImagePreview() const { return FShowImagePreview; }
    void SetShowImagePreview(bool value);
    // Stored in form files; has no effect.
    bool IstantApply() const { return FIstantApply; }
    void SetIstantApply(bool value) { FIstantApply = value; }
    // The window's parts, attached with it; null once a host detached one.
    TFindPart* Find() const { return Inspector->Part<TFindPart>(); }
    THistoryPart* History() const { return Inspector->Part<THistoryPart>(); }
    TWatchPart* Watch() const { return Inspector->Part<TWatchPart>(); }
    // The window's search text; a text opens the search strip with it. Stored when not empty.
    std::string SearchText() const;
    void SetSearchText(const std::string& value);
    // The window's highlight frame around the shown control.
    bool Highlight() const;
    void SetHighlight(bool value);
    // The window's undo list (Ctrl+Z, Ctrl+Y) and its changes page.
    bool UndoList() const;
    void SetUndoList(bool value);
    bool ChangesPage() const;
    void SetChangesPage(bool value);
    // Rows that differ from their defaults in bold, with the row menu. Off by default.
    bool ShowDiffering() const;
    void SetShowDiffering(bool value);
    // The shown values re-read several times a second. Off by default.
    bool LiveRefresh() const;
    void SetLiveRefresh(bool value);
    // The component last passed to Inspect; null before, or once it is freed.
    TComponent* Inspected() const { return FInspected.Get(); }

    // The window; lives exactly as long as this component.
    TFrmProperties* Inspector = nullptr;

protected:
    // After the host form is read: with AutoShow, fills the window for StartComponent (or
    // the owner) and shows it beside the owner form.
    void Loaded() override;

private:
    bool FIstantApply = false;
    bool FShowImagePreview = false;
    bool FAutoShow = true;
    TWeakLink<TComponent> FInspected;
    TWeakLink<TComponent> FStartComponent;
};

} // namespace oi
