// What attaching costs a program: creating and destroying 100,000 QObjects in a QApplication,
// in the same program started plainly and under oi-attach (its window never opened, and opened
// by its key and closed again), in turns within one run. Each start reports its best time; the
// figures are the ratios of the medians (goal: attached at most 1.05 times plain).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Objects = 100000;
constexpr int Repeats = 5;
constexpr int Starts = 7;

// Opens the inspector by its key on a window of the program and closes it again.
bool OpenAndCloseTheInspector(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QTest::keyClick(window.windowHandle(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 500; ++i) {
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &window && other->isVisible() && other->windowType() != Qt::Popup &&
                other->windowType() != Qt::ToolTip) {
                other->close();
                QTest::qWait(50);
                return !other->isVisible();
            }
        QTest::qWait(10);
    }
    return false;
}

// The program measured: best nanoseconds of Repeats rounds, and whether the inspector library
// is mapped into it. With --opened the inspector window was opened and closed first.
int Measure(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 2 && std::strcmp(argv[2], "--opened") == 0 && !OpenAndCloseTheInspector(window)) {
        std::fprintf(stderr, "the inspector window did not open and close\n");
        return 1;
    }
    qint64 best = -1;
    for (int r = 0; r < Repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        auto* parent = new QObject;
        for (int i = 0; i < Objects; ++i)
            new QObject(parent);
        delete parent;
        const qint64 spent = timer.nsecsElapsed();
        best = best < 0 ? spent : std::min(best, spent);
    }
    QFile maps("/proc/self/maps");
    const bool attached = maps.open(QIODevice::ReadOnly) && maps.readAll().contains("liboi_attach_inspector.so");
    std::printf("%lld %d\n", static_cast<long long>(best), attached ? 1 : 0);
    return 0;
}

double Start(const QString& program, const QStringList& arguments, bool attached)
{
    QProcess process;
    process.start(program, arguments);
    long long nanoseconds = 0;
    int mapped = -1;
    if (!process.waitForFinished(120000) || process.exitCode() != 0 ||
        std::sscanf(process.readAllStandardOutput().constData(), "%lld %d", &nanoseconds, &mapped) != 2) {
        std::fprintf(stderr, "attach_bench: the measured program failed: %s\n", process.readAllStandardError().constData());
        std::exit(1);
    }
    if ((mapped == 1) != attached) {
        std::fprintf(stderr, "attach_bench: the inspector was %s where it should%s be\n",
                     mapped ? "attached" : "not attached", attached ? "" : " not");
        std::exit(1);
    }
    return static_cast<double>(nanoseconds);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--measure") == 0)
        return Measure(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QString self = QString::fromLocal8Bit(argv[0]);
    std::vector<double> plain, attached, opened;
    for (int s = 0; s < Starts; ++s) {
        plain.push_back(Start(self, {"--measure"}, false));
        attached.push_back(Start(OI_ATTACH_LAUNCHER, {self, "--measure"}, true));
        opened.push_back(Start(OI_ATTACH_LAUNCHER, {self, "--measure", "--opened"}, true));
    }
    std::printf("Creating and destroying %d QObjects, median of %d starts (best of %d rounds each):\n",
                Objects, Starts, Repeats);
    std::printf("  plain                               %10.2f ms\n", Median(plain) / 1e6);
    std::printf("  oi-attach, window never opened      %10.2f ms  ratio %.3f (goal <= 1.05)\n",
                Median(attached) / 1e6, Median(attached) / Median(plain));
    std::printf("  oi-attach, window opened and closed %10.2f ms  ratio %.3f (goal <= 1.05)\n",
                Median(opened) / 1e6, Median(opened) / Median(plain));
    return 0;
}
