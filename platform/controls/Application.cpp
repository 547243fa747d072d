#include "platform/controls/Application.h"

#include "platform/controls/dialogs/Dialogs.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QApplication>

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

TApplication::TApplication(TComponent* owner) : TComponent(owner)
{
    Application = this;
    EventLoops = {};
    Screen = new TScreen(this);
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
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support "))) {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return;
    }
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
