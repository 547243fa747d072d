#include "qtinspector/QtInspection.h"

#include "inspector/PEdit.h"
#include "inspector/parts/HistoryPart.h"
#include "platform/controls/Application.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/controls/qt/WidgetStandIns.h"
#include "qtobjects/QtCodeText.h"
#include "qtobjects/QtObject.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

namespace oi {

namespace {

// The proxies of one tree, the root first, depth first.
void EachProxy(TComponent* proxy, const std::function<void(TComponent*)>& add)
{
    add(proxy);
    for (int i = 0; i < proxy->ComponentCount(); ++i)
        EachProxy(proxy->Components(i), add);
}

// Whether `component` is owned, at any depth, by `owner`.
bool OwnedBy(const TComponent* component, const TComponent* owner)
{
    for (const TComponent* o = component ? component->Owner() : nullptr; o; o = o->Owner())
        if (o == owner)
            return true;
    return false;
}

// A window whose tree the list shows: a parentless window, not a popup (menus, the lists of
// combo boxes and tool tips come and go with a click).
bool IsProgramWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && !widget->parentWidget() && type != Qt::Popup && type != Qt::ToolTip;
}

QPointer<TQtInspection>& TheInspection()
{
    static QPointer<TQtInspection> inspection;
    return inspection;
}

void EndTheInspection()
{
    if (TheInspection())
        TheInspection()->End();
}

} // namespace

// Lists every proxy of the listed trees for any of them asked for; other components as the
// window's own rule does.
class TQtInspection::TListing final : public TComponentListing {
public:
    explicit TListing(TComponent* roots) : FRoots(roots) {}
    TComponent* RootOf(TComponent* component) const override
    {
        return OwnedBy(component, FRoots) ? FRoots : TComponentListing::RootOf(component);
    }
    void Members(TComponent* root, const std::function<void(TComponent*)>& add) const override
    {
        if (root != FRoots) {
            TComponentListing::Members(root, add);
            return;
        }
        for (int i = 0; i < root->ComponentCount(); ++i)
            EachProxy(root->Components(i), add);
    }

private:
    TComponent* FRoots;
};

TQtInspection::TQtInspection()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EInvalidOperation("The inspector needs the program's QApplication: make it before inspecting");
    if (!Application) {
        FApplication = std::make_unique<TApplication>(nullptr);
        FApplication->Initialize();
    }
    FRoots = std::make_unique<TComponent>(nullptr);
    FComponent = std::make_unique<TPropertiesComponent>(nullptr);
    Window()->SetListing(std::make_shared<TListing>(FRoots.get()));
    // The changes page spells the changes of Qt objects as C++ too.
    if (THistoryPart* history = FComponent->History())
        history->SetStatementSpeller([](TComponent* component, PPropInfo prop) {
            auto* proxy = dynamic_cast<const TQtObject*>(component);
            return proxy ? QtWriteStatement(*proxy, prop) : std::string();
        });
    TWidgetStandIns::Add(
        this, [this](QWidget* widget) -> TComponent* { return ProxyOf(widget); },
        [this](const TComponent* component) -> QWidget* {
            auto* proxy = dynamic_cast<const TQtObject*>(component);
            return proxy && OwnedBy(proxy, FRoots.get()) ? qobject_cast<QWidget*>(proxy->Object()) : nullptr;
        });
    // Windows shown later join the list while the window is open; its showing and hiding
    // switch that on and off.
    FollowWindows(true);
    Window()->Private()->Widget->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TQtInspection::End);
}

TQtInspection::~TQtInspection() { End(); }

void TQtInspection::End()
{
    if (FEnded)
        return;
    FEnded = true;
    FollowWindows(false);
    TWidgetStandIns::Remove(this);
    // The window first: it watches the proxies it lists.
    FComponent.reset();
    FRoots.reset();
    FApplication.reset();
}

TFrmProperties* TQtInspection::Window() const { return FComponent ? FComponent->Inspector : nullptr; }

bool TQtInspection::Listed(const QObject* root) const
{
    for (int i = 0; i < FRoots->ComponentCount(); ++i)
        if (static_cast<TQtObject*>(FRoots->Components(i))->Object() == root)
            return true;
    return false;
}

TQtObject* TQtInspection::ListTree(QObject* root)
{
    if (FEnded || !root || Listed(root))
        return nullptr;
    TQtObject* proxy = TQtObject::Wrap(root, FRoots.get());
    proxy->SetOnTreeChanged([this] { ListSoon(); });
    // A destroyed root's proxy stays empty: it leaves at the next listing.
    connect(root, &QObject::destroyed, this, [this] { ListSoon(); });
    return proxy;
}

