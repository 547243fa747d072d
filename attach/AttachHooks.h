#pragma once
// What the preloaded shim and the inspector library it loads share: the slots of the hook
// array QtCore exports for tools (`quintptr qtHookData[]`), as its layout is fixed since Qt 5,
// the environment the launcher passes, and the inspector library's one entry point.
#include <cstdint>

namespace oi::attach {

// Slot indices of qtHookData.
enum HookSlot : int {
    HookDataVersion = 0,
    HookDataSize = 1,
    QtVersion = 2,
    Startup = 5,
};
// The oldest layout that has the Startup slot.
constexpr std::uintptr_t FirstVersionWithStartup = 1;

// Set by the launcher for the program it starts.
constexpr const char* ActiveVariable = "OI_ATTACH";               // the launcher's marker
constexpr const char* ShowVariable = "OI_ATTACH_SHOW";            // "1": open at start
constexpr const char* VerboseVariable = "OI_ATTACH_VERBOSE";      // "1": say what was done
constexpr const char* PreloadBeforeVariable = "OI_ATTACH_PRELOAD"; // LD_PRELOAD as it was

// The key that opens the window, as the launcher's help names it.
constexpr const char* KeyName = "Ctrl+Shift+F12";

// The inspector library's entry, called once the program's Qt passed the checks. `hooks` is
// the program's qtHookData.
using InstallFunction = void (*)(std::uintptr_t* hooks);
constexpr const char* InstallSymbol = "oi_attach_install";
constexpr const char* InspectorLibrary = "liboi_attach_inspector.so";

} // namespace oi::attach
