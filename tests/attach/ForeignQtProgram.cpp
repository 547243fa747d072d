// Stands for a program built on another Qt: it exports the hook array tools look for, with the
// layout of Qt 6 and another version in it, and no Qt at all.
#include <cstdint>
#include <cstdio>

// Hook layout version 3, 7 slots, Qt 6.1.0.
[[gnu::visibility("default")]] std::uintptr_t qtHookData[] = {3, 7, 0x060100, 0, 0, 0, 0};

int main()
{
    std::printf("foreign program ran with hook layout %ju\n", static_cast<uintmax_t>(qtHookData[0]));
    return 6;
}
