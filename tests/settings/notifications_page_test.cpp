// The notifications settings page's controller against the loopback server with the fake clock:
// what it shows, how changes gather into one save, one save at a time, and what a failure or the
// page's closing does.

#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/navigator.h"
#include "features/settings/notifications/notification_patch_queue.h"
#include "features/settings/notifications/notifications_settings_controller.h"
#include "features/settings/notifications/preference_repositories.h"
#include "net/dio_client.h"
#include "utils/json.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using loopback::Reply;
using C = NotificationsSettingsController;

namespace {
// The page loads with a GET and saves with a PUT on this one path, so the fallback and puts() tell
// the two apart by method.
const QString kPath = QStringLiteral("/user/notification-preferences");

// Each category covers one case: "approvals" stores no score, "developments" stores 3 although its
// default is 7, "plain" stores 9 but has no catalogue default, "fresh" is in the catalogue only,
// and "hidden" is not configurable. The window starts at minute 1500, past the day's last minute
// 1439, and ends at 420, which is 7 * 60 or 07:00. There is no digest, so digest values in a save
// come from the page's own defaults.
const QByteArray kDocument = R"({"status":"success","data":{"prefs":{"version":1,"categories":{)"
                             R"("approvals":{"push":true,"email":false,"inApp":true},)"
                             R"("developments":{"push":true,"email":false,"inApp":true,"minRelevanceScore":3},)"
                             R"("plain":{"push":true,"email":false,"inApp":true,"minRelevanceScore":9}},)"
                             R"("quietHours":{"enabled":true,"startMinutes":1500,"endMinutes":420,"suppressedChannels":["push"]}},)"
                             R"("catalog":[{"key":"approvals","label":"Approvals","breachesQuietHours":true},)"
                             R"({"key":"developments","label":"Developments","defaultMinRelevance":7},)"
                             R"({"key":"fresh","label":"Fresh","defaultChannels":{"push":false,"email":true,"inApp":false},"defaultMinRelevance":6},)"
                             R"({"key":"plain","label":"Plain"},)"
                             R"({"key":"hidden","label":"Hidden","userConfigurable":false}]}})";

class RecordingNavigator : public AppNavigator {
public:
    void go(const QString& location) override { locations << location; }
    QStringList locations;
};

// A page over one root, repository and queue; the queue outlives the page as in the app.
struct PageRig {
    // Building the page starts its load, so the HTTP client and the routes must be ready first.
    // The lambda below captures this, so a rig has to stay where it was built.
    PageRig()
    {
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, kDocument));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/user/voice-preferences"),
                           Reply::json(200, R"({"status":"ok","data":{"prefs":{"transcriptDisclosure":false}}})"));
        // A PUT is answered here and not by a fixed route because the reply depends on the
        // request's body.
        env.server().setFallback([this](const loopback::Request& r) -> std::optional<Reply> {
            if (r.method != QLatin1String("PUT") || r.path != kPath) return std::nullopt;
            // The flag clears itself, so exactly one save fails and the one after it succeeds.
            if (failNext) {
                failNext = false;
                return Reply::json(503, R"({"message":"busy"})");
            }
            // The server answers its document with the patch's categories applied.
            Json doc = Json::parse(std::string(kDocument.constData()))["data"]["prefs"];
            // Each reply starts again from kDocument and keeps nothing of earlier saves. A
            // category in the patch replaces the stored entry whole, so a patch that left out a
            // flag would lose it in the reply.
            const Json patch = Json::parse(r.body.toStdString());
            if (patch.contains("categories"))
                for (const auto& [k, v] : patch["categories"].items()) doc["categories"][k] = v;
            if (patch.contains("quietHours")) doc["quietHours"] = patch["quietHours"];
            if (patch.contains("digest")) doc["digest"] = patch["digest"];
            return Reply::json(200, QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", Json{{"prefs", doc}}}})));
        });
        page = std::make_unique<C>(repository, voice, queue, &navigator);
        // Runs the event loop until the load's reply is in, so each test starts from a loaded
        // page. The fake clock stands still meanwhile.
        QTRY_COMPARE(page->view(), PageView::State::Ready);
    }
    // Only requests the server has already received are listed, so a test waits for the size it
    // expects before it reads a body.
    QList<loopback::Request> puts() { return env.server().requestsTo(QStringLiteral("PUT"), kPath); }
    Json putBody(int i) { return Json::parse(puts().at(i).body.toStdString()); }
    // Moves only the fake clock. The request that a due save starts still travels over the real
    // loopback connection, which is why tests follow this with a QTRY check.
    void pass(int ms) { env.clock().advance(std::chrono::milliseconds(ms)); }
    // Gives the model row that setChannel and setScore take, or -1 when the page does not list the
    // key.
    int row(const char* key) const
    {
        auto* m = page->categories();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->data(m->index(i), NotificationCategoryModel::KeyRole).toString() == QLatin1String(key)) return i;
        return -1;
    }
    QVariant role(const char* key, int role) const { return page->categories()->data(page->categories()->index(row(key)), role); }

    // The order of these members matters: the repositories use env's HTTP client, the queue uses a
    // repository and env's clock, and the page uses them all. Destruction runs in reverse, so the
    // page goes first while everything it refers to is still alive.
    TestEnv env;
    NotificationPreferencesRepository repository{env.services().http()};
    VoicePreferencesRepository voice{env.services().http()};
    NotificationPatchQueue queue{repository, env.clock()};
    RecordingNavigator navigator;
    bool failNext = false;
    std::unique_ptr<C> page;
};
} // namespace

class NotificationsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The configurable categories in catalogue order over their stored or default preferences,
    // the slider only where the catalogue offers one, the score shown as stored, the thumb held
    // within 5 to 10, and a window end past the day's last minute shown as 23:59.
    void shows()
    {
        PageRig r;
        auto* m = r.page->categories();
        // Five catalogue entries less "hidden" leave four rows.
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(r.row("hidden"), -1);
        QVERIFY(r.role("approvals", NotificationCategoryModel::BreachesRole).toBool());
        // "plain" has a stored score of 9, yet no slider: the catalogue's defaultMinRelevance
        // decides, not the stored value.
        QVERIFY(!r.role("plain", NotificationCategoryModel::SliderShownRole).toBool());
        // The score and the thumb are separate roles: the stored 3 is reported unchanged while the
        // thumb is raised to the slider's lower end, 5.
        QCOMPARE(r.role("developments", NotificationCategoryModel::ScoreRole).toInt(), 3);
        QCOMPARE(r.role("developments", NotificationCategoryModel::SliderValueRole).toInt(), 5);
        QVERIFY(!r.role("fresh", NotificationCategoryModel::PushRole).toBool());
        QCOMPARE(r.role("fresh", NotificationCategoryModel::ScoreRole).toInt(), 6);
        QCOMPARE(r.page->quietStartText(), QStringLiteral("23:59"));
        QCOMPARE(r.page->quietEndText(), QStringLiteral("07:00"));
    }

    // Changes 100 ms apart go out as one PUT 300 ms after the last: categories merged by key
    // (only a category's last state), quiet hours and digest whole; a slider drag is one save.
    void changesGatherIntoOneSave()
    {
        PageRig r;
        r.page->setChannel(r.row("approvals"), C::Channel::Email, true);
        r.pass(100);
        r.page->setChannel(r.row("developments"), C::Channel::Push, false);
        r.pass(100);
        r.page->setChannel(r.row("approvals"), C::Channel::InApp, false);
        // 61 calls from 5.0 to 11.0 stand for one drag; only the last value, 11, reaches the body.
        for (int v = 50; v <= 110; ++v) r.page->setScore(r.row("developments"), v / 10.0);
        r.page->setQuietStart(6, 30);
        r.page->setDigestTime(C::DigestSlot::Morning, 8, 45);
        // The changes fall at 0, 100 and 200 ms and each restarts the wait, so the save is due at
        // 500 ms. This stops at 499, and the next step of 1 ms sends it.
        r.pass(299);
        QVERIFY(r.puts().isEmpty());
        r.pass(1);
        QTRY_COMPARE(r.puts().size(), 1);
        const Json body = r.putBody(0);
        // The text is compared whole, so key order counts too. "approvals" carries its untouched
        // push flag because a category is sent complete.
        QCOMPARE(json::dump(body["categories"]),
                 std::string(R"({"approvals":{"push":true,"email":true,"inApp":false},"developments":{"push":false,"email":false,"inApp":true,"minRelevanceScore":11}})"));
        // 6:30 is 6 * 60 + 30 = 390 minutes.
        QCOMPARE(body["quietHours"]["startMinutes"].get<int>(), 390);
        QCOMPARE(body["digest"]["morningHour"].get<int>(), 8);
        // The loaded document has a version, but a patch carries only the parts that changed.
        QVERIFY(!body.contains("version"));
        QTRY_VERIFY(!r.page->saving());
    }

    // A category with nothing stored sends all its flags and its score with its first change.
    void aFreshCategorySendsItsDefaults()
    {
        PageRig r;
        r.page->setChannel(r.row("fresh"), C::Channel::Push, true);
        r.pass(300);
        QTRY_COMPARE(r.puts().size(), 1);
        // Push is the changed flag; email, inApp and the score 6 are the catalogue's defaults,
        // sent along because the server has no entry to merge them into.
        QCOMPARE(json::dump(r.putBody(0)["categories"]), std::string(R"({"fresh":{"push":true,"email":true,"inApp":false,"minRelevanceScore":6}})"));
    }

    // The document starts with push suppressed, so one toggle removes it, while email goes on and
    // off again. The save must then hold an empty list, not leave the key out, or the server could
    // not tell that the last chip was cleared.
    void quietHoursChips()
    {
        PageRig r;
        r.page->toggleSuppressed(QStringLiteral("push"));
        QVERIFY(!r.page->pushSuppressed());
        r.page->toggleSuppressed(QStringLiteral("email"));
        r.page->toggleSuppressed(QStringLiteral("email"));
        r.pass(300);
        QTRY_COMPARE(r.puts().size(), 1);
        QCOMPARE(json::dump(r.putBody(0)["quietHours"]["suppressedChannels"]), std::string("[]"));
    }

    // Never two saves in flight: a change made during a save goes out after its reply, and the
    // reply of the first does not undo the newer change on screen.
    void oneSaveAtATime()
    {
        PageRig r;
        r.env.server().setHeld(true);
        r.page->setChannel(r.row("approvals"), C::Channel::Email, true);
        r.pass(300);
        // Three requests are the load's two GETs, for notification and voice preferences, and the
        // first PUT, whose reply is now held.
        QVERIFY(r.env.server().waitForRequests(3));
        QTRY_VERIFY(r.page->saving());
        r.page->setChannel(r.row("approvals"), C::Channel::Push, false);
        // The second change's 300 ms run out while the first save is still unanswered, so it is
        // due but has to wait for that reply.
        r.pass(300);
        // Holding ends before the held reply is let go, so the second PUT, which that reply sets
        // off, is answered without another release.
        r.env.server().setHeld(false);
        r.env.server().releaseHeld();
        QTRY_COMPARE(r.puts().size(), 2);
        // After the first reply, the newer change (push off) still shows.
        QVERIFY(!r.role("approvals", NotificationCategoryModel::PushRole).toBool());
        // Email is still true from the first change: the second patch is the category's newest
        // full state, not just the flag that changed last.
        QCOMPARE(json::dump(r.putBody(1)["categories"]), std::string(R"({"approvals":{"push":false,"email":true,"inApp":true}})"));
        QTRY_VERIFY(!r.page->saving());
        QVERIFY(!r.role("approvals", NotificationCategoryModel::PushRole).toBool());
    }

    // A failed save shows the message bar and keeps the local value; the next change sends
    // only itself.
    void aFailedSave()
    {
        PageRig r;
        QSignalSpy bar(r.page.get(), &C::messageShown);
        r.failNext = true;
        r.page->setChannel(r.row("approvals"), C::Channel::Email, true);
        r.pass(300);
        QTRY_COMPARE(bar.count(), 1);
        QCOMPARE(bar.at(0).at(0).toString(), QString::fromLatin1(preference_messages::kSaveChange));
        QVERIFY(r.role("approvals", NotificationCategoryModel::EmailRole).toBool());
        r.page->setDigestEnabled(false);
        r.pass(300);
        QTRY_COMPARE(r.puts().size(), 2);
        // "approvals" is absent, so the failed change is not carried into the next patch. The
        // hours 8, 13 and 19 are defaults, as the document has no digest.
        QCOMPARE(json::dump(r.putBody(1)), std::string(R"({"digest":{"emailEnabled":false,"morningHour":8,"middayHour":13,"eveningHour":19}})"));
    }

    // A change 100 ms before the page closes is still sent, and its reply touches nothing.
    void aChangeJustBeforeClosingIsSent()
    {
        PageRig r;
        r.page->setQuietEnabled(false);
        r.pass(100);
        // Only 100 of the 300 ms have passed and the clock is not moved again, so the PUT below
        // can come only from the closing itself, not from the timer.
        r.page.reset();
        QTRY_COMPARE(r.puts().size(), 1);
        QCOMPARE(r.putBody(0)["quietHours"]["enabled"].get<bool>(), false);
        // The queue belongs to the rig, so it can take the reply after the page is gone.
        QTRY_VERIFY(!r.queue.saving());
    }

    void callNotes()
    {
        PageRig r;
        QSignalSpy bar(r.page.get(), &C::messageShown);
        r.env.server().route(QStringLiteral("PUT"), QStringLiteral("/user/voice-preferences"), Reply::json(500, R"({})"));
        r.page->setTranscriptDisclosure(true);
        // Checked before the event loop runs again: the new value shows at once, ahead of the
        // reply. No clock step is needed, since this save does not wait in the patch queue.
        QVERIFY(r.page->transcriptDisclosure());
        QVERIFY(r.page->transcriptSaving());
        QTRY_COMPARE(bar.count(), 1);
        // A failed voice save puts the old value back, unlike a failed notification save, which
        // keeps the local one.
        QVERIFY(!r.page->transcriptDisclosure());
        QCOMPARE(bar.at(0).at(0).toString(), QString::fromLatin1(preference_messages::kSaveChange));
        r.page->openAutomaticReplies();
        QCOMPARE(r.navigator.locations, QStringList{QStringLiteral("/automatic-replies")});
    }

    // Builds its parts by hand because PageRig waits for Ready, which this load never reaches at
    // first. A quietHours that is a string and not an object fails the whole load, even with
    // status 200.
    void loadFailureAndRetry()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, R"({"status":"success","data":{"prefs":{"quietHours":"x"}}})"));
        NotificationPreferencesRepository repository(env.services().http());
        VoicePreferencesRepository voice(env.services().http());
        NotificationPatchQueue queue{repository, env.clock()};
        C page(repository, voice, queue, nullptr);
        QTRY_COMPARE(page.view(), PageView::State::Error);
        QCOMPARE(page.errorText(), QString::fromLatin1(preference_messages::kLoadNotifications));
        QVERIFY(!page.transcriptDisclosure());
        // A reply without prefs or catalogue still counts as loaded: the page becomes Ready with
        // no rows.
        env.server().route(QStringLiteral("GET"), kPath, Reply::json(200, R"({"status":"success","data":{}})"));
        page.reload();
        QTRY_COMPARE(page.view(), PageView::State::Ready);
        QCOMPARE(page.categories()->rowCount(), 0);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "notification_settings_light.png";
        QTest::newRow("dark") << true << "notification_settings_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        PageRig r;
        // The harness shares the rig's services, so the theme set below is the one the page draws
        // with.
        KitHarness h(r.env.services());
        AppTheme::of(h.services()).setDark(dark);
        QVERIFY(h.load(R"(Rectangle { objectName: "host"; anchors.fill: parent; color: AppTheme.bg })", 900, 1400));
        QQmlComponent component(&h.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/notifications/NotificationsSettingsPage.qml")));
        // The controller is given at creation, so the page's bindings have it from their first
        // evaluation. Declared after the rig and the harness, the page is destroyed before the
        // controller and the engine it uses.
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(r.page.get())}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        // This sets only the visual parent; the unique_ptr still owns the page.
        item->setParentItem(h.item(QStringLiteral("host")));
        item->setSize(QSizeF(900, 1400));
        QTRY_VERIFY(h.item(QStringLiteral("categoryCard1")));
        QVERIFY(h.item(QStringLiteral("quietWindow"))->isVisible());
        QCOMPARE(h.item(QStringLiteral("quietFromText"))->property("text").toString(), QStringLiteral("23:59"));
        const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SETTINGS_SHOTS_OUT), file);
        QVERIFY(!image.isNull());
        // Comes last so that QML errors raised while loading, laying out or drawing all count.
        QVERIFY2(h.errors().isEmpty(), qPrintable(h.errors()));
    }
};

MORVANE_TEST(NotificationsPageTest)
#include "notifications_page_test.moc"
