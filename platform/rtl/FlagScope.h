#pragma once
// TFlagScope: sets a flag for the life of a scope and clears it however the scope is left, as
// "this is being done now" marks must be even when what is done raises. TDepthScope: the same
// for work that may nest, counted; what waited for the work to end runs when the outermost
// scope is left.
#include <cstdint>
#include <utility>

namespace oi {

class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

template <class F>
class TDepthScope {
public:
    TDepthScope(int32_t& depth, F outermostLeft) : FDepth(depth), FLeft(std::move(outermostLeft)) { ++FDepth; }
    ~TDepthScope()
    {
        if (--FDepth == 0)
            FLeft();
    }
    TDepthScope(const TDepthScope&) = delete;
    TDepthScope& operator=(const TDepthScope&) = delete;

private:
    int32_t& FDepth;
    F FLeft;
};

} // namespace oi