void TQtInspection::SyncWindows()
{
    if (FEnded)
        return;
    // Proxies of destroyed roots go; the window hears of each through its watch.
    for (int i = FRoots->ComponentCount() - 1; i >= 0; --i)
        if (auto* proxy = static_cast<TQtObject*>(FRoots->Components(i)); proxy->Destroyed())
            delete proxy;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (IsProgramWindow(widget) && widget->isVisible() && (FShowOwnWindows || !ControlOfWidget(widget)))
            ListTree(widget);
}

void TQtInspection::ListAgain()
{
    FListPending = false;
    if (FEnded)
        return;
    SyncWindows();
    if (TFrmProperties* window = Window())
        window->ListAgain();
}

void TQtInspection::ListSoon()
{
    if (FListPending || FEnded)
        return;
    FListPending = true;
    QTimer::singleShot(0, this, [this] {
        if (FListPending)
            ListAgain();
    });
}

void TQtInspection::FollowWindows(bool follow)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (follow == FFollowingWindows || !app)
        return;
    FFollowingWindows = follow;
    // Every event of the program passes an application's filter, each object made or destroyed
    // among them: with the window closed the program runs without it.
    if (follow)
        app->installEventFilter(this);
    else
        app->removeEventFilter(this);
}

bool TQtInspection::eventFilter(QObject* watched, QEvent* event)
{
    if (TFrmProperties* window = Window(); window && watched == window->Private()->Widget) {
        // Shown again after a close: what came and went meanwhile is listed at the next turn.
        if (event->type() == QEvent::Show && !FFollowingWindows) {
            FollowWindows(true);
            ListSoon();
        } else if (event->type() == QEvent::Hide) {
            FollowWindows(false);
        }
        return false;
    }
    if (event->type() == QEvent::Expose && FHost && watched == FHost->windowHandle())
        PlaceBesideHost();
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (IsProgramWindow(widget) && !Listed(widget))
            ListSoon();
    }
    return false;
}

void TQtInspection::List(QObject* root)
{
    if (ListTree(root))
        ListSoon();
}

void TQtInspection::SetShowOwnWindows(bool shown)
{
    if (shown == FShowOwnWindows)
        return;
    FShowOwnWindows = shown;
    if (!shown) {
        for (int i = FRoots->ComponentCount() - 1; i >= 0; --i) {
            auto* proxy = static_cast<TQtObject*>(FRoots->Components(i));
            if (auto* widget = qobject_cast<QWidget*>(proxy->Object()); widget && ControlOfWidget(widget))
                delete proxy;
        }
    }
    ListAgain();
}

TQtObject* TQtInspection::ProxyOf(const QObject* object) const
{
    if (FEnded || !object)
        return nullptr;
    for (int i = 0; i < FRoots->ComponentCount(); ++i)
        if (TQtObject* proxy = static_cast<TQtObject*>(FRoots->Components(i))->ProxyOf(object))
            return proxy;
    return nullptr;
}

void TQtInspection::Inspect(QObject* object)
{
    if (FEnded || !object)
        return;
    SyncWindows();
    // The object's own tree, should its window be hidden or have no window.
    QObject* top = object;
    while (top->parent())
        top = top->parent();
    ListTree(top);
    FListPending = false;
    TQtObject* proxy = ProxyOf(object);
    FComponent->Inspect(proxy);
    TFrmProperties* window = Window();
    if (!window->Visible()) {
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->window()->isVisible()) {
            FHost = widget->window();
            PlaceBesideHost();
        }
        window->Show();
    }
}

void TQtInspection::PlaceBesideHost()
{
    QWidget* host = FHost.data();
    TFrmProperties* window = Window();
    if (!host || !window)
        return;
    const QRect frame = host->frameGeometry();
    window->PlaceBeside(Rect(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1));
    // A window manager places a window just shown once it maps it: placed again then.
    if (host->windowHandle() && host->windowHandle()->isExposed())
        FHost.clear();
}

TQtInspection* InspectQtWindow(QWidget* window)
{
    QPointer<TQtInspection>& inspection = TheInspection();
    if (!inspection || inspection->Window() == nullptr) {
        // Freed with the application at the latest; its platform part ends before, at quit.
        inspection = new TQtInspection;
        inspection->setParent(QCoreApplication::instance());
        // A program that never quits its event loop (one that runs only a dialog's exec, or
        // none) sends no aboutToQuit: the window must still end while widgets can be made and
        // destroyed, at the start of the application's destruction, not among its children.
        qRemovePostRoutine(EndTheInspection);
        qAddPostRoutine(EndTheInspection);
    }
    inspection->Inspect(window);
    return inspection;
}

} // namespace oi
