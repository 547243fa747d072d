#include "editors/Util.h"

#include "platform/classes/Component.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/StrUtils.h"

#include <vector>

namespace oi {

namespace {

bool IsWindowed(const TComponent* component)
{
    return dynamic_cast<const TWinControl*>(component) != nullptr;
}

// Calls `visit` with every component FindComponentDeep looks at: those `owner` owns, and
// those owned through its windowed controls.
template <typename Visit>
void ForEachSearched(const TComponent* owner, Visit& visit)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent* c = owner->Components(i);
        visit(c);
        if (IsWindowed(c))
            ForEachSearched(c, visit);
    }
}

// The number N when `name` is `upperBase` followed by N in decimal without leading zeros.
bool NumberAfterBase(const std::string& upperName, const std::string& upperBase, size_t& number)
{
    if (upperName.size() <= upperBase.size() || upperName.compare(0, upperBase.size(), upperBase) != 0)
        return false;
    std::string_view digits(upperName);
    digits.remove_prefix(upperBase.size());
    if (digits.front() == '0' || digits.size() > 18)
        return false;
    size_t n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return false;
        n = n * 10 + size_t(ch - '0');
    }
    number = n;
    return true;
}

} // namespace

TComponent* FindComponentDeep(const TComponent* owner, std::string_view name)
{
    if (!owner)
        return nullptr;
    if (TComponent* found = owner->FindComponent(name))
        return found;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent* c = owner->Components(i);
        if (IsWindowed(c))
            if (TComponent* found = FindComponentDeep(c, name))
                return found;
    }
    return nullptr;
}

std::string UniqueComponentName(const TComponent* owner, std::string_view base)
{
    // One pass collects the numbers already taken, so naming stays linear in the owner's
    // components instead of one deep search per candidate.
    const std::string upperBase = UpperCase(base);
    std::vector<size_t> numbers;
    if (owner) {
        auto collect = [&](const TComponent* c) {
            size_t n = 0;
            if (NumberAfterBase(UpperCase(c->Name()), upperBase, n))
                numbers.push_back(n);
        };
        ForEachSearched(owner, collect);
    }
    // k taken numbers leave one of 1..k+1 free.
    std::vector<bool> taken(numbers.size() + 2);
    for (size_t n : numbers)
        if (n < taken.size())
            taken[n] = true;
    size_t n = 1;
    while (taken[n])
        ++n;
    return std::string(base) + std::to_string(n);
}

} // namespace oi
