#pragma once
// TUpdateScope: one group of changes to a list (string list, collection) between its
// BeginUpdate and EndUpdate, closed also when the changes raise.
#include <utility>

namespace oi {

template <class T>
class [[nodiscard]] TUpdateScope {
public:
    explicit TUpdateScope(T& target) : FTarget(&target) { target.BeginUpdate(); }
    // Ends an update still open; whatever EndUpdate raises then is dropped, so that the
    // failure that left the scope early is the one that travels on.
    ~TUpdateScope()
    {
        if (FTarget) {
            try {
                FTarget->EndUpdate();
            } catch (...) {
            }
        }
    }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

    // Ends the update now; what EndUpdate raises reaches the caller.
    void Close()
    {
        if (T* target = std::exchange(FTarget, nullptr))
            target->EndUpdate();
    }
    // Forgets the target without ending its update, because it has been freed meanwhile.
    void Abandon() noexcept { FTarget = nullptr; }

private:
    T* FTarget;
};

// Runs `change` inside one update of `target`.
template <class T, class F>
void WithinUpdate(T& target, F&& change)
{
    TUpdateScope<T> scope(target);
    std::forward<F>(change)();
    scope.Close();
}

} // namespace oi
