#include "support/kit_harness.h"
#include "support/test_main.h"

#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/controls_palette.h"
#include "theme/ui/modal_backdrop.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QWheelEvent>
#include <QTest>

namespace {

// A vertical drag in `steps` moves `ms` apart. Times are the events' own (QTest advances them),
// so speeds are exact and nothing waits. The release comes `pause` ms after the last move.
void drag(QQuickWindow* w, QPoint from, int dy, int steps, int ms, int pause, bool release = true)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from, 1);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(w, from + QPoint(0, dy * i / steps), ms);
    if (release) QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(0, dy), pause);
}
void releaseAt(QQuickWindow* w, QPoint at) { QTest::mouseRelease(w, Qt::LeftButton, {}, at, 500); }

constexpr int kSlow = 500; // a pause this long before the release: no fling

const QByteArray kListSheet = R"(
    property int closed: 0
    property int taps: 0
    ElegantDraggableSheet {
        objectName: "sheet"
        scrollTarget: list
        onFinished: window.closed++
        ListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            model: 60
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                width: 560
                height: 40
                MouseArea { anchors.fill: parent; onClicked: window.taps++ }
            }
        }
    })";
} // namespace

class DraggableSheetTest : public QObject {
    Q_OBJECT

    QObject* openSheet(KitHarness& h)
    {
        QObject* sheet = h.object("sheet");
        QMetaObject::invokeMethod(sheet, "open");
        if (!QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, 5000)) return nullptr;
        return sheet;
    }
    static QObject* modelOf(QObject* sheet) { return qvariant_cast<QObject*>(sheet->property("model")); }
    static qreal sizeOf(QObject* sheet) { return modelOf(sheet)->property("size").toReal(); }

