// Runs a README program (its main renamed ReadmeMain) as a user would: waits in the program's
// own event loop until its main form shows, prints what the form and its inspectors show,
// closes the main form and expects the program to end by itself with 0.
#include "inspector/PEdit.h"
#include "platform/controls/Application.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int ReadmeMain();

namespace {

void Report(oi::TCustomForm* form)
{
    std::printf("main form %s: %s, %s\n", form->Name().c_str(), form->ClassName().c_str(),
                form->Visible() ? "shown" : "hidden");
    for (int i = 0; i < form->ComponentCount(); ++i) {
        oi::TComponent* component = form->Components(i);
        std::printf("  %s: %s\n", component->Name().c_str(), component->ClassName().c_str());
        if (auto* inspector = dynamic_cast<oi::TPropertiesComponent*>(component)) {
            oi::TStrings* entries = inspector->Inspector->ListComp->Items();
            std::printf("  its window is %s and lists %d entries\n",
                        inspector->Inspector->Visible() ? "shown" : "hidden", entries->Count());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The program's Initialize finds this QApplication and uses it.
    QApplication qt(argc, argv);
    bool seen = false;
    int waited = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        oi::TApplication* application = oi::Application;
        oi::TCustomForm* form = application ? application->MainForm() : nullptr;
        if (form && form->Visible() && !seen) {
            seen = true;
            Report(form);
            form->Close();
        } else if (++waited > 400) {
            std::printf("the main form never showed\n");
            if (application)
                application->Terminate();
        }
    });
    poll.start(50);
    const int result = ReadmeMain();
    poll.stop();
    std::printf("ReadmeMain returned %d\n", result);
    return seen ? result : 1;
}
