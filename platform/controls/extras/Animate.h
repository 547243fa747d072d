#pragma once
// TAnimate: plays one of the platform's stock clips (finding, copying, recycling, deleting),
// drawn frame by frame by the platform itself. Frames are numbered from 1. A timer runs only
// while a clip plays.
#include "platform/controls/Controls.h"

#include <memory>

namespace oi {

enum TCommonAVI { aviNone, aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile, aviRecycleFile,
                  aviEmptyRecycle, aviDeleteFile };
OI_DECLARE_ENUM(TCommonAVI, aviNone, aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile,
                aviRecycleFile, aviEmptyRecycle, aviDeleteFile)

struct TAnimatePrivate;

class TAnimate : public TWinControl {
    OI_DECLARE_CLASS(TAnimate, TWinControl)
public:
    explicit TAnimate(TComponent* owner);
    ~TAnimate() override;

    // The stock clip shown; choosing one opens it (OnOpen), shows its first frame and, with
    // AutoSize, sizes the control to the frame. aviNone closes the clip.
    TCommonAVI CommonAVI() const { return FCommonAVI; }
    void SetCommonAVI(TCommonAVI value);
    // True while the clip plays. Setting it plays StartFrame..StopFrame Repetitions times, or stops.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    // First and last frame played by Active; opening a clip sets them to the whole clip.
    int32_t StartFrame() const { return FStartFrame; }
    void SetStartFrame(int32_t value) { FStartFrame = value; }
    int32_t StopFrame() const { return FStopFrame; }
    void SetStopFrame(int32_t value) { FStopFrame = value; }
    // Times the frames are played before the clip stops; 0 plays until stopped.
    int32_t Repetitions() const { return FRepetitions; }
    void SetRepetitions(int32_t value) { FRepetitions = std::max(value, 0); }
    // Of the open clip; 0 without one.
    int32_t FrameCount() const;
    int32_t FrameWidth() const;
    int32_t FrameHeight() const;
    // The frame on show; 0 without a clip.
    int32_t CurrentFrame() const { return FCurrentFrame; }
    // The frame sits in the middle of the control rather than at its top left corner.
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    // The control's colour is not painted behind the frame.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    // Plays frames `from`..`to` `count` times (0: until stopped); raises EInvalidOperation
    // without a clip or for frames outside it.
    void Play(int32_t from, int32_t to, int32_t count);
    // Stops playing (OnStop), leaving the current frame on show.
    void Stop();
    // Stops playing and shows `frame`; raises EInvalidOperation outside the clip.
    void Seek(int32_t frame);

    TNotifyEvent OnOpen;
    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

    // Called by the timer: shows the next frame, and stops after the last repetition.
    void NextFrame();

protected:
    void Loaded() override;
    void ColorChanged() override;

private:
    void CheckFrame(int32_t frame) const;
    void ApplyAutoSize();

    std::unique_ptr<TAnimatePrivate> FAnimation;
    TCommonAVI FCommonAVI = aviNone;
    bool FActive = false;
    int32_t FStartFrame = 1;
    int32_t FStopFrame = 0;
    int32_t FRepetitions = 0;
    int32_t FCurrentFrame = 0;
    int32_t FPlayFrom = 0;
    int32_t FPlayTo = 0;
    int32_t FPlayCount = 0;
    int32_t FPlayed = 0;
    bool FCenter = true;
    bool FTransparent = true;
    bool FAutoSize = true;
};

} // namespace oi