private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void chromeFlingClosesAndSlowReleaseSnaps()
    {
        OwnRootKit h;
        QVERIFY(h.load(R"(
            property int closed: 0
            ElegantDraggableSheet { objectName: "sheet"; onFinished: window.closed++ })", 600, 800));
        QObject* sheet = openSheet(h);
        QVERIFY(sheet);
        QCOMPARE(sizeOf(sheet), 0.55);
        QCOMPARE(h.services().modalPresence().count(), 1);
        QQuickItem* area = h.item("sheetDragArea");
        QVERIFY(area);
        const QPoint start = area->mapToScene(QPointF(area->width() / 2, 40)).toPoint();

        // Up 120 px slowly: the sheet follows the finger (120 / 800 of the window), then settles
        // back at the nearest size.
        drag(h.window(), start, -120, 6, 50, kSlow, false);
        QVERIFY(qAbs(sizeOf(sheet) - 0.70) < 0.002);
        releaseAt(h.window(), start + QPoint(0, -120));
        QTRY_COMPARE(sizeOf(sheet), 0.55);

        // Down 40 px at 1000 px/s: a fling below 0.55, which closes the sheet.
        drag(h.window(), start, 40, 2, 20, 20);
        QTRY_COMPARE(h.window()->property("closed").toInt(), 1);
        QCOMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }

    void listScrollsOnlyAtTheTop()
    {
        OwnRootKit h;
        QVERIFY2(h.load(kListSheet, 600, 800), qPrintable(h.errors()));
        QObject* sheet = openSheet(h);
        QVERIFY(sheet);
        QQuickItem* list = h.item("list");
        QVERIFY(list);
        auto contentY = [list] { return list->property("contentY").toReal(); };
        const QPoint at(300, 600);

        // Below the top the list does not scroll by itself, but its rows still take taps.
        QVERIFY(!list->property("interactive").toBool());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, at);
        QCOMPARE(h.window()->property("taps").toInt(), 1);
        // An upward drag on the list grows the sheet; the list stays at its start.
        drag(h.window(), at, -100, 5, 50, kSlow, false);
        QVERIFY(qAbs(sizeOf(sheet) - 0.675) < 0.002);
        QCOMPARE(contentY(), 0.0);
        releaseAt(h.window(), at + QPoint(0, -100));
        QTRY_COMPARE(sizeOf(sheet), 0.55);
        QCOMPARE(h.window()->property("taps").toInt(), 1); // a drag is no tap

        // A drag past the largest size: the sheet stops at 0.93 and the rest scrolls the list.
        drag(h.window(), at, -400, 20, 50, kSlow);
        QCOMPARE(sizeOf(sheet), 0.93);
        QVERIFY(list->property("interactive").toBool());
        const qreal handedOn = contentY();
        QVERIFY2(handedOn > 50 && handedOn < 150, qPrintable(QString::number(handedOn)));

        // At the top an upward drag scrolls the list; the sheet stays.
        drag(h.window(), at, -200, 10, 50, kSlow);
        QTRY_VERIFY(contentY() > handedOn + 150);
        QCOMPARE(sizeOf(sheet), 0.93);
        NO_QML_WARNINGS();
    }

    void downwardDragAtScrollTopMovesTheSheet()
    {
        OwnRootKit h;
        QVERIFY2(h.load(kListSheet, 600, 800), qPrintable(h.errors()));
        QObject* sheet = openSheet(h);
        QVERIFY(sheet);
        QQuickItem* list = h.item("list");
        auto contentY = [list] { return list->property("contentY").toReal(); };
        QMetaObject::invokeMethod(modelOf(sheet), "release", Q_ARG(qreal, -400)); // up to 0.93
        QTRY_COMPARE(sizeOf(sheet), 0.93);
        list->setProperty("contentY", 100.0);
        const QPoint at(300, 400);

        // Down 200 px: the list scrolls back to its start first, then the sheet follows.
        drag(h.window(), at, 200, 10, 50, kSlow, false);
        QCOMPARE(contentY(), 0.0);
        // The list takes its 100 px plus its own drag threshold; the sheet follows with the rest.
        QVERIFY2(sizeOf(sheet) < 0.93 - 0.05 && sizeOf(sheet) > 0.93 - 0.126, qPrintable(QString::number(sizeOf(sheet))));
        releaseAt(h.window(), at + QPoint(0, 200));
        QTRY_COMPARE(sizeOf(sheet), 0.93); // nearest size
        QCOMPARE(h.window()->property("closed").toInt(), 0);

        // With the list at its start a quick downward drag below 0.55 flings the sheet closed.
        drag(h.window(), at, 320, 16, 20, 20);
        QTRY_COMPARE(h.window()->property("closed").toInt(), 1);
        QCOMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }

    void wheelRaisesTheSheet()
    {
        OwnRootKit h;
        QVERIFY2(h.load(kListSheet, 600, 800), qPrintable(h.errors()));
        QObject* sheet = openSheet(h);
        QVERIFY(sheet);
        QQuickItem* list = h.item("list");
        quint64 time = 1000;
        auto wheel = [&h, &time](int delta) {
            const QPointF at(300, 600);
            QWheelEvent event(at, h.window()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // The list measures wheel speed from the events' times; equal times would be ignored.
            event.setTimestamp(time += 100);
            QGuiApplication::sendEvent(h.window(), &event);
        };
        wheel(-120); // scrolling down on the sheet raises it to its next size
        QTRY_COMPARE(sizeOf(sheet), 0.93);
        QCOMPARE(list->property("contentY").toReal(), 0.0);
        wheel(120); // scrolling back up never closes it
        QCOMPARE(sizeOf(sheet), 0.93);
        QVERIFY(sheet->property("opened").toBool());
        QVERIFY(list->property("interactive").toBool()); // from here on the list takes the wheel
        wheel(-120);
        wheel(-120);
        QTRY_VERIFY(list->property("contentY").toReal() > 0);
        QCOMPARE(sizeOf(sheet), 0.93);
        NO_QML_WARNINGS();
    }

    void windowResizeKeepsTheSize()
    {
        OwnRootKit h;
        QVERIFY2(h.load(kListSheet, 600, 800), qPrintable(h.errors()));
        QObject* sheet = openSheet(h);
        QVERIFY(sheet);
        auto* popupItem = qvariant_cast<QQuickItem*>(sheet->property("contentItem"));
        QVERIFY(popupItem);
        QCOMPARE(sheet->property("height").toReal(), 0.55 * 800);
        h.window()->resize(600, 600);
        QTRY_COMPARE(sheet->property("height").toReal(), 0.55 * 600);
        QCOMPARE(sizeOf(sheet), 0.55);
        QVERIFY(!modelOf(sheet)->property("closing").toBool());
        QCOMPARE(sheet->property("y").toReal() + sheet->property("height").toReal(), 600.0);
        // And the drags measure against the new height: 60 px is now a tenth.
        drag(h.window(), QPoint(300, 450), -60, 3, 50, kSlow, false);
        QVERIFY(qAbs(sizeOf(sheet) - 0.65) < 0.002);
        releaseAt(h.window(), QPoint(300, 390));
        QTRY_COMPARE(sizeOf(sheet), 0.55);
        QVERIFY(sheet->property("opened").toBool());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(DraggableSheetTest)

// The standard and raw sheets close when dragged far or fast enough down, and ease back otherwise.
class SheetDragToCloseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void release_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("closes");
        // The sheets are 300 px tall; 4 moves of dy/4 each.
        QTest::newRow("standard, short and slow") << "standard" << 100 << 100 << kSlow << false;
        QTest::newRow("standard, past half, slow") << "standard" << 200 << 100 << kSlow << true;
        QTest::newRow("standard, short fling") << "standard" << 80 << 10 << 10 << true;
        QTest::newRow("raw, short and slow") << "raw" << 100 << 100 << kSlow << false;
        QTest::newRow("raw, short fling") << "raw" << 80 << 10 << 10 << true;
    }
    void release()
    {
        QFETCH(QString, form);
        QFETCH(int, dy);
        QFETCH(int, stepMs);
        QFETCH(int, pause);
        QFETCH(bool, closes);
        OwnRootKit h;
        const QByteArray body = R"(
            property int closed: 0
            property int taps: 0
            FORM {
                objectName: "sheet"
                onFinished: window.closed++
                Item {
                    implicitWidth: 400
                    implicitHeight: 300
                    Layout.fillWidth: true
                    Layout.preferredHeight: 300
                    Rectangle { objectName: "button"; width: 80; height: 40; x: 8; y: 8
                        MouseArea { anchors.fill: parent; onClicked: window.taps++ } }
                }
            })";
        QVERIFY2(h.load(QByteArray(body).replace("FORM", form == "raw" ? "ElegantRawSheet" : "ElegantSheet"), 600, 800),
                 qPrintable(h.errors()));
        QObject* sheet = h.object("sheet");
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* popup = sheet;
        QTRY_COMPARE(popup->property("y").toReal(), 800 - popup->property("height").toReal());
        const qreal restY = popup->property("y").toReal();
        QQuickItem* area = h.item("sheetDismissArea");
        QVERIFY(area);

        // A tap on a control inside reaches it and does not move the sheet.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("button")));
        QCOMPARE(h.window()->property("taps").toInt(), 1);

        const QPoint start = area->mapToScene(QPointF(area->width() / 2, 60)).toPoint();
        drag(h.window(), start, dy, 4, stepMs, 1, false);
        QCOMPARE(popup->property("y").toReal(), restY + dy); // the sheet follows the finger
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, start + QPoint(0, dy), pause);
        if (closes) {
            QTRY_COMPARE(h.window()->property("closed").toInt(), 1);
            QTRY_COMPARE(h.services().modalPresence().count(), 0);
        } else {
            QTRY_COMPARE(popup->property("y").toReal(), restY);
            QVERIFY(sheet->property("opened").toBool());
            QCOMPARE(h.window()->property("closed").toInt(), 0);
            QCOMPARE(h.services().modalPresence().count(), 1);
            QMetaObject::invokeMethod(sheet, "close");
            QTRY_COMPARE(h.services().modalPresence().count(), 0);
        }
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(SheetDragToCloseTest)

