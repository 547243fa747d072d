// compare_pictures COMMITTED_DIR FRESH_DIR NAME...: fails when a committed picture differs from
// its fresh render beyond a small tolerance, naming the picture and the command that renders it
// anew. Offscreen rendering is deterministic on the same fonts; the tolerance absorbs a caret
// or an antialiased edge, not a changed row, label or layout.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A pixel differs when one of its colour channels moves by more than this.
constexpr int ChannelTolerance = 48;
// A picture differs when more than this share of its pixels differ.
constexpr double DifferingShare = 0.002;

// Empty when the two agree, else what differs.
std::string Difference(const QImage& committed, const QImage& fresh)
{
    if (committed.isNull())
        return "cannot be read";
    if (committed.size() != fresh.size())
        return "is " + std::to_string(committed.width()) + "x" + std::to_string(committed.height()) +
               ", a fresh render " + std::to_string(fresh.width()) + "x" + std::to_string(fresh.height());
    const QImage a = committed.convertToFormat(QImage::Format_RGB32);
    const QImage b = fresh.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        auto rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        auto rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(rowA[x]) - qRed(rowB[x])), std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                                    std::abs(qBlue(rowA[x]) - qBlue(rowB[x]))});
            differing += d > ChannelTolerance;
        }
    }
    const double share = double(differing) / (double(a.width()) * a.height());
    if (share <= DifferingShare)
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "differs from a fresh render in %ld pixels (%.2f%%, %.2f%% allowed)", differing,
                  100 * share, 100 * DifferingShare);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: compare_pictures COMMITTED_DIR FRESH_DIR NAME...\n");
        return 2;
    }
    const QString committedDir = QString::fromLocal8Bit(argv[1]), freshDir = QString::fromLocal8Bit(argv[2]);
    int stale = 0;
    for (int i = 3; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QImage fresh(freshDir + "/" + name);
        if (fresh.isNull()) {
            std::fprintf(stderr, "%s: nothing rendered it\n", argv[i]);
            ++stale;
        } else if (std::string difference = Difference(QImage(committedDir + "/" + name), fresh); !difference.empty()) {
            std::fprintf(stderr, "%s %s\n", argv[i], difference.c_str());
            ++stale;
        } else {
            std::printf("%s is current\n", argv[i]);
        }
    }
    if (stale)
        std::fprintf(stderr, "The README's pictures are stale: `make pictures` renders them anew from the build "
                             "(scripts/readme-pictures.sh); look at them, then commit them.\n");
    return stale ? 1 : 0;
}
