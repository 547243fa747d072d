// Loaded by the shim into a program whose Qt is ours. Qt calls the start-up hook while the
// program makes its application object; from then on a key opens the inspector window on the
// window it is pressed in. Until then nothing of the inspector exists: no window, no proxies,
// no hook on the making or destroying of objects.
#include "attach/AttachHooks.h"
#include "inspector/PEdit.h"
#include "platform/controls/qt/QtControls.h"
#include "qtinspector/QtInspection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using namespace oi::attach;

using StartupCallback = void (*)();
StartupCallback PreviousStartup = nullptr;

bool EnvironmentSays(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && std::string(value) == "1";
}

bool IsOpeningKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return key->key() == Qt::Key_F12 && modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

// A window of the program itself: top-level, not a popup or tool tip, not the inspector's.
bool IsProgramWindow(const QWidget* widget, const QWidget* inspectorWindow)
{
    if (!widget || !widget->isWindow() || widget == inspectorWindow)
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

// Watches the program's windows for the key, and the program's first window shown for --show.
// The key is looked for on the windows that take the keyboard focus, never on every event of
// the application: objects made and destroyed in the program pass no filter of ours.
class TAttachKey final : public QObject {
public:
    explicit TAttachKey(QGuiApplication* app, bool openAtStart) : FOpenAtStart(openAtStart)
    {
        setParent(app);
        connect(app, &QGuiApplication::focusWindowChanged, this, &TAttachKey::Watch);
        // Only until the first window shows.
        if (FOpenAtStart)
            app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The application's filter (until the first window shows) sees key presses of widgets
        // too: only the windows' are looked at.
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && event->type() == QEvent::KeyPress && IsOpeningKey(static_cast<QKeyEvent*>(event))) {
            Open(WidgetOf(window));
            return true;
        }
        if (event->type() == QEvent::Show && FOpenAtStart && watched->isWidgetType() &&
            IsProgramWindow(static_cast<QWidget*>(watched), InspectorWindow())) {
            FOpenAtStart = false;
            QCoreApplication::instance()->removeEventFilter(this);
            // Once the window's own showing is done.
            QPointer<QWidget> shown = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(this, [this, shown] { Open(shown); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Watch(QWindow* window)
    {
        if (window && !FWatched.contains(window)) {
            FWatched.insert(window);
            connect(window, &QObject::destroyed, this, [this, window] { FWatched.remove(window); });
            window->installEventFilter(this);
        }
    }

    static QWidget* WidgetOf(const QWindow* window)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget;
        return nullptr;
    }

    QWidget* InspectorWindow() const
    {
        oi::TFrmProperties* window = FInspection ? FInspection->Window() : nullptr;
        return window ? window->Private()->Widget : nullptr;
    }

    void Open(QWidget* target)
    {
        QWidget* own = InspectorWindow();
        if (target == own && own) {
            own->raise();
            own->activateWindow();
            return;
        }
        if (!IsProgramWindow(target, own))
            return;
        // Nothing of the inspector may end the program: a failure is told and the program goes on.
        try {
            FInspection = oi::InspectQtWindow(target);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "oi-attach: the inspector could not open: %s\n", error.what());
        }
    }

    bool FOpenAtStart;
    QSet<const QWindow*> FWatched;
    QPointer<oi::TQtInspection> FInspection;
};

void OnStartup()
{
    if (PreviousStartup)
        PreviousStartup();
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) {
        std::fprintf(stderr,
                     "oi-attach: not attached: the program's application object is a %s, not a Qt Widgets "
                     "QApplication; the program runs without the inspector.\n",
                     app ? app->metaObject()->className() : "missing one");
        return;
    }
    new TAttachKey(static_cast<QApplication*>(app), EnvironmentSays(ShowVariable));
    if (EnvironmentSays(VerboseVariable))
        std::fprintf(stderr, "oi-attach: attached; %s opens the inspector on the window it is pressed in.\n", KeyName);
}

} // namespace

extern "C" [[gnu::visibility("default")]] void oi_attach_install(std::uintptr_t* hooks)
{
    PreviousStartup = reinterpret_cast<StartupCallback>(hooks[Startup]);
    hooks[Startup] = reinterpret_cast<std::uintptr_t>(&OnStartup);
}
