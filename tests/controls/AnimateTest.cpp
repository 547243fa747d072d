// Animations: the stock clips move, play between frames a number of times, and no timer runs
// while nothing plays.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/extras/Animate.h"
#include "platform/controls/Forms.h"
#include "support/ControlsTestSupport.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace animatetest {

// Drives a TAnimate on a shown form and checks it through its frame numbers, its grabbed pixels,
// its events and its running timers. The fixture binds the three events to handlers that append to
// one Log string, so a test compares the order of events as text, and RunningTimers looks at the
// Qt widget underneath. The events are bound before any clip is set, so the first opening is
// logged as well. The parameterised fixture repeats one test for each stock clip, and the last
// test builds its animations from form text instead of the fixture.
struct TAnimateFixture : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Animate = new TAnimate(Form.get());
        Animate->SetParent(Form.get());
        Animate->SetLeft(10);
        Animate->SetTop(10);
        Animate->OnOpen = TNotifyEvent(this, &TAnimateFixture::Opened);
        Animate->OnStart = TNotifyEvent(this, &TAnimateFixture::Started);
        Animate->OnStop = TNotifyEvent(this, &TAnimateFixture::Stopped);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }
    void Opened(TObject*) { Log += "open "; }
    void Started(TObject*) { Log += "start "; }
    // The frame is read while the event runs, so "stop@8" shows where the animation stood when it
    // reported the stop.
    void Stopped(TObject*) { Log += "stop@" + std::to_string(Animate->CurrentFrame()) + " "; }
    // The animation's timers that run now.
    int RunningTimers() const
    {
        int running = 0;
        // The search covers nested children too, and each active timer adds 1 to the sum.
        for (QTimer* timer : WidgetOf(Animate)->findChildren<QTimer*>())
            running += timer->isActive();
        return running;
    }

    std::unique_ptr<TForm> Form;
    // Owned by Form, which frees it; the fixture must not delete it.
    TAnimate* Animate = nullptr;
    std::string Log;
};

struct TClipCase {
    // Becomes part of the test's name and of the picture's file name, so it must be unique and
    // made of letters, digits or underscores.
    const char* Name;
    TCommonAVI Clip;
};

const TClipCase ClipCases[] = {
    {"FindFolder", aviFindFolder},   {"FindFile", aviFindFile},         {"FindComputer", aviFindComputer},
    {"CopyFiles", aviCopyFiles},     {"CopyFile", aviCopyFile},         {"RecycleFile", aviRecycleFile},
    {"EmptyRecycle", aviEmptyRecycle}, {"DeleteFile", aviDeleteFile},
};

struct TClipFixture : TAnimateFixture, ::testing::WithParamInterface<TClipCase> {};

TEST_P(TClipFixture, EveryFrameDiffersFromTheOneBefore)
{
    Animate->SetCommonAVI(GetParam().Clip);
    // Setting a clip raises OnOpen once and does not start playing.
    EXPECT_EQ(Log, "open ");
    EXPECT_GE(Animate->FrameCount(), 8);
    EXPECT_LE(Animate->FrameCount(), 16);
    EXPECT_EQ(Animate->Width(), Animate->FrameWidth()) << "AutoSize";
    EXPECT_EQ(Animate->Height(), Animate->FrameHeight());
    EXPECT_EQ(Animate->StartFrame(), 1);
    EXPECT_EQ(Animate->StopFrame(), Animate->FrameCount());
    // An opaque white background lets any pixel that is not white count as something drawn.
    Animate->SetTransparent(false);
    Animate->SetColor(clWhite);
    auto drawn = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != Qt::white)
                    return true;
        return false;
    };
    QImage previous;
    for (int32_t frame = 1; frame <= Animate->FrameCount(); ++frame) {
        Animate->Seek(frame);
        QImage image = WidgetOf(Animate)->grab().toImage();
        EXPECT_TRUE(drawn(image)) << "frame " << frame << " draws something";
        // Frame 1 has nothing before it to compare with; the step from the last frame back to the
        // first is not checked.
        if (frame > 1) {
            EXPECT_NE(image, previous) << "frame " << frame;
        }
        previous = image;
        // Pictures are saved when the variable names a directory, and then just the first three
        // frames of each clip.
        if (const char* dir = std::getenv("INSPECTOR_PICTURES"); dir && frame <= 3)
            image.save(QString("%1/animate-%2-%3.png").arg(dir, GetParam().Name).arg(frame));
    }
    EXPECT_EQ(Log, "open ") << "seeking neither starts nor stops";
    EXPECT_EQ(RunningTimers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Animate, TClipFixture, ::testing::ValuesIn(ClipCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TAnimateFixture, PlaysToStopFrameRepetitionsTimesThenStops)
{
    EXPECT_EQ(RunningTimers(), 0) << "a new animation";
    Animate->SetCommonAVI(aviCopyFile);
    EXPECT_EQ(RunningTimers(), 0) << "an open clip that does not play";
    Animate->SetStartFrame(5);
    Animate->SetStopFrame(8);
    Animate->SetRepetitions(2);
    Animate->SetActive(true);
    EXPECT_TRUE(Animate->Active());
    EXPECT_EQ(Animate->CurrentFrame(), 5);
    EXPECT_EQ(RunningTimers(), 1);
    // Seeded with the starting frame, because the loop below records changes only. It polls every
    // 5 ms, so a frame shown for less than that could be missed.
    std::vector<int32_t> shown{Animate->CurrentFrame()};
    // Bounds the wait: an animation that does not stop leaves the loop after five seconds and
    // fails the checks below.
    QDeadlineTimer deadline(5000);
    while (Animate->Active() && !deadline.hasExpired()) {
        QTest::qWait(5);
        if (Animate->CurrentFrame() != shown.back())
            shown.push_back(Animate->CurrentFrame());
    }
    // Two repetitions of 5 to 8 give eight entries; the jump from 8 back to 5 shows that the
    // second round begins at StartFrame.
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 6, 7, 8, 5, 6, 7, 8}));
    EXPECT_EQ(Log, "open start stop@8 ");
    EXPECT_EQ(RunningTimers(), 0);
}

