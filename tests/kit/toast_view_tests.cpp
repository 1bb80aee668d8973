#include "support/kit_harness.h"
#include "support/test_main.h"

#include "app/toast_queue.h"

#include <QTest>

#include <algorithm>

namespace {
} // namespace

// The toast stack is not modal: it takes input only inside its cards.
class ToastStackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void clicksBesideToastsReachThePage()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            property int pageClicks: 0
            MouseArea { anchors.fill: parent; onClicked: window.pageClicks++ }
            ToastLayer { objectName: "layer" })"),
                 qPrintable(h.errors()));
        auto& queue = h.services().toasts();
        queue.show(QStringLiteral("Saved"), {}, ToastVariant::info, {}, 60000);
        queue.show(QStringLiteral("I couldn't save the note because the server refused it"),
                   QStringLiteral("Check your connection and try again."), ToastVariant::error, {}, 60000);
        QTRY_COMPARE(h.items("toast").size(), 2);
        auto toasts = h.items("toast");
        const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF()).y(); };
        QTRY_VERIFY(qAbs(top(toasts.first()) - top(toasts.last())) > 20); // laid out in the column
        std::sort(toasts.begin(), toasts.end(), [&](QQuickItem* a, QQuickItem* b) { return top(a) < top(b); });
        QQuickItem* upper = toasts.first();
        QQuickItem* lower = toasts.last();
        // 8 px between the cards; the lower (newest) card ends 16 px above the bottom edge.
        QTRY_COMPARE(top(lower) - (top(upper) + upper->height()), 8.0);
        QCOMPARE(top(lower) + lower->height(), 800.0 - 16);
        // Each card takes the width of its text once laid out; a loaded machine may not be there yet.
        QTRY_VERIFY(lower->width() > upper->width());
        // The gap belongs to the page, as does the room beside the narrower card.
        const QPointF gap = lower->mapToScene(QPointF(lower->width() / 2, -4));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, gap.toPoint());
        QCOMPARE(h.window()->property("pageClicks").toInt(), 1);
        const QPointF beside = upper->mapToScene(QPointF(-4, upper->height() / 2));
        QVERIFY(beside.x() > lower->mapToScene(QPointF()).x());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, beside.toPoint());
        QCOMPARE(h.window()->property("pageClicks").toInt(), 2);
        // A click on a card stays with the card.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(upper));
        QCOMPARE(h.window()->property("pageClicks").toInt(), 2);
        NO_QML_WARNINGS();
    }

    // A custom kind draws the card of its file (here the update notice) with the toast's data.
    void customKindDrawsItsFile()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            ToastLayer {
                objectName: "layer"
                customCards: ({ update: "qrc:/qt/qml/Morvane/widgets/app/UpdateToastCard.qml" })
            })"),
                 qPrintable(h.errors()));
        h.services().toasts().show(QStringLiteral("Update"), {}, ToastVariant::info, {}, 60000,
                                    QStringLiteral("update"),
                                    {{QStringLiteral("title"), QStringLiteral("Version 2 is ready")},
                                     {QStringLiteral("message"), QStringLiteral("Restart to update.")}});
        QQuickItem* card = nullptr;
        QTRY_VERIFY((card = h.item("updateToastCard")));
        QCOMPARE(card->property("title").toString(), QStringLiteral("Version 2 is ready"));
        QCOMPARE(card->property("message").toString(), QStringLiteral("Restart to update."));
        QMetaObject::invokeMethod(card, "close");
        QTRY_VERIFY(!h.item("updateToastCard"));
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(ToastStackTest)

#include "toast_view_tests.moc"
