#pragma once

// What the report view tests share: a page file of the feature shown with the controller its
// route made, a click on an item once it stands still (laid out, no longer moving), and whether
// an item is there and shown.

#include "support/kit_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <QtQuickTest/quicktest.h>

namespace reports_test {

// The feature's page file made with its controller, filling a harness window of the given size;
// null (with the component's errors logged) when it cannot be made.
inline std::unique_ptr<QQuickItem> showPage(KitHarness& harness, const char* file, QObject* controller, int width, int height)
{
    if (!controller || !harness.load("", width, height)) return nullptr;
    QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Reports/") + QLatin1String(file)));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}}));
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    made.release();
    // A child of the window as well, so that its popups are found by name; the caller still
    // deletes it first.
    item->setParent(harness.window()->contentItem());
    item->setParentItem(harness.window()->contentItem());
    item->setSize(harness.window()->size());
    return std::unique_ptr<QQuickItem>(item);
}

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
