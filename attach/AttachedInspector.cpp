// Loaded by the shim into a program whose Qt is ours. Qt calls the start-up hook while the
// program makes its application object; from then on a key opens the inspector window on the
// active window. Until then nothing of the inspector exists: no window, no proxies, no hook
// on the making or destroying of objects.
#include "attach/AttachHooks.h"
#include "inspector/PEdit.h"
#include "platform/controls/qt/QtControls.h"
#include "qtinspector/QtInspection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <exception>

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

// Watches the program's events for the key, and for the first window shown with --show.
class TAttachKey final : public QObject {
public:
    explicit TAttachKey(bool openAtStart) : FOpenAtStart(openAtStart) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Ahead of a shortcut of the program on the same key.
            if (IsOpeningKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (IsOpeningKey(static_cast<QKeyEvent*>(event))) {
                auto* widget = qobject_cast<QWidget*>(watched);
                Open(QApplication::activeWindow() ? QApplication::activeWindow() : widget ? widget->window() : nullptr);
                return true;
            }
            break;
        case QEvent::Show:
            if (FOpenAtStart && watched->isWidgetType() && IsProgramWindow(static_cast<QWidget*>(watched), InspectorWindow())) {
                FOpenAtStart = false;
                // Once the window's own showing is done.
                QPointer<QWidget> shown = static_cast<QWidget*>(watched);
                QMetaObject::invokeMethod(this, [this, shown] { Open(shown); }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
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
    auto* key = new TAttachKey(EnvironmentSays(ShowVariable));
    key->setParent(app);
    app->installEventFilter(key);
    if (EnvironmentSays(VerboseVariable))
        std::fprintf(stderr, "oi-attach: attached; %s opens the inspector on the active window.\n", KeyName);
}

} // namespace

extern "C" [[gnu::visibility("default")]] void oi_attach_install(std::uintptr_t* hooks)
{
    PreviousStartup = reinterpret_cast<StartupCallback>(hooks[Startup]);
    hooks[Startup] = reinterpret_cast<std::uintptr_t>(&OnStartup);
}
