// The inbox page as a user sees it: the rows of two platforms with their unread badges and the
// filter bar, in both themes, saved as screenshots.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

// Loads the real inbox page over a rig filled with two social and two WhatsApp conversations, once
// per theme, and saves a screenshot of each. The rig's controller gets its data first, then the
// page is created with that controller and placed in the harness window. Since rows and header
// appear over time, the test waits for them before it looks at their content. QML errors are
// checked last, after the page is gone.
class InboxViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inboxShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void inboxShot()
    {
        QFETCH(bool, dark);
        MessagingRig m;
        m.accounts(R"([{"platform":"FACEBOOK","platformUserId":"page-1","displayName":"Studio Page"}])",
                   R"([{"platform":"WHATSAPP","platformUserId":"w1","metadata":{"phoneNumbers":[{"displayPhoneNumber":"+49 30 1234"}]}}])");
        // The two lists interleave by time: t1, w-1, t2, w-2. That makes Lea Brandt row 0 and Max
        // row 3. Tom's name contains tags, so the screenshot shows how a row draws markup in a
        // name.
        m.social(R"([{"id":"t1","updated_time":"2026-03-04T09:05:00Z","unread_count":2,"snippet":"Are you open on Sunday?",
                      "participants":{"data":[{"id":"page-1","name":"Studio"},{"id":"lea","name":"Lea Brandt"}]}},
                     {"id":"t2","updated_time":"2026-03-01T10:00:00Z","snippet":"Thanks again!",
                      "participants":{"data":[{"id":"page-1","name":"Studio"},{"id":"tom","name":"Tom <b>Reed</b>"}]}}])");
        m.whatsapp(R"([{"id":"w-1","updated_time":"2026-03-04T08:15:00Z","unread_count":1,"snippet":"Is Thursday still free?",
                        "participants":{"data":[{"id":"self","name":"Studio"},{"id":"nora","name":"Nora Quinn"}]}},
                       {"id":"w-2","updated_time":"2026-02-20T08:15:00Z",
                        "participants":{"data":[{"id":"self","name":"Studio"},{"id":"max","name":"Max"}]}}])");
        MessagingInboxController* c = m.openInbox();
        QVERIFY(c);
        QTRY_COMPARE(c->conversations()->count(), 4);

        // Declared after the rig and so destroyed before it, which keeps the controller's rig
        // alive for as long as the harness exists.
        KitHarness harness(m.rig.core());
        AppTheme::of(m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 1000, 760);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/MessagingPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        for (const char* part : {"InboxListHeader", "InboxSkeletonRows", "InboxNotice", "InboxConversationRow"}) {
            // Each part is compiled on its own, so a broken one fails with its own error text.
            QQmlComponent piece(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/%1.qml").arg(QLatin1String(part))));
            QVERIFY2(piece.isReady(), qPrintable(piece.errorString()));
        }
        // The controller is set during creation, so the page's first bindings already see it. The
        // pointer owns the page; the visual parent set below only gets it drawn.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(c)}}));
        QVERIFY2(made, qPrintable(component.errorString()));
        auto* page = qobject_cast<QQuickItem*>(made.get());
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        // Four conversations make row 3 the last one, so its presence means the list has got to
        // the end of its data.
        QTRY_VERIFY(harness.item(QStringLiteral("inboxRow_3")));
        QCOMPARE(harness.item(QStringLiteral("inboxList"))->isVisible(), true);
        QQuickItem* listView = harness.item(QStringLiteral("inboxList"));
        QTRY_VERIFY(listView->property("headerItem").value<QQuickItem*>());
        QVERIFY(harness.item(QStringLiteral("inboxControls"))->isVisible());
        QQuickItem* firstRow = harness.item(QStringLiteral("inboxRow_0"));
        QCOMPARE(QQmlProperty::read(firstRow, QStringLiteral("name")).toString(), QStringLiteral("Lea Brandt"));
        const QImage shot = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                            dark ? QStringLiteral("messaging_inbox_dark.png") : QStringLiteral("messaging_inbox_light.png"));
        QVERIFY(!shot.isNull());
        // The page is destroyed before the errors are read, so those raised while it is torn down
        // count too.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(InboxViewTest)
#include "inbox_view_tests.moc"
