// "What I can make" against the loopback server: categories in first-seen order with only their
// first letter raised, switches that follow the permission and the save in flight, the exact
// previous record back on a refused save, one save of a skill at a time, and nothing changed
// once the page has gone.

#include "support/feature_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/help/what_i_make_controller.h"
#include "features/work_items/work_items_feature.h"

#include <QTest>

using loopback::Reply;

namespace {
// Runs the controller against a local HTTP server and compares its rows, records and toasts with
// expected values. A Page registers the catalogue reply, builds the controller and starts it;
// tests wait for loaded() before they act. The save cases hold the server's replies, so the time
// between request and answer can be inspected, and then release them. This catalogue puts an email
// skill between two social media ones, so the grouped order differs from the server's.
const QByteArray kCatalogue = "{\"status\":\"success\",\"data\":["
                              "{\"key\":\"post\",\"label\":\"Posts\",\"description\":\"In your voice.\",\"category\":\"social media\",\"status\":\"live\",\"isEnabled\":true},"
                              "{\"key\":\"letter\",\"label\":\"Newsletters\",\"description\":\"Monthly.\",\"category\":\"email\",\"isEnabled\":false},"
                              "{\"key\":\"reel\",\"label\":\"Reels\",\"description\":\"Short videos.\",\"category\":\"social media\",\"status\":\"beta\",\"isEnabled\":false}]}";
} // namespace

// Each case makes its own Page, with its own server and toasts, so request counts and messages do
// not carry over from one case to the next.
class WhatIMakeTest : public QObject {
    Q_OBJECT

    struct Page {
        // Declared before the controller, which uses the rig's skills and toasts, and therefore
        // destroyed after it.
        FeatureRig<WorkItemsFeature> rig;
        std::unique_ptr<WhatIMakeController> page;
        explicit Page(bool manage = true, const QByteArray& catalogue = kCatalogue)
        {
            // The reply has to be in place before start() below asks for the catalogue.
            rig.server().route(QStringLiteral("GET"), QStringLiteral("/skills"), Reply::json(200, catalogue));
            // The permission is captured by value, so it stays the same for the whole life of the
            // Page.
            page = std::make_unique<WhatIMakeController>(WhatIMakeController::Needs{rig.feature().skills(), rig.core().toasts(), [manage] { return manage; }});
            page->start();
        }
        // Gives false after ten seconds. After a reload it waits only if load() has already put
        // the view back to Loading; otherwise it returns true at once.
        bool loaded() { return QTest::qWaitFor([this] { return page->view() != PageView::State::Loading; }, 10000); }
        // Flattens the rows into strings that compare in one go: a category becomes "# Email", a
        // skill "letter=off", with " (locked)" added when its switchable value is false or absent.
        QStringList shape() const
        {
            QStringList out;
            for (const QVariant& row : page->rows()) {
                const QVariantMap map = row.toMap();
                out << (map.value(QStringLiteral("kind")) == QLatin1String("category")
                            ? QStringLiteral("# ") + map.value(QStringLiteral("text")).toString()
                            : map.value(QStringLiteral("key")).toString() + (map.value(QStringLiteral("enabled")).toBool() ? "=on" : "=off")
                                  + (map.value(QStringLiteral("switchable")).toBool() ? "" : " (locked)"));
            }
            return out;
        }
    };

private Q_SLOTS:
    // "social media" is seen first, so its group leads, and reel joins post there although letter
    // stands between them in the catalogue.
    void groupsByFirstSeenCategory()
    {
        Page p;
        QVERIFY(p.loaded());
        QCOMPARE(p.page->view(), PageView::State::Ready);
        QCOMPARE(p.shape(), (QStringList{"# Social media", "post=on", "reel=off", "# Email", "letter=off"}));
        QCOMPARE(WhatIMakeController::categoryLabel(QStringLiteral("b2b social media")), QStringLiteral("B2b social media"));
        // An empty category has no first letter to raise and must come back empty.
        QCOMPARE(WhatIMakeController::categoryLabel(QString()), QString());
    }

    void withoutTheRightEverySwitchIsLocked()
    {
        Page p(false);
        QVERIFY(p.loaded());
        QCOMPARE(p.shape(), (QStringList{"# Social media", "post=on (locked)", "reel=off (locked)", "# Email", "letter=off (locked)"}));
        // The controller itself has to refuse: this call bypasses the page, where a locked switch
        // would stop the user.
        p.page->toggle(QStringLiteral("post"));
        QCOMPARE(p.rig.server().count(QStringLiteral("PATCH"), QStringLiteral("/skills/post")), 0);
        p.page->load(); // refreshing still works
        QVERIFY(p.loaded());
        // One request from start() and one from the reload; the missing permission blocks changes,
        // not reading.
        QCOMPARE(p.rig.server().count(QStringLiteral("GET"), QStringLiteral("/skills")), 2);
    }

