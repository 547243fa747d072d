// A plain Qt program linking only the installed library's Qt way in: one call inspects it.
// It prints what the window lists and shows, then quits as a person closing it would.
#include "inspector/PEdit.h"
#include "qtinspector/QtInspection.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName("window");
    auto* layout = new QVBoxLayout(&window);
    auto* ok = new QPushButton("OK", &window);
    ok->setObjectName("okButton");
    layout->addWidget(ok);

    oi::TQtInspection* inspection = oi::InspectQtWindow(ok);
    // Shown once the inspection runs: Qt's offscreen platform says on stderr that it keeps no
    // size hints, a notice the inspection's application object drops.
    window.show();
    QTimer::singleShot(0, &app, [&] {
        oi::TFrmProperties* inspector = inspection->Window();
        oi::TStrings* entries = inspector->ComponentList()->Items();
        std::printf("the window is %s and lists:\n", inspector->Visible() ? "shown" : "hidden");
        for (int i = 0; i < entries->Count(); ++i)
            std::printf("  %s\n", entries->Strings(i).c_str());
        std::printf("it shows %s\n", inspector->ComponentList()->Text().c_str());
        app.quit();
    });
    const int status = app.exec();
    std::printf("the inspection %s at quit\n", inspection->Window() ? "went on" : "ended");
    return status;
}
