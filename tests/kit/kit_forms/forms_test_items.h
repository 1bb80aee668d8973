#pragma once

#include "support/kit_harness.h"

#include <algorithm>

// Finding items of the kit views by place: Repeater rows come back in no particular order.
namespace formstest {
inline QList<QQuickItem*> byY(QList<QQuickItem*> items)
{
    std::sort(items.begin(), items.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    return items;
}
inline QList<QQuickItem*> byX(QList<QQuickItem*> items)
{
    std::sort(items.begin(), items.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
    return items;
}
// The item named `name` inside the item named `root`.
inline QQuickItem* inside(const KitHarness& h, const char* root, const char* name)
{
    QQuickItem* r = h.item(QLatin1String(root));
    for (QQuickItem* it : h.items(QLatin1String(name)))
        if (r && r->isAncestorOf(it)) return it;
    return nullptr;
}
} // namespace formstest