// The standard sheets blur the page the window names; the software renderer cannot blur, so
// there only the tint shows.
class SheetBackdropTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void backdropSeesTheWindowsPage()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            Rectangle { objectName: "page"; anchors.fill: parent; color: "white" }
            ElegantSheet { objectName: "sheet"; Text { text: "Body" } })"),
                 qPrintable(h.errors()));
        QQuickItem* page = h.item("page");
        ModalBackdrop::of(h.services()).setPage(page);
        QObject* sheet = h.object("sheet");
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem* blur = h.item("sheetBackdropBlur");
        QVERIFY(blur);
        // QML reads the same backdrop object as C++ (not one of its own).
        QCOMPARE(qvariant_cast<QQuickItem*>(blur->parentItem()->property("page")), page);
        QCOMPARE(blur->property("active").toBool(), ModalBackdrop::of(h.services()).blurs(blur));
        QVERIFY(!ModalBackdrop::of(h.services()).blurs(blur)); // the tests draw with the software renderer
        ModalBackdrop::of(h.services()).setPage(nullptr);
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_COMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(SheetBackdropTest)

// The stock controls take the theme's palette through the application palette.
class StockControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void followTheThemeMode()
    {
        QCOMPARE(QQuickStyle::name(), QStringLiteral("Basic"));
        OwnRootKit h;
        AppTheme& theme = AppTheme::of(h.services());
        ControlsPalette::install(theme);
        QVERIFY2(h.load(R"(
            Column {
                TextField { objectName: "field" }
                CheckBox { objectName: "check" }
                ToolTip { objectName: "tip"; text: "Hint"; visible: true }
            })"),
                 qPrintable(h.errors()));
        QQuickItem* field = h.item("field");
        QVERIFY(field);
        auto* background = qvariant_cast<QQuickItem*>(field->property("background"));
        QVERIFY(background);
        auto colour = [](QObject* o) { return o->property("color").value<QColor>().rgba(); };
        QCOMPARE(colour(background), 0xFFF3F0EAu);
        field->forceActiveFocus();
        QTRY_COMPARE(qvariant_cast<QObject*>(background->property("border"))->property("color").value<QColor>().rgba(),
                     0xFFD97548u);
        QCOMPARE(qvariant_cast<QObject*>(background->property("border"))->property("width").toReal(), 2.0);

        theme.setDark(true);
        QTRY_COMPARE(colour(background), 0xFF282828u);
        QCOMPARE(field->property("color").value<QColor>().rgba(), 0xFFB8B8B8u);
        QObject* tip = h.object("tip");
        auto* tipBackground = qvariant_cast<QQuickItem*>(tip->property("background"));
        QVERIFY(tipBackground);
        QTRY_COMPARE(colour(tipBackground), 0xFF2D2D2Du);
        theme.setDark(false);
        QTRY_COMPARE(colour(background), 0xFFF3F0EAu);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(StockControlsTest)

#include "sheet_drag_tests.moc"
