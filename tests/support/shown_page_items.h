#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QTest>

#include <functional>

// The first shown item of that name with a width, breadth first below `root` (delegates too):
// a hidden branch is never entered, so an item that is laid out but not on screen is not found.
inline QQuickItem* shownSizedItem(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (!item || !item->isVisible()) continue;
        if (item->objectName() == name && item->width() > 0) return item;
        todo.append(item->childItems());
    }
    return nullptr;
}

// As above, waiting up to five seconds for it below whatever `root` gives at each try (the
// current page changes as the router moves); a warning names what never showed.
inline QQuickItem* waitShownSizedItem(const std::function<QQuickItem*()>& root, const QString& name)
{
    QQuickItem* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = shownSizedItem(root(), name)) != nullptr; }, 5000))
        qWarning("%s is not shown", qPrintable(name));
    return found;
}
