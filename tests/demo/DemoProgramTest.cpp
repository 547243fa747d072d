// The demo program itself, run as a new user runs it without a display: it renders its two
// windows into PNG files, prints their paths and ends by itself.
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// Distinct colours of a sample of the image's pixels: a blank or broken render has one or two.
size_t ColourCount(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

TEST(DemoProgram, WithoutADisplayItWritesBothWindowsAsPicturesAndPrintsTheirPaths)
{
    struct TCase {
        const char* name;
        bool picturesOption; // else no display at all, the pictures go to the working directory
    };
    const TCase cases[] = {{"--pictures DIR", true}, {"no display", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString out = c.picturesOption ? dir.filePath("pictures") : dir.path();
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        demo.setProcessEnvironment(env);
        demo.setWorkingDirectory(dir.path());
        demo.start(DEMO_EXECUTABLE, c.picturesOption ? QStringList{"--pictures", out} : QStringList{});
        ASSERT_TRUE(demo.waitForFinished(60000)) << "the demo did not end by itself";
        EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
        const std::string errors = demo.readAllStandardError().toStdString();
        EXPECT_EQ(demo.exitCode(), 0) << errors;
        EXPECT_EQ(errors, "") << "an offscreen run prints no warnings";
        const QString printed = QString::fromLocal8Bit(demo.readAllStandardOutput());

        struct TPicture {
            const char* file;
            QSize least; // the window's size in the form file, less a frame's worth
        };
        for (const TPicture& picture : {TPicture{"demo-form.png", {440, 340}}, TPicture{"demo-inspector.png", {260, 420}}}) {
            SCOPED_TRACE(picture.file);
            const QString path = QFileInfo(out + "/" + picture.file).absoluteFilePath();
            EXPECT_TRUE(printed.contains(path + "\n")) << printed.toStdString() << "\nwanted " << path.toStdString();
            QImage image(path);
            ASSERT_FALSE(image.isNull());
            EXPECT_GE(image.width(), picture.least.width());
            EXPECT_GE(image.height(), picture.least.height());
            EXPECT_LE(image.width(), 2 * picture.least.width());
            EXPECT_LE(image.height(), 2 * picture.least.height());
            EXPECT_GT(ColourCount(image), 8u);
        }
    }
}
