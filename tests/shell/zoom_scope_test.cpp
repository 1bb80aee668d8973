/*
 * Checks the canvas that ZoomScope gives a child: the scope's own size divided by the zoom factor,
 * then scaled back up by it. One test parents the child first and sets size before zoom; the other
 * zooms first, adds the child later and resizes, so neither order may matter.
 */
#include "support/test_main.h"

#include "features/shell/zoom_scope.h"

#include <QQuickItem>
#include <QTest>

class ZoomScopeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void childCanvas_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("1.0 unchanged") << 1.0 << 1600.0 << 900.0 << QSizeF(1600, 900);
        QTest::newRow("2.0 halves") << 2.0 << 1600.0 << 900.0 << QSizeF(800, 450);
        QTest::newRow("0.6 grows") << 0.6 << 1600.0 << 900.0 << QSizeF(1600 / 0.6, 1500);
        QTest::newRow("1.25") << 1.25 << 1000.0 << 500.0 << QSizeF(800, 400);
        // 5.0 gives the same canvas as 2.0, 1600 / 2 by 900 / 2, so the factor stops at 2.0.
        QTest::newRow("out of bounds clamped") << 5.0 << 1600.0 << 900.0 << QSizeF(800, 450);
    }
    void childCanvas()
    {
        QFETCH(double, zoom);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QSizeF, canvas);
        ZoomScope scope;
        // Declared after the scope so that it is destroyed first; otherwise its QObject parent
        // would try to delete a stack object.
        QQuickItem child(&scope);
        child.setPosition(QPointF(7, 9)); // the scope places it at its top-left corner
        scope.setSize(QSizeF(width, height));
        scope.setZoomFactor(zoom);
        QCOMPARE(child.size(), canvas);
        QCOMPARE(QSizeF(scope.logicalWidth(), scope.logicalHeight()), canvas);
        QCOMPARE(child.position(), QPointF(0, 0));
        QCOMPARE(child.transformOrigin(), QQuickItem::TopLeft);
        // Drawn at the factor, the canvas fills exactly the scope's own rectangle.
        QCOMPARE(child.mapToItem(&scope, QPointF(canvas.width(), canvas.height())), QPointF(width, height));
        QVERIFY(scope.clip());
    }

    void followsResizeAndLateChildren()
    {
        ZoomScope scope;
        scope.setZoomFactor(2.0);
        scope.setSize(QSizeF(400, 200));
        QQuickItem child;
        // The child arrives after zoom and size are set and must be sized at once: 400 / 2 by 200
        // / 2.
        child.setParentItem(&scope);
        QCOMPARE(child.size(), QSizeF(200, 100));
        scope.setSize(QSizeF(800, 600));
        QCOMPARE(child.size(), QSizeF(400, 300));
        QCOMPARE(child.scale(), 2.0);
    }
};

MORVANE_TEST(ZoomScopeTest)
#include "zoom_scope_test.moc"
