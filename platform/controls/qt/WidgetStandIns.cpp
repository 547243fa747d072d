/*
 * Keeps one list of registered sources that map widgets to the components standing for them and
 * back, and finds the control behind a widget the platform made. Lookups ask the sources in order
 * of registration and take the first answer that is not null.
 */
#include "platform/controls/qt/WidgetStandIns.h"

#include "platform/controls/qt/QtControls.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace oi {

namespace {

struct TSource {
    const void* Key;
    TWidgetStandIns::TFindProc Find;
    TWidgetStandIns::TWidgetProc WidgetOf;
};

std::vector<TSource>& Sources()
{
    // Created on first use, so a source can register even during static initialisation.
    static std::vector<TSource> sources;
    return sources;
}

} // namespace

TControl* ControlOfWidget(QWidget* widget, bool ancestors)
{
    // A control is recognised by the event bridge among its widget's children. Without `ancestors`
    // the loop ends after `widget` itself.
    for (QWidget* w = widget; w; w = ancestors ? w->parentWidget() : nullptr)
        for (QObject* child : w->children())
            if (auto* bridge = dynamic_cast<TEventBridge*>(child); bridge && bridge->Control())
                return bridge->Control();
    return nullptr;
}

void TWidgetStandIns::Add(const void* key, TFindProc find, TWidgetProc widgetOf)
{
    // Keeps keys unique; a replaced source moves to the end of the asking order.
    Remove(key);
    Sources().push_back({key, std::move(find), std::move(widgetOf)});
}

void TWidgetStandIns::Remove(const void* key)
{
    std::erase_if(Sources(), [key](const TSource& source) { return source.Key == key; });
}

TComponent* TWidgetStandIns::ComponentOf(QWidget* widget)
{
    if (!widget)
        return nullptr;
    // A copy: a source may register or leave while it is asked.
    const std::vector<TSource> sources = Sources();
    for (const TSource& source : sources)
        if (TComponent* component = source.Find(widget))
            return component;
    return nullptr;
}

QWidget* TWidgetStandIns::WidgetOf(const TComponent* component)
{
    if (!component)
        return nullptr;
    const std::vector<TSource> sources = Sources();
    for (const TSource& source : sources)
        if (QWidget* widget = source.WidgetOf(component))
            return widget;
    return nullptr;
}

} // namespace oi
