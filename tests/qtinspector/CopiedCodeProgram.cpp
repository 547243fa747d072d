// The C++ the changes page copied (Statements.inc, written by the window test) run on a fresh
// test program: every value the window test wrote (Expected.txt) must read back the same.
#include "CopiedValues.h"
#include "QtProgram.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qtprogram::TProgramWindow program;
    QObject* window = &program;
#include "Statements.inc"

    QFile expected(QStringLiteral(COPIED_DIR "/Expected.txt"));
    if (!expected.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "no values to compare: run qtinspector_test first\n");
        return 2;
    }
    int compared = 0, differing = 0;
    for (const QString& line : QString::fromUtf8(expected.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        QObject* object = copied_values::AtPath(window, fields.value(0));
        const QByteArray property = fields.value(1).toUtf8();
        const QString got = object ? copied_values::Line(window, object, property.constData()) : QString();
        ++compared;
        if (got != line + '\n') {
            ++differing;
            std::fprintf(stderr, "expected %s\n     got %s", qPrintable(line), qPrintable(got));
        }
    }
    std::printf("%d values compared, %d differ\n", compared, differing);
    return compared > 0 && differing == 0 ? 0 : 1;
}
