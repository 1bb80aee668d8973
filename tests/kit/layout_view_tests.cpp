/*
 * Loads small QML snippets into a test window and checks the sizes, positions and text the layout
 * helpers give at chosen window widths. Each test builds its own OwnRootKit, finds items by
 * objectName and compares exact numbers, so a changed cap, margin or padding rule fails a named
 * row. The footer test also writes the application version, which is shared by the whole process,
 * and puts the old value back at its end.
 */
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "app/app_version.h"

#include <QCoreApplication>
#include <QTest>

namespace {
} // namespace

// The page layout helpers as views: the centred box and list rows, the brand footer.
class LayoutViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and data row, when the kit local to the test is
    // already destroyed, so warnings from its teardown count too.
    void cleanup() { NO_QML_WARNINGS(); }

    void centeredOnDesktop_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<double>("boxWidth");
        QTest::newRow("wide, capped") << 1500 << 1280.0;
        // Below the cap, 96 px stay free on each side: 1200 - 2 * 96 = 1008.
        QTest::newRow("wide, margins") << 1200 << 1008.0;
        QTest::newRow("narrow, edge to edge") << 700 << 700.0;
    }
    void centeredOnDesktop()
    {
        QFETCH(int, windowWidth);
        QFETCH(double, boxWidth);
        OwnRootKit h;
        QVERIFY2(h.load(R"(CenteredOnDesktop { anchors.fill: parent; Rectangle { width: parent.width; height: 20 } })",
                        windowWidth, 600),
                 qPrintable(h.errors()));
        QQuickItem* box = h.item("centeredBox");
        QVERIFY(box);
        QCOMPARE(box->width(), boxWidth);
        QCOMPARE(box->x(), (windowWidth - boxWidth) / 2);
        NO_QML_WARNINGS();
    }

    void centeredListRows_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QByteArray>("padding");
        QTest::addColumn<double>("rowWidth");
        QTest::addColumn<double>("rowX");
        QTest::addColumn<double>("topMargin");
        QTest::addColumn<double>("bottomMargin");
        // The row's x is half of what its width leaves over: (1500 - 1280) / 2 = 110.
        QTest::newRow("wide, capped") << 1500 << QByteArray() << 1280.0 << 110.0 << 16.0 << 16.0;
        QTest::newRow("wide, margins") << 1000 << QByteArray() << 808.0 << 96.0 << 16.0 << 16.0;
        // The composer's clearance goes to the bottom only; phone rows stay full width.
        QTest::newRow("phone under the composer") << 400 << QByteArray("bottomClearance: 90") << 368.0 << 16.0 << 16.0
                                                  << 106.0;
        // An explicit bottomPadding replaces the default 16 before the clearance is added: 32 + 90
        // = 122, against 16 + 90 = 106 in the row above.
        QTest::newRow("phone, 16 16 16 32") << 400 << QByteArray("bottomPadding: 32; bottomClearance: 90") << 368.0
                                            << 16.0 << 16.0 << 122.0;
        // The side paddings override padding, so rows keep 400 - 2 * 16 = 368 while top and bottom
        // take the 12.
        QTest::newRow("16 horizontal, 12 vertical") << 400 << QByteArray("padding: 12; leftPadding: 16; rightPadding: 16")
                                                    << 368.0 << 16.0 << 12.0 << 12.0;
    }
    void centeredListRows()
    {
        QFETCH(int, windowWidth);
        QFETCH(QByteArray, padding);
        QFETCH(double, rowWidth);
        QFETCH(double, rowX);
        QFETCH(double, topMargin);
        QFETCH(double, bottomMargin);
        OwnRootKit h;
        QVERIFY2(h.load("CenteredListView { objectName: \"list\"; anchors.fill: parent; model: 3; " + padding
                            + "\n rowDelegate: Rectangle { height: 40 } }",
                        windowWidth, 600),
                 qPrintable(h.errors()));
        QQuickItem* list = h.item("list");
        // Rows may appear after load() returns, hence the retry; constFirst() below needs a list
        // that is not empty.
        QTRY_COMPARE(h.items("centeredRow").size(), 3);
        QQuickItem* row = h.items("centeredRow").constFirst();
        QCOMPARE(row->width(), rowWidth);
        QCOMPARE(row->x(), rowX);
        QCOMPARE(list->property("topMargin").toDouble(), topMargin);
        QCOMPARE(list->property("bottomMargin").toDouble(), bottomMargin);
        NO_QML_WARNINGS();
    }

    void brandFooterWaitsForTheVersion()
    {
        const QString before = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QString());
        {
            OwnRootKit h;
            QVERIFY2(h.load(R"(BrandFooter { objectName: "footer" })"), qPrintable(h.errors()));
            QQuickItem* footer = h.item("footer");
            QVERIFY(footer->property("version").toString().isEmpty());
            QCOMPARE(footer->implicitHeight(), 0.0);
        }
        // Set before initialize() and before the second kit loads, so the new footer finds the
        // version in place. The part after the plus sign ends up in brackets.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4.0+52"));
        AppVersion::initialize();
        {
            OwnRootKit h;
            QVERIFY2(h.load(R"(BrandFooter { objectName: "footer" })"), qPrintable(h.errors()));
            QQuickItem* footer = h.item("footer");
            QCOMPARE(footer->property("version").toString(), QStringLiteral("v1.4.0 (52)"));
            QVERIFY(footer->implicitHeight() > 0);
            NO_QML_WARNINGS();
        }
        QCoreApplication::setApplicationVersion(before);
    }
};
MORVANE_TEST(LayoutViewsTest)

#include "layout_view_tests.moc"
