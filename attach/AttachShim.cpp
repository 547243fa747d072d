// Preloaded into the program by oi-attach. It uses no Qt itself: a program without Qt, or with
// another Qt build, must not get ours loaded into it. When the program's QtCore is the one the
// inspector was built with, it loads the inspector library, which takes Qt's start-up hook;
// otherwise it says on stderr why not and leaves the program alone.
#include "attach/AttachHooks.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace oi::attach;

void Refuse(const std::string& reason)
{
    std::fprintf(stderr, "oi-attach: not attached: %s; the program runs without the inspector.\n", reason.c_str());
}

std::string VersionText(std::uintptr_t version)
{
    return std::to_string((version >> 16) & 0xff) + "." + std::to_string((version >> 8) & 0xff) + "." +
           std::to_string(version & 0xff);
}

bool SameFile(const char* a, const char* b)
{
    struct stat sa{}, sb{};
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The folder this shim was loaded from: the inspector library lies beside it.
std::string OwnFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname)
        return ".";
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Programs the attached one starts run as they would without oi-attach.
void RestorePreload()
{
    const char* before = std::getenv(PreloadBeforeVariable);
    if (before && *before)
        setenv("LD_PRELOAD", before, 1);
    else
        unsetenv("LD_PRELOAD");
    unsetenv(PreloadBeforeVariable);
    unsetenv(ActiveVariable);
}

void Attach()
{
    // Preloaded by hand instead of through the launcher: stay out of the way.
    if (!std::getenv(ActiveVariable))
        return;
    RestorePreload();
    // The loader mapped every library the program needs before this runs: a program built on
    // Qt has QtCore, and with it the hook array, by now.
    auto* hooks = static_cast<std::uintptr_t*>(dlsym(RTLD_DEFAULT, "qtHookData"));
    if (!hooks) {
        Refuse("the program does not use Qt (no QtCore among the libraries it starts with)");
        return;
    }
    if (hooks[HookDataVersion] < FirstVersionWithStartup || hooks[HookDataSize] <= Startup) {
        Refuse("the program's QtCore offers no start-up hook for tools");
        return;
    }
    const std::uintptr_t version = hooks[QtVersion];
    if (version != OI_ATTACH_QT_VERSION) {
        Refuse("the program uses Qt " + VersionText(version) + ", oi-attach was built with Qt " +
               VersionText(OI_ATTACH_QT_VERSION));
        return;
    }
    Dl_info qtCore{};
    if (dladdr(hooks, &qtCore) == 0 || !qtCore.dli_fname || !SameFile(qtCore.dli_fname, OI_ATTACH_QT_CORE)) {
        Refuse(std::string("the program's QtCore (") + (qtCore.dli_fname ? qtCore.dli_fname : "unknown") +
               ") is another build than the one oi-attach was built with (" OI_ATTACH_QT_CORE ")");
        return;
    }
    const std::string library = OwnFolder() + "/" + InspectorLibrary;
    void* inspector = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!inspector) {
        Refuse(std::string("the inspector library could not be loaded: ") + dlerror());
        return;
    }
    auto install = reinterpret_cast<InstallFunction>(dlsym(inspector, InstallSymbol));
    if (!install) {
        Refuse(library + " has no entry " + InstallSymbol);
        return;
    }
    install(hooks);
}

// Runs when the loader has mapped the program, before its main().
[[gnu::constructor]] void AttachAtLoad() { Attach(); }

} // namespace
