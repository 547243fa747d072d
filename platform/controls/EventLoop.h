#pragma once
// The program's event loops: the application's run and the modal loops of forms and dialogs,
// the main form whose closing ends them, and whether they have been told to end. Forms and
// dialogs use this without knowing the application object, which stands above them.
#include <functional>

namespace oi {

class TCustomForm;

struct TEventLoops {
    // The first form the application created; null before that and once it is being freed.
    TCustomForm* MainForm = nullptr;
    // Set by Terminate and by closing the main form; the application's Run clears it.
    bool Terminated = false;
};
// Kept by the application object while it lives; all clear while there is none.
extern TEventLoops EventLoops;

// Sets Terminated and wakes a loop waiting for events, so that it sees the flag.
void TerminateEventLoops();

// The loop of modal windows: handles events, waiting for them, while `running` holds and until
// the application is terminated (a loop entered after that runs while `running` holds).
void RunModalLoop(const std::function<bool()>& running);

} // namespace oi
