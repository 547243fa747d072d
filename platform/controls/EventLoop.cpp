#include "platform/controls/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>

namespace oi {

constinit TEventLoops EventLoops;

void TerminateEventLoops()
{
    EventLoops.Terminated = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(QEvent::User));
}

// A loop entered after the application ended still runs: a question asked while shutting
// down must still be answerable.
void RunModalLoop(const std::function<bool()>& running)
{
    bool endedBefore = EventLoops.Terminated;
    while (running() && (endedBefore || !EventLoops.Terminated))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

} // namespace oi
