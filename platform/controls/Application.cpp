#include "platform/controls/Application.h"

#include "platform/controls/dialogs/Dialogs.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace oi {

constinit TApplicationRef Application;

TApplication* TApplicationRef::operator->() const
{
    if (!FApplication)
        throw EInvalidOperation("There is no application object: make one first in main, as "
                                "TApplication application(nullptr);");
    return FApplication;
}

OI_PUBLISH(TApplication, cls)
{
    cls.Property("Title", &TApplication::Title, &TApplication::SetTitle);
}

namespace {

std::terminate_handler NextTerminateHandler = nullptr;

// The offscreen and minimal platforms show nothing a person could see.
bool NothingShown()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// An exception of the platform that nothing caught, one that left main: a form that cannot be
// made at start-up (a handler that does not fit its event, a form file that does not read).
// C++ would abort; as the platform ends a program on such an error, the message is printed and
// goes to the application's error handling, and the program ends with a failure status. Main's
// objects were not unwound, so the program ends without running destructors.
[[noreturn]] void EndOnUncaughtException()
{
    try {
        if (std::exception_ptr pending = std::current_exception())
            std::rethrow_exception(pending);
    } catch (const Exception& error) {
        std::cerr << "The program ends on an error nothing handled: " << error.Message() << std::endl;
        TApplication* application = Application;
        if (application && QCoreApplication::instance() && (application->OnException.Assigned() || !NothingShown()))
            application->HandleException(nullptr, error);
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    } catch (...) {
    }
    if (NextTerminateHandler)
        NextTerminateHandler();
    std::abort();
}

} // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner)
{
    Application = this;
    EventLoops = {};
    Screen = new TScreen(this);
    if (std::get_terminate() != EndOnUncaughtException)
        NextTerminateHandler = std::set_terminate(EndOnUncaughtException);
}

TApplication::~TApplication()
{
    Destroying();
    // Forms hear OnDestroy while they are still whole.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto form = dynamic_cast<TCustomForm*>(Components(i)))
            form->BeforeDestruction();
    DestroyComponents();
    Screen = nullptr;
    if (Application == this) {
        Application = nullptr;
        EventLoops = {};
        std::set_terminate(NextTerminateHandler);
    }
    // Dialogs take their title from Qt's display name, which outlives this object.
    if (!FTitle.empty())
        QGuiApplication::setApplicationDisplayName(QString());
    if (FOwnsQtApplication)
        delete QCoreApplication::instance();
}

namespace {

QtMessageHandler NextMessageHandler = nullptr;

// The offscreen and minimal platforms keep no window stack, keyboard grab or size hints, and
// say so whenever Qt's own widgets (combo lists, menus, message boxes) ask for one. Those
// notices describe the platform, not the program: they are dropped there; every other
// message goes on to the handler installed before.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")) && NothingShown())
        return;
    if (NextMessageHandler)
        NextMessageHandler(type, context, message);
}

} // namespace

void TApplication::Initialize()
{
    if (!NextMessageHandler)
        NextMessageHandler = qInstallMessageHandler(DropPlatformNotices);
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "application";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        FOwnsQtApplication = true;
    }
}

void TApplication::FormCreated(TCustomForm* form)
{
    if (!EventLoops.MainForm)
        EventLoops.MainForm = form;
    form->AfterConstruction();
}

void TApplication::Run()
{
    EventLoops.Terminated = false;
    if (TCustomForm* main = EventLoops.MainForm)
        main->Show();
    while (!EventLoops.Terminated && EventLoops.MainForm && EventLoops.MainForm->Visible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() { TerminateEventLoops(); }

void TApplication::SetTitle(const std::string& title)
{
    FTitle = title;
    QGuiApplication::setApplicationDisplayName(ToQString(title));
}

void TApplication::HandleException(TObject* sender, const Exception& error)
{
    if (!OnException.Assigned()) {
        ShowException(error);
        return;
    }
    try {
        OnException(sender, error);
    } catch (const std::exception& again) {
        // The hook itself failed: say so rather than lose both errors.
        std::cerr << "Exception in OnException: " << again.what() << " (handling: " << error.Message() << ")\n";
    } catch (...) {
        std::cerr << "Exception in OnException (handling: " << error.Message() << ")\n";
    }
}

void TApplication::ShowException(const Exception& error)
{
    MessageDlg(error.Message(), mtError, {mbOK}, 0);
}

} // namespace oi
