#pragma once

// Driving a page that a KitHarness shows the way a user does: clicks on items once they stand
// still (rows and menus appear before their layouts place them, and menus animate in), typing,
// and the rows of an open popup menu by their labels.

#include "support/kit_harness.h"
#include "support/quick_items.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <optional>

// Clicks the item at `at` (in its own coordinates; its centre when not given) once its place has
// stayed the same for three looks; fails the test when there is no item.
inline void clickWhenStill(QQuickItem* target, std::optional<QPointF> at = std::nullopt)
{
    QVERIFY(target);
    const auto point = [&] {
        return at ? target->mapToScene(*at).toPoint() : KitHarness::centre(target);
    };
    QPoint last(-1, -1);
    int still = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QPoint now = point();
            still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        }(),
        5000);
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, point());
}

inline void typeInto(QQuickWindow* window, const char* text)
{
    for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}

// The shown row of the open popup menu whose label is `label`.
inline QQuickItem* openMenuRow(const KitHarness& harness, const QString& label)
{
    for (QQuickItem* row : harness.items(QStringLiteral("menuRow"))) {
        QQuickItem* text = findVisualItem(row, QStringLiteral("rowLabel"), true);
        if (row->isVisible() && text && text->property("text").toString() == label) return row;
    }
    return nullptr;
}