TEST_F(TAnimateFixture, ZeroRepetitionsPlayUntilStopped)
{
    Animate->SetCommonAVI(aviFindFolder);
    Animate->Play(1, 3, 0);
    // Long enough for the three frames to have been passed, so still being active shows that 0
    // repetitions means no limit.
    QTest::qWait(600);
    EXPECT_TRUE(Animate->Active()) << "well past three frames";
    EXPECT_EQ(RunningTimers(), 1);
    Animate->SetActive(false);
    EXPECT_FALSE(Animate->Active());
    EXPECT_EQ(RunningTimers(), 0);
    // "open start " is 11 characters long. The frame after "stop@" depends on timing, so the
    // comparison ends before the number.
    EXPECT_EQ(Log.substr(0, 11), "open start ");
    EXPECT_EQ(Log.substr(11, 5), "stop@");
    // A range of one frame still counts as playing. Seek may then go to frame 4, outside the range
    // 2 to 2, because the clip is its limit.
    Animate->Play(2, 2, 0);
    Animate->Seek(4);
    EXPECT_FALSE(Animate->Active()) << "Seek stops";
    EXPECT_EQ(Animate->CurrentFrame(), 4);
    EXPECT_EQ(RunningTimers(), 0);
}

TEST_F(TAnimateFixture, FramesOutsideTheClipAreRefused)
{
    EXPECT_THROW(Animate->Play(1, 1, 1), EInvalidOperation) << "no clip";
    EXPECT_THROW(Animate->SetActive(true), EInvalidOperation);
    Animate->SetCommonAVI(aviFindComputer);
    // A range must satisfy 1 <= start <= stop <= FrameCount; the calls below break it at the low
    // end, at the high end and in the order of the two.
    int32_t last = Animate->FrameCount();
    EXPECT_THROW(Animate->Play(0, 2, 1), EInvalidOperation);
    EXPECT_THROW(Animate->Play(1, last + 1, 1), EInvalidOperation);
    EXPECT_THROW(Animate->Play(3, 2, 1), EInvalidOperation);
    EXPECT_THROW(Animate->Seek(last + 1), EInvalidOperation);
    EXPECT_FALSE(Animate->Active());
    EXPECT_EQ(RunningTimers(), 0);
    // Closing the clip takes both the frame count and the current frame to 0, which is no valid
    // frame of an open clip.
    Animate->SetCommonAVI(aviNone);
    EXPECT_EQ(Animate->FrameCount(), 0);
    EXPECT_EQ(Animate->CurrentFrame(), 0);
}

TEST(Animate, AFormFileKeepsItsGeometryAndStartsWhenActive)
{
    // Running has Active = True ahead of its clip and frames, so the start has to wait until those
    // properties are read.
    const char* text = R"(object F: TForm
  Width = 300
  Height = 200
  object Still: TAnimate
    Left = 94
    Top = 187
    Width = 48
    Height = 45
    Hint = 'Spy me'
    Active = False
    CommonAVI = aviFindComputer
    StopFrame = 8
  end
  object Running: TAnimate
    Left = 150
    Top = 10
    Width = 200
    Height = 45
    Active = True
    CommonAVI = aviRecycleFile
    StartFrame = 2
    StopFrame = 6
  end
end
)";
    std::unique_ptr<TComponent> form(ReadComponent(text));
    auto still = static_cast<TAnimate*>(form->FindComponent("Still"));
    auto running = static_cast<TAnimate*>(form->FindComponent("Running"));
    EXPECT_EQ(still->BoundsRect(), Rect(94, 187, 94 + 48, 187 + 45));
    EXPECT_FALSE(still->Active());
    EXPECT_EQ(still->StopFrame(), 8);
    EXPECT_EQ(still->CommonAVI(), aviFindComputer);
    EXPECT_TRUE(running->Active()) << "started once the file was read";
    EXPECT_EQ(running->Width(), 200);
    // Nothing waits for events between reading and this check, so the animation still shows its
    // StartFrame.
    EXPECT_EQ(running->CurrentFrame(), 2);
    std::string written = WriteComponent(form.get());
    EXPECT_NE(written.find("StopFrame = 8"), std::string::npos) << written;
    std::unique_ptr<TComponent> again(ReadComponent(written));
    // Comparing the two texts covers every property that is written, without naming each one here.
    EXPECT_EQ(WriteComponent(again.get()), written);
}

} // namespace animatetest
