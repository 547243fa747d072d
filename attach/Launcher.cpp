// oi-attach: runs a Qt 6 Widgets program, unchanged, with the inspector inside it. The program
// is started in this process's place (exec), so its exit status, signals and output are its own.
#include "attach/AttachHooks.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace oi::attach;

// Reads its own options up to the program's name, finds the shim from the path of its own binary,
// puts the preload and the settings into the environment, then execs the program. The new process
// image inherits that environment, so every variable has to be set before the exec. A missing shim
// is reported but does not stop the program from starting; a wrong command line does.
constexpr const char* ShimLibrary = "liboi_attach.so";

void PrintHelp()
{
    std::printf(
        "Usage: oi-attach [--show] [--verbose] [--] PROGRAM [ARGS...]\n"
        "Runs PROGRAM, an unchanged Qt 6 Widgets program, with the object inspector inside it.\n"
        "\n"
        "  %s  opens the inspector window on the program's window it is pressed in.\n"
        "  --show          opens it at start, beside the first window the program shows.\n"
        "  --verbose       says on standard error that the inspector is attached.\n"
        "  --help          shows this text.\n"
        "\n"
        "The program's behaviour, output and exit status stay its own, also when the window is\n"
        "never opened. The inspector attaches through the dynamic loader's preload and Qt's\n"
        "start-up hook for tools. It cannot attach to a program that does not start with Qt 6\n"
        "(QtCore loaded later, or none), whose application object is not a Qt Widgets\n"
        "QApplication, or that uses another Qt build than the one oi-attach was built with\n"
        "(Qt %s); oi-attach then says why on standard error and the program runs normally.\n",
        KeyName, OI_ATTACH_QT_VERSION_TEXT);
}

// The shim: beside this program in the build, in ../lib once installed.
std::string FindShim()
{
    char self[PATH_MAX];
    // The link gives the real path even when argv[0] is a bare name found through PATH. readlink
    // writes no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string folder(self, static_cast<size_t>(length));
    folder.erase(folder.rfind('/'));
    // For /opt/bin/oi-attach this tries /opt/bin/liboi_attach.so, then
    // /opt/bin/../lib/liboi_attach.so.
    for (const std::string& candidate : {folder + "/" + ShimLibrary, folder + "/../lib/" + ShimLibrary})
        if (access(candidate.c_str(), R_OK) == 0)
            return candidate;
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    bool show = false;
    bool verbose = false;
    int first = 1;
    // Stops at the first argument without a dash, so the program's own options are never taken for
    // the launcher's. In "oi-attach --show -- prog -x" the "--" at index 2 is stepped over by
    // hand, since break skips the loop's increment, and first ends at 3.
    for (; first < argc && argv[first][0] == '-'; ++first) {
        const std::string option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (option == "--help" || option == "-h") {
            PrintHelp();
            return 0;
        }
        if (option == "--show")
            show = true;
        else if (option == "--verbose")
            verbose = true;
        else {
            std::fprintf(stderr, "oi-attach: unknown option %s (see oi-attach --help)\n", option.c_str());
            return 2;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "oi-attach: no program given (see oi-attach --help)\n");
        return 2;
    }
    const std::string shim = FindShim();
    if (shim.empty()) {
        std::fprintf(stderr,
                     "oi-attach: not attached: %s was not found beside oi-attach or in ../lib; the program runs "
                     "without the inspector.\n",
                     ShimLibrary);
    } else {
        const char* before = std::getenv("LD_PRELOAD");
        // Stored even when empty: the shim then unsets LD_PRELOAD instead of restoring a value.
        setenv(PreloadBeforeVariable, before ? before : "", 1);
        // The shim goes in front of earlier entries, as in "shim:before".
        setenv("LD_PRELOAD", (before && *before ? shim + ":" + before : shim).c_str(), 1);
        // Without this marker the shim returns at once and attaches nothing.
        setenv(ActiveVariable, "1", 1);
        if (show)
            setenv(ShowVariable, "1", 1);
        if (verbose)
            setenv(VerboseVariable, "1", 1);
    }
    // argv ends with a null pointer, so its tail serves as the program's argument list, with its
    // name first. Returns only on failure.
    execvp(argv[first], argv + first);
    // As a shell does for a program it cannot start.
    std::fprintf(stderr, "oi-attach: cannot run %s: %s\n", argv[first], std::strerror(errno));
    return errno == ENOENT ? 127 : 126;
}
