// The digest page and the list of past digests as a user sees them, loaded offscreen over the
// loopback server: the player's button, titles and slider while a long brief plays, the page of
// a missing digest without its history action, and the cards under three date headings, in the
// light and the dark mode (the screenshots).

#include "digests_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/digests/digest_detail_controller.h"
#include "features/digests/digests_list_controller.h"
#include "theme/app_theme.h"

#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace std::chrono_literals;

namespace {

// Holds one page in a window. Set the server's routes and open the controller first, then call
// show(); the lookups go through the harness, which is null until then. The rig is declared before
// the harness because the harness is built on its core and must be destroyed first.
struct DigestsView {
    DigestsRig rig;
    std::unique_ptr<KitHarness> harness;
    QPointer<QQuickItem> page;

    ~DigestsView()
    {
        // The page goes before the harness whose engine made it. If it is already gone, the
        // QPointer is null and the delete does nothing.
        delete page;
        harness.reset();
    }

    // Puts the page over an empty host item that fills the window. False means the host or the
    // page could not be created; for the page, the QML errors are logged.
    bool show(const QString& component, QObject* controller, bool dark, int width = 900, int height = 900)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", width, height)) return false;
        QQmlComponent made(&harness->engine(), DigestsFeature::page(component));
        // The controller is set during creation, so bindings that read it find it from their first
        // evaluation.
        QObject* object = made.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
        if (!object) {
            qWarning().noquote() << made.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // This sets the visual parent and leaves ownership alone, which is why the destructor
        // deletes the page itself. The size is copied once and does not follow the host later.
        page->setParentItem(host);
        page->setWidth(host->width());
        page->setHeight(host->height());
        return true;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
    // A missing item counts as not shown, so a negated check also passes when the item was never
    // created. Visibility includes the ancestors: an item inside a hidden parent is not shown.
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QString text(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    // Compares each grab of the window with the one before, so it takes at least two. Null grabs
    // are refused because two null images compare equal and would pass for a still window.
    bool standsStill() const
    {
        QImage last;
        return QTest::qWaitFor([&] {
            const QImage now = harness->window()->grabWindow();
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        });
    }
    // Clicks the centre of an item once it has stopped moving, since a click aimed during layout
    // could land beside it. False means no target, or one that never came to rest in time.
    static bool click(QQuickItem* target)
    {
        if (!target) return false;
        QPoint last(-1, -1);
        int still = 0;
        if (!QTest::qWaitFor([&] {
                const QPoint now = KitHarness::centre(target);
                // Counts the polls in a row with the same centre and no polish pending; a move or
                // a scheduled polish resets it to 0. The first poll differs from (-1, -1), so
                // three still ones need at least four polls.
                still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
                last = now;
                return still >= 3;
            }))
            return false;
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, last);
        return true;
    }
};

// The text mixes bold, a link, headings and a list. The audioUrl makes the page offer listening
// instead of generating; the test's player just records it, so nothing has to answer there.
Json longDigest()
{
    std::string body = "## The **harbour** vote moved a week\n\nThe council delayed the vote to next Tuesday. "
                       "Read [the minutes](https://example.org/minutes) before your call.\n\n### Three things to watch\n\n"
                       "- The **budget** line\n- Who spoke for it\n- What the press asked\n";
    for (int i = 0; i < 10; ++i)
        body += "\nA longer paragraph about the numbers, the people and the next steps, so that the brief runs past the window while it plays.\n";
    Json d = J(R"({"id":"d1","digestType":"EARLY_MORNING","createdAt":"2025-03-10T06:05:00Z","audioUrl":"http:\/\/127.0.0.1:9\/d1.wav"})");
    d["content"] = body;
    return d;
}

} // namespace

class DigestsViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void detailWhilePlaying_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        // Each mode writes its own file, so the dark run does not overwrite the light picture.
        QTest::newRow("light") << false << "digest_light.png";
        QTest::newRow("dark") << true << "digest_dark.png";
    }
    void detailWhilePlaying()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        DigestsView view;
        view.rig.server().route("GET", "/digest/d1", digestReply(Json{{"success", true}, {"data", longDigest()}}));
        auto* page = view.rig.open<DigestDetailController>(QStringLiteral("/digest/d1"));
        QVERIFY(view.show(QStringLiteral("DigestDetailPage.qml"), page, dark));
        QTRY_VERIFY(view.shows(QStringLiteral("digestPlayer")));
        // The first 19 characters are exactly "Early Morning Brief"; whatever follows in the title
        // is not compared.
        QCOMPARE(view.text(QStringLiteral("topBarTitle")).left(19), QStringLiteral("Early Morning Brief"));
        QCOMPARE(view.text(QStringLiteral("digestDate")), QStringLiteral("Today"));
        QCOMPARE(view.text(QStringLiteral("digestTime")), QStringLiteral("6:05 AM"));
        QCOMPARE(view.text(QStringLiteral("digestPlayerTitle")), QStringLiteral("Listen to your brief"));
        QTRY_VERIFY(view.shows(QStringLiteral("digestViewHistory")));
        QVERIFY(DigestsView::click(view.item(QStringLiteral("digestPlayButton"))));
        QTRY_COMPARE(view.rig.player->sources.size(), 1);
        // The fake player knows no duration or progress until the test reports them. 75 s and 30 s
        // read as "0:30 / 1:15", and the slider stands at 30 / 75 = 0.4.
        view.rig.player->loaded(75s);
        view.rig.player->at(30s);
        QTRY_COMPARE(view.item(QStringLiteral("digestPlayGlyph"))->property("name").toString(), QStringLiteral("pause"));
        QCOMPARE(view.text(QStringLiteral("digestPlayerSubtitle")), QStringLiteral("0:30 / 1:15"));
        QTRY_COMPARE(view.item(QStringLiteral("digestSlider"))->property("value").toDouble(), 0.4);
        QVERIFY(!view.shows(QStringLiteral("digestPlaySpinner")));
        // The picture is taken after the window has come to rest, so it does not catch an
        // animation halfway.
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());

        // A tap on the button pauses.
        QVERIFY(DigestsView::click(view.item(QStringLiteral("digestPlayButton"))));
        // The fake counts the pause and reports that it no longer plays, and that report turns the
        // glyph back to "play".
        QTRY_COMPARE(view.rig.player->pauses, 1);
        QTRY_COMPARE(view.item(QStringLiteral("digestPlayGlyph"))->property("name").toString(), QStringLiteral("play"));
        QVERIFY2(view.harness->errors().isEmpty(), qPrintable(view.harness->errors()));
    }

    void noDigestHasNoHistoryAction()
    {
        DigestsView view;
        // The reply succeeds but has no data, which the page must take as no digest rather than as
        // one to show.
        view.rig.server().route("GET", "/digest/latest", digestReply(J(R"({"success":true})")));
        auto* page = view.rig.open<DigestDetailController>(QStringLiteral("/digest/latest"));
        QVERIFY(view.show(QStringLiteral("DigestDetailPage.qml"), page, false));
        QTRY_VERIFY(view.shows(QStringLiteral("digestNoneTitle")));
        QCOMPARE(view.text(QStringLiteral("digestNoneTitle")), QStringLiteral("No digest available"));
        QVERIFY(!view.shows(QStringLiteral("digestViewHistory")));
        QVERIFY(!view.shows(QStringLiteral("digestPlayer")));
        QVERIFY2(view.harness->errors().isEmpty(), qPrintable(view.harness->errors()));
    }

    void cardsUnderTheirDates_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "digests_light.png";
        QTest::newRow("dark") << true << "digests_dark.png";
    }
    void cardsUnderTheirDates()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        DigestsView view;
        // Four cards make three headings, since y1 and y2 share Yesterday.
        const Json items = J(R"([
            {"id":"t1","digestType":"EARLY_MORNING","createdAt":"2025-03-10T06:05:00Z","audioUrl":"http:\/\/127.0.0.1:9\/t1.wav",
             "content":"## The **harbour** vote moved\n\nThe council delayed the vote to next Tuesday; read [the minutes](https:\/\/example.org) before your call with the press office."},
            {"id":"y1","digestType":"EVENING","createdAt":"2025-03-09T19:30:00Z","content":"Three reporters asked about the transit plan today."},
            {"id":"y2","digestType":"AFTERNOON","createdAt":"2025-03-09T14:00:00Z","content":"The school budget passed its first reading."},
            {"id":"m1","digestType":"MORNING","createdAt":"2025-03-04T08:00:00Z","content":"A quiet morning: nothing new on the market hall."}
        ])");
        view.rig.server().route("GET", "/digest/history", digestReply(digestPage(items, 1, 1)));
        auto* page = view.rig.open<DigestsListController>(QStringLiteral("/digests"));
        QVERIFY(view.show(QStringLiteral("DigestsListPage.qml"), page, dark));
        // Waits for the card of the last item; after that the headings are checked without
        // waiting.
        QTRY_VERIFY(view.shows(QStringLiteral("digestCard_m1")));
        QVERIFY(view.shows(QStringLiteral("digestsHeading_Today")));
        QVERIFY(view.shows(QStringLiteral("digestsHeading_Yesterday")));
        // The item's name contains the label as shown, with its space.
        QVERIFY(view.shows(QStringLiteral("digestsHeading_Mar 4")));
        QVERIFY(!view.shows(QStringLiteral("digestsEmpty")));
        QVERIFY(!view.shows(QStringLiteral("digestsSkeleton")));
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
        // y2 is the second card of its group, so this also covers a card that has no heading of
        // its own.
        QVERIFY(DigestsView::click(view.item(QStringLiteral("digestCard_y2"))));
        QTRY_COMPARE(view.rig.router().currentLocation(), QStringLiteral("/digest/y2"));
        QVERIFY2(view.harness->errors().isEmpty(), qPrintable(view.harness->errors()));
    }

    void anEmptyHistory()
    {
        DigestsView view;
        // A failed first page looks like an empty history to the user: the title appears and the
        // list stays hidden.
        view.rig.server().route("GET", "/digest/history", loopback::Reply::json(500, R"({"message":"down"})"));
        auto* page = view.rig.open<DigestsListController>(QStringLiteral("/digests"));
        QVERIFY(view.show(QStringLiteral("DigestsListPage.qml"), page, false));
        QTRY_VERIFY(view.shows(QStringLiteral("digestsEmptyTitle")));
        QCOMPARE(view.text(QStringLiteral("digestsEmptyTitle")), QStringLiteral("No digests yet"));
        QVERIFY(!view.shows(QStringLiteral("digestsList")));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output must be included after it, as below.
MORVANE_TEST(DigestsViewTest)
#include "digests_view_tests.moc"
