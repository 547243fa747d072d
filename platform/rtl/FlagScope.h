#pragma once
// TFlagScope: sets a flag for the life of a scope and clears it however the scope is left, as
// "this is being done now" marks must be even when what is done raises.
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

} // namespace oi
