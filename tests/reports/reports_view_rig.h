#pragma once

// What the report view tests share: a click on an item once it stands still (laid out, no
// longer moving), and whether an item is there and shown.

#include "support/kit_harness.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace reports_test {

// False when the item is missing or never stood still.
inline bool clickSettled(QQuickItem* target)
{
    if (!target) return false;
    QPoint last(-1, -1);
    int still = 0;
    if (!QTest::qWaitFor([&] {
            const QPoint now = KitHarness::centre(target);
            still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        }))
        return false;
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, last);
    return true;
}

// The first item named so among the visual descendants of root (delegates included).
inline QQuickItem* descendantNamed(QQuickItem* root, const QString& name)
{
    if (!root) return nullptr;
    QList<QQuickItem*> stack = root->childItems();
    while (!stack.isEmpty()) {
        QQuickItem* item = stack.takeFirst();
        if (item->objectName() == name) return item;
        stack.append(item->childItems());
    }
    return root->findChild<QQuickItem*>(name); // items kept in an object list, not as visual children

}

inline bool shownItem(const KitHarness& harness, const QString& name)
{
    QQuickItem* found = harness.item(name);
    return found && found->isVisible();
}

} // namespace reports_test
