#pragma once
// Components standing for widgets the platform did not make (the widgets of a plain Qt
// program, seen through proxies): a pick reports them as it reports a control, and the
// highlight frame outlines them. A layer that makes such components registers how to find
// them; the controls layer knows nothing else of them.
#include <QWidget>

#include <functional>

namespace oi {

class TComponent;
class TControl;

// The control whose widget is `widget` or (`ancestors`) holds it most closely; null for a
// widget the platform did not make (nor holds).
TControl* ControlOfWidget(QWidget* widget, bool ancestors = true);

class TWidgetStandIns {
public:
    // The component standing for exactly this widget, or null.
    using TFindProc = std::function<TComponent*(QWidget* widget)>;
    // The widget a component stands for, or null when it stands for none (or none any more).
    using TWidgetProc = std::function<QWidget*(const TComponent* component)>;

    // Registers a source of stand-ins under `key` (a registration of the same key is replaced).
    static void Add(const void* key, TFindProc find, TWidgetProc widgetOf);
    static void Remove(const void* key);

    // What the registered sources say; null when none knows.
    static TComponent* ComponentOf(QWidget* widget);
    static QWidget* WidgetOf(const TComponent* component);
};

} // namespace oi