    // The toasts column also tells saves() which outcome to expect: an empty list means the
    // server's record is taken over, anything else means the old one is restored.
    void saves_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("toasts");
        // The changed label shows that the answer replaces the local record, beyond confirming the
        // new switch position.
        QTest::newRow("the server's record") << 200
                                             << QByteArray("{\"status\":\"success\",\"data\":{\"key\":\"reel\",\"label\":\"Reels (new)\",\"category\":\"social media\",\"isEnabled\":true}}")
                                             << "Reels (new)" << QStringList{};
        QTest::newRow("refused") << 500 << QByteArray("{}") << "Reels" << QStringList{"error|Could not save. Please try again.|"};
        // A success status without a record counts as a failed save, with the same toast and the
        // same restoring as a 500.
        QTest::newRow("no record in the answer") << 200 << QByteArray("{\"status\":\"success\"}") << "Reels"
                                                 << QStringList{"error|Could not save. Please try again.|"};
    }
    void saves()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        QFETCH(QStringList, toasts);
        Page p;
        QVERIFY(p.loaded());
        // A copy taken before the change. skills() keeps the server's order, so index 2 is reel;
        // in shape() index 2 is reel too, after the category line and post.
        const SkillCatalogItem before = p.page->skills().at(2);
        // Held before the toggle, so the answer cannot arrive before the in-flight state has been
        // checked.
        p.rig.server().setHeld(true);
        p.rig.server().route(QStringLiteral("PATCH"), QStringLiteral("/skills/reel"), Reply::json(status, answer));
        p.page->toggle(QStringLiteral("reel"));
        // The new position at once, the switch locked while it saves; a second change is refused.
        QCOMPARE(p.shape().at(2), QStringLiteral("reel=on (locked)"));
        p.page->toggle(QStringLiteral("reel"));
        // The catalogue's GET and one PATCH. Waiting for both makes sure the save has reached the
        // server before it is released.
        QVERIFY(p.rig.server().waitForRequests(2));
        // Holding ends first, so requests that come later are answered straight away; then the
        // waiting answer goes out.
        p.rig.server().setHeld(false);
        p.rig.server().releaseHeld();
        QTRY_VERIFY(!p.page->saving(QStringLiteral("reel")));
        // Counted once the save is over: still one, so the second toggle was dropped and not
        // queued behind the first.
        QCOMPARE(p.rig.server().count(QStringLiteral("PATCH"), QStringLiteral("/skills/reel")), 1);
        QCOMPARE(p.page->skills().at(2).label, shown);
        // Compares the whole record, since a label that matches could hide a switch left in its
        // new position.
        if (!toasts.isEmpty()) QCOMPARE(p.page->skills().at(2), before); // the exact previous record
        QCOMPARE(toastLines(p.rig.core().toasts()), toasts);
    }

    void aSaveAfterThePageWentChangesNothing()
    {
        Page p;
        QVERIFY(p.loaded());
        p.rig.server().setHeld(true);
        // A refusal, because that is the answer which would raise a toast if the page were still
        // there.
        p.rig.server().route(QStringLiteral("PATCH"), QStringLiteral("/skills/post"), Reply::json(500, "{}"));
        p.page->toggle(QStringLiteral("post"));
        // The save must be waiting at the server before the page goes; otherwise the case would
        // not cover an answer to a controller that no longer exists.
        QVERIFY(p.rig.server().waitForRequests(2));
        p.page.reset();
        p.rig.server().setHeld(false);
        p.rig.server().releaseHeld();
        QVERIFY(QTest::qWaitFor([&p] { return p.rig.server().heldCount() == 0; }, 5000));
        // A later call through the same client comes back after the refused save's answer.
        QCOMPARE(await(p.rig.feature().skills().list()).size(), 3);
        // An absence proves something only after the refused answer has been handled, which is why
        // the later call above is awaited first.
        QVERIFY(toastLines(p.rig.core().toasts()).isEmpty());
    }

    void emptyAndFailed()
    {
        // A successful answer with no skills is its own state, neither Ready nor Error.
        Page empty(true, "{\"status\":\"success\",\"data\":[]}");
        QVERIFY(empty.loaded());
        QCOMPARE(empty.page->view(), PageView::State::Empty);
        QVERIFY(empty.page->rows().isEmpty());

        Page failing;
        QVERIFY(failing.loaded());
        // Replaces the catalogue reply for later requests, so the first load succeeds and the
        // reload fails.
        failing.rig.server().route(QStringLiteral("GET"), QStringLiteral("/skills"), Reply::json(500, "{}"));
        failing.page->load();
        QVERIFY(failing.loaded());
        QCOMPARE(failing.page->view(), PageView::State::Error);
        QCOMPARE(failing.page->error(), QStringLiteral("Could not load. Pull down to try again."));
        QCOMPARE(failing.page->skills().size(), 3); // what was shown is kept
    }
};
MORVANE_TEST(WhatIMakeTest)

#include "what_i_make_tests.moc"
