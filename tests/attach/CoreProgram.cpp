// A Qt program without widgets: a QCoreApplication, which the inspector cannot attach to.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("core program ran\n");
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    return 4;
}
