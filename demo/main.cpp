// The demo program: initialise the application, create the main form, run.
// Without a display (or with --pictures DIR) it renders the main form and the inspector window
// offscreen into PNG files, prints their paths and ends, so it never waits for a person.
#include "demo/Unit1.h"
#include "platform/controls/Application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && std::string(platform).rfind("offscreen", 0) == 0)
        return false;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

void SavePicture(oi::TCustomForm* form, const std::filesystem::path& file)
{
    oi::TRasterImage png;
    png.Assign(form->GetFormImage().get());
    png.SaveToFile(file.string());
    std::printf("%s\n", std::filesystem::absolute(file).lexically_normal().string().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::string picturesDir;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--pictures" && i + 1 < argc)
            picturesDir = argv[++i];
    const bool offscreen = !picturesDir.empty() || !HasDisplay();
    if (offscreen) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (picturesDir.empty())
            picturesDir = ".";
    }

    oi::TApplication application(nullptr);
    oi::Application->Initialize();
    oi::Application->CreateForm(oi::Form1);
    if (!offscreen) {
        oi::Application->Run();
        return 0;
    }
    std::filesystem::create_directories(picturesDir);
    oi::Form1->Show();
    oi::Application->ProcessMessages();
    std::printf("No display: the demo's windows were rendered offscreen into\n");
    SavePicture(oi::Form1, std::filesystem::path(picturesDir) / "demo-form.png");
    SavePicture(oi::Form1->PC1->Inspector, std::filesystem::path(picturesDir) / "demo-inspector.png");
    return 0;
}
