#pragma once
// The inspector in a plain Qt Widgets program: one call opens the window on the program's
// objects, in the program's own QApplication. No form of the platform and no application
// object are made by hand.
//
//   QApplication app(argc, argv);
//   QMainWindow window;
//   window.show();
//   oi::InspectQtWindow(&window);
//   return app.exec();
//
// The component list is the object tree of the program's windows: each entry
// `objectName: ClassName`, an unnamed object its class and a number that stays while it
// lives. It follows objects made and destroyed, and windows shown later. The inspector's own
// windows are left out unless asked (SetShowOwnWindows). A pick (Ctrl+Shift+C) takes the
// innermost widget under a click anywhere in the program.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace oi {

class TApplication;
class TComponent;
class TFrmProperties;
class TPropertiesComponent;
class TQtObject;

class TQtInspection final : public QObject {
public:
    // Starts the platform's application object over the program's QApplication when none
    // runs; a QApplication must exist.
    TQtInspection();
    ~TQtInspection() override;

    // Lists the program's windows (the object's own among them) and shows `object`.
    void Inspect(QObject* object);
    // Lists `root`'s tree too: an object of no window, or one living in another thread.
    void List(QObject* root);
    // Lists the program's windows again now; the list also follows by itself, at the event
    // loop's next turn after objects came or went.
    void ListAgain();

    // The inspector component (parts, filters, switches) and its window; null once ended.
    TPropertiesComponent* Component() const { return FComponent.get(); }
    TFrmProperties* Window() const;
    // The proxy standing for `object`; null when it is not listed.
    TQtObject* ProxyOf(const QObject* object) const;

    bool ShowOwnWindows() const { return FShowOwnWindows; }
    void SetShowOwnWindows(bool shown);

    // Frees the window, the proxies and what this inspection started; the program's objects
    // stay as they are. Runs by itself when the application is about to quit.
    void End();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TListing;
    // Wraps `root` unless its tree is listed already.
    TQtObject* ListTree(QObject* root);
    // Wraps the program's windows not yet listed, and lets go of proxies of destroyed roots.
    void SyncWindows();
    // The window lists again at the next turn (once, however many times asked meanwhile).
    void ListSoon();
    bool Listed(const QObject* root) const;
    // Places the window beside the program's window it was opened for.
    void PlaceBesideHost();
    // Watches the program's events for windows shown (only while the window is open).
    void FollowWindows(bool follow);

    std::unique_ptr<TApplication> FApplication;
    // Owns the proxy of every listed tree: the listing's root, never shown itself.
    std::unique_ptr<TComponent> FRoots;
    std::unique_ptr<TPropertiesComponent> FComponent;
    // The program's window to place the window beside, until it is on screen.
    QPointer<QWidget> FHost;
    bool FShowOwnWindows = false;
    bool FListPending = false;
    bool FFollowingWindows = false;
    bool FEnded = false;
};

// Opens the inspector window on `window`'s program and shows `window`. A second call shows
// the same window on another object. The inspection ends, its window with it, when the
// application is about to quit; a program may end it sooner with End().
TQtInspection* InspectQtWindow(QWidget* window);

} // namespace oi
