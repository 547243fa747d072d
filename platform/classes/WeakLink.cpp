#include "platform/classes/WeakLink.h"

#include <utility>

namespace oi {

// One unowned component per link, listed in the target's free notifications: it hears of
// the target's end and leaves the target's list when the link goes. Living on the heap, it
// keeps its address when the link moves.
class TComponentLink::TWatcher final : public TComponent {
public:
    explicit TWatcher(TComponent* target) : TComponent(nullptr) { Watch(target); }
    ~TWatcher() override { Watch(nullptr); }

    TComponent* Target() const noexcept { return FTarget; }

    void Watch(TComponent* target)
    {
        if (target == FTarget)
            return;
        // Unlinked without notifying: the target is not told of a component it never knew.
        if (FTarget)
            FTarget->RemoveFreeNotification(this);
        FTarget = nullptr;
        if (target)
            target->FreeNotification(this);
        FTarget = target;
    }

    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == FTarget)
            FTarget = nullptr;
    }

private:
    TComponent* FTarget = nullptr;
};

TComponentLink::TComponentLink() noexcept = default;

TComponentLink::TComponentLink(TComponent* component)
{
    Reset(component);
}

TComponentLink::TComponentLink(const TComponentLink& other) : TComponentLink(other.Get()) {}

TComponentLink::TComponentLink(TComponentLink&& other) noexcept = default;

TComponentLink& TComponentLink::operator=(const TComponentLink& other)
{
    Reset(other.Get());
    return *this;
}

TComponentLink& TComponentLink::operator=(TComponentLink&& other) noexcept
{
    FWatcher = std::move(other.FWatcher);
    return *this;
}

TComponentLink::~TComponentLink() = default;

TComponent* TComponentLink::Get() const noexcept
{
    return FWatcher ? FWatcher->Target() : nullptr;
}

void TComponentLink::Reset(TComponent* component)
{
    if (FWatcher)
        FWatcher->Watch(component);
    else if (component)
        FWatcher = std::make_unique<TWatcher>(component);
}

} // namespace oi
