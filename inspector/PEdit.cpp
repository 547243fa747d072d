/*
 * Ties the inspector window to the lifetime of a component on a form and publishes the window's
 * settings as properties of that component. The constructor builds the window and attaches its
 * parts first, because nearly every published setter reaches through Inspector. Search, highlight,
 * undo, changes, differing and refresh have no field here: getters ask the part that holds the
 * state and setters hand the value on. Loaded then does the automatic showing, once the properties
 * are in place.
 */
#include "inspector/PEdit.h"

#include "platform/typinfo/Publish.h"

#include <memory>

namespace oi {

// The last argument is the declared default and must match the state a new component starts in:
// AutoShow declares true because FAutoShow starts true. StartComponent and SearchText declare
// none.
OI_PUBLISH(TPropertiesComponent, cls)
{
    cls.Property("AutoShow", &TPropertiesComponent::AutoShow, &TPropertiesComponent::SetAutoShow, true)
       .Property("StartComponent", &TPropertiesComponent::StartComponent, &TPropertiesComponent::SetStartComponent)
       .Property("ShowImagePreview", &TPropertiesComponent::ShowImagePreview,
                 &TPropertiesComponent::SetShowImagePreview, false)
       .Property("IstantApply", &TPropertiesComponent::IstantApply, &TPropertiesComponent::SetIstantApply, false)
       .Property("SearchText", &TPropertiesComponent::SearchText, &TPropertiesComponent::SetSearchText)
       .Property("Highlight", &TPropertiesComponent::Highlight, &TPropertiesComponent::SetHighlight, false)
       .Property("UndoList", &TPropertiesComponent::UndoList, &TPropertiesComponent::SetUndoList, false)
       .Property("ChangesPage", &TPropertiesComponent::ChangesPage, &TPropertiesComponent::SetChangesPage, false)
       .Property("ShowDiffering", &TPropertiesComponent::ShowDiffering, &TPropertiesComponent::SetShowDiffering,
                 false)
       .Property("LiveRefresh", &TPropertiesComponent::LiveRefresh, &TPropertiesComponent::SetLiveRefresh, false);
}

// ---- the component -----------------------------------------------------------------------

TPropertiesComponent::TPropertiesComponent(TComponent* owner) : TComponent(owner)
{
    Inspector = NewForm<TFrmProperties>(nullptr);
    // The callback goes through the virtual Inspect rather than straight to the window, so
    // overrides run and Inspected is updated.
    Inspector->SetOwnerComponent(this, [this](TComponent* component) { Inspect(component); });
    Inspector->Attach(std::make_unique<TFindPart>());
    Inspector->Attach(std::make_unique<THistoryPart>());
    Inspector->Attach(std::make_unique<TWatchPart>());
    // The layout shows the splitter; the preview starts off, so both go.
    Inspector->ShowPreview(false);
}

TPropertiesComponent::~TPropertiesComponent()
{
    // Called while the window is still whole; once delete enters the destructors, virtual calls no
    // longer reach derived overrides. The window has no owner, so it is freed here.
    Inspector->BeforeDestruction();
    delete Inspector;
}

void TPropertiesComponent::Inspect(TComponent* component)
{
    Inspector->InspectComponent(component);
    // Recorded only after the window has been filled: if that throws, Inspected keeps its former
    // component.
    FInspected.Reset(component);
}

void TPropertiesComponent::ShowInspector()
{
    Inspector->Show();
}

void TPropertiesComponent::SetShowImagePreview(bool value)
{
    // Setting false on a new component stops here, which is right because the constructor has
    // already hidden the preview.
    if (value == FShowImagePreview)
        return;
    FShowImagePreview = value;
    Inspector->ShowPreview(value);
}

void TPropertiesComponent::Loaded()
{
    TComponent::Loaded();
    if (!FAutoShow)
        return;
    // StartComponent is a weak link, so one that was never set or has been freed falls back to the
    // owner.
    Inspector->InspectComponent(StartComponent() ? StartComponent() : Owner());
    // A host that shows the window itself places it as it likes.
    if (auto* host = dynamic_cast<TCustomForm*>(Owner()))
        Inspector->PlaceBeside(host);
    Inspector->Show();
}

// The parts' switches; a part a host detached reads as off and takes nothing.
std::string TPropertiesComponent::SearchText() const { return Find() ? Find()->SearchText() : std::string(); }

void TPropertiesComponent::SetSearchText(const std::string& value)
{
    if (TFindPart* part = Find())
        part->SetSearchText(value);
}

bool TPropertiesComponent::Highlight() const { return Find() && Find()->Highlight(); }

void TPropertiesComponent::SetHighlight(bool value)
{
    if (TFindPart* part = Find())
        part->SetHighlight(value);
}

bool TPropertiesComponent::UndoList() const { return History() && History()->UndoList(); }

void TPropertiesComponent::SetUndoList(bool value)
{
    if (THistoryPart* part = History())
        part->SetUndoList(value);
}

bool TPropertiesComponent::ChangesPage() const { return History() && History()->ChangesShown(); }

// Shares the history part with UndoList, so detaching that part switches off both.
void TPropertiesComponent::SetChangesPage(bool value)
{
    if (THistoryPart* part = History())
        part->ShowChanges(value);
}

bool TPropertiesComponent::ShowDiffering() const { return Watch() && Watch()->ShowDiffering(); }

void TPropertiesComponent::SetShowDiffering(bool value)
{
    if (TWatchPart* part = Watch())
        part->SetShowDiffering(value);
}

bool TPropertiesComponent::LiveRefresh() const { return Watch() && Watch()->LiveRefresh(); }

void TPropertiesComponent::SetLiveRefresh(bool value)
{
    // Without the part the value is dropped, not stored, so LiveRefresh goes on reading false.
    if (TWatchPart* part = Watch())
        part->SetLiveRefresh(value);
}

} // namespace oi
