#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

// The first item named `name` in the visual tree below `root` (popups included, since their
// items hang below the window's overlay), depth first; visibleOnly skips hidden matches.
inline QQuickItem* findVisualItem(QQuickItem* root, const QString& name, bool visibleOnly = false)
{
    if (!root) return nullptr;
    if (root->objectName() == name && (!visibleOnly || root->isVisible())) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findVisualItem(child, name, visibleOnly)) return found;
    }
    return nullptr;
}

// True when an item and all its ancestors are visible.
inline bool shownOnScreen(QQuickItem* item)
{
    for (QQuickItem* it = item; it; it = it->parentItem()) {
        if (!it->isVisible()) return false;
    }
    return item != nullptr;
}

// Every shown item named `name` below `root`, in the order of the visual tree (a list's rows
// hang in it, made and dropped as the list scrolls: look them up anew after a change).
inline QList<QQuickItem*> shownVisualItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    if (!root) return out;
    if (root->objectName() == name && shownOnScreen(root)) out.append(root);
    for (QQuickItem* child : root->childItems()) out.append(shownVisualItems(child, name));
    return out;
}
