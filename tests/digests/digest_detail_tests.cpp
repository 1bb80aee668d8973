// The digest page's controller over the loopback server and a player the test drives: the
// latest digest that is not there, a digest that already has its audio (played without asking
// the server), one whose audio is made at the first tap (once, taps ignored meanwhile), a
// generation without an address and a refused address, the slider at its edges and a drag that
// seeks once a frame, a play after the end, a page closed mid-generation, and the snapshot.

#include "digests_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/digests/digest_detail_controller.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Drives the digest page from its opening to its closing, with the loopback server giving the
// replies and a fake player reporting loads, positions and failures on command. DetailRig opens
// the page and starts it, so a test must set up the first reply beforehand. From there a tap goes
// one of two ways: straight to the player when the digest has an address, or first to the server
// for one. The tests read the result from the page's texts and glyph, the player's recorded calls,
// the server's request log and the toasts.
const char* kWithAudio = R"({"id":"d1","digestType":"EVENING","content":"Body","audioUrl":"http:\/\/127.0.0.1:9\/d1.wav","summary":" ","createdAt":"2025-03-10T07:30:00Z"})";
// The id has a space on purpose to travel through the request path; the audio route below is
// registered with the plain space. With no audioUrl, a tap on this digest has to ask the server
// first.
const char* kWithoutAudio = R"({"id":"d 2","digestType":"LATE_MORNING","content":"Body","summary":"Harbour vote moved","createdAt":"2025-03-09T07:30:00Z"})";

// Flattens the queue to "variant|title" in row order, so one comparison checks kind, text, number
// and order of the toasts.
QStringList digestToasts(ToastQueue& q)
{
    // Indexed by the toast's variant number, so this order has to follow the variants of
    // ToastQueue. The mask at the lookup keeps the index within the four names.
    static const char* names[] = {"success", "error", "info", "warning"};
    QStringList out;
    for (int row = 0; row < q.rowCount(); ++row) {
        const QModelIndex at = q.index(row);
        out << QString::fromLatin1(names[q.data(at, ToastQueue::VariantRole).toInt() & 3]) + u'|'
                   + q.data(at, ToastQueue::TitleRole).toString();
    }
    return out;
}

// Bundles the rig with the steps the tests repeat. Its helpers return null when the page does not
// open or does not finish loading.
struct DetailRig {
    DigestsRig rig;
    QStringList pushed;

    DigestDetailController* open(const QString& location)
    {
        auto* page = rig.open<DigestDetailController>(location);
        if (!page) return nullptr;
        // The page is started explicitly, and its first request goes out from here. Routes
        // registered after open() may come too late for it.
        page->start();
        return page;
    }
    DigestDetailController* openDigest(const char* digest)
    {
        // Registered before the page opens, for the reason given in open(). The digest is wrapped
        // with success true, because the latest digest is taken only from a successful envelope.
        rig.server().route("GET", "/digest/latest", digestReply(Json{{"success", true}, {"data", J(digest)}}));
        DigestDetailController* page = open(QStringLiteral("/digest/latest"));
        // Waits for any state other than Loading, up to 15 seconds. It does not insist on a shown
        // digest, so the calling test has to notice an empty page by itself.
        if (!page || !QTest::qWaitFor([page] { return page->viewState() != DigestDetailController::ViewState::Loading; }, 15000))
            return nullptr;
        return page;
    }
    // The cast is there because server() is called from a const method; the call only counts
    // entries in the request log.
    int audioRequests() const { return const_cast<DigestsRig&>(rig).server().requestsTo("POST", "/digest/d 2/audio").size(); }
};

} // namespace

class DigestDetailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. Without a fixed zone, texts such as "7:30 AM"
    // would depend on the machine; tzset() makes the C library take up the changed variable.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void noLatestDigestSaysSo()
    {
        DetailRig q;
        // The reply does carry a digest, but with success false. The page must go by the flag and
        // show none, not the old digest.
        q.rig.server().route("GET", "/digest/latest", digestReply(J(R"({"success":false,"data":{"id":"old"}})")));
        DigestDetailController* page = q.open(QStringLiteral("/digest/latest"));
        QVERIFY(page);
        // Readable at once after start(): the reply needs the event loop, which has not run yet.
        QCOMPARE(page->viewState(), DigestDetailController::ViewState::Loading);
        QTRY_COMPARE(page->viewState(), DigestDetailController::ViewState::None);
        QCOMPARE(page->title(), QStringLiteral("Digest"));
        QVERIFY(!page->canViewHistory());
        QVERIFY(!page->snapshot());
        page->togglePlayPause(); // nothing to play
        QCOMPARE(q.rig.player->sources.size(), 0);
    }

    void aDigestByIdWithItsTexts()
    {
        DetailRig q;
        q.rig.server().route("GET", "/digest/d1", digestReply(J(kWithAudio)));
        DigestDetailController* page = q.open(QStringLiteral("/digest/d1"));
        QTRY_COMPARE(page->viewState(), DigestDetailController::ViewState::Shown);
        QCOMPARE(page->title(), QStringLiteral("Evening Brief"));
        // The digest was created on 10 March 2025, so "Today" holds only while the rig's clock
        // stands on that day.
        QCOMPARE(page->dateText(), QStringLiteral("Today"));
        QCOMPARE(page->timeText(), QStringLiteral("7:30 AM"));
        QVERIFY(page->canViewHistory());
        page->viewHistory();
        QCOMPARE(q.rig.router().currentLocation(), QStringLiteral("/digests"));
    }

    void aDigestWithAudioPlaysWithoutAsking()
    {
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithAudio);
        QCOMPARE(page->playerTitle(), QStringLiteral("Listen to your brief"));
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Play);
        // The first tap only hands over the source. Playing waits until the player reports it
        // loaded, which is why plays is still 0 two checks later and becomes 1 after loaded(). The
        // 75 seconds read as 1:15.
        page->togglePlayPause();
        QCOMPARE(q.rig.player->sources, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/d1.wav"))});
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Spinner); // loading the source
        QCOMPARE(q.rig.player->plays, 0);
        q.rig.player->loaded(75s);
        QCOMPARE(q.rig.player->plays, 1);
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Pause);
        QCOMPARE(page->playerSubtitle(), QStringLiteral("0:00 / 1:15"));
        page->togglePlayPause();
        QCOMPARE(q.rig.player->pauses, 1);
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Play);
        page->togglePlayPause();
        QCOMPARE(q.rig.player->plays, 2);
        QCOMPARE(q.rig.player->sources.size(), 1); // the source stays for the page's life
        QVERIFY(q.rig.server().requestsTo("POST", "/digest/d1/audio").isEmpty());
        QVERIFY(digestToasts(q.rig.core().toasts()).isEmpty());
    }

    void aDigestWithoutAudioAsksOnceThenPlays()
    {
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithoutAudio);
        QCOMPARE(page->playerTitle(), QStringLiteral("Tap to generate audio"));
        // Taken before any audio exists, to be set against the snapshot after the generation. The
        // comparison is on the dumped text, so key order and the milliseconds in createdAt count
        // too.
        const QString before = json::dumpQ(page->snapshot()->toJson()["modules"][0]);
        QCOMPARE(before, QStringLiteral(R"({"moduleId":"digests.detail","title":"This digest","itemCount":1,"envelope":{"id":"d 2",)"
                                        R"("digestType":"LATE_MORNING","createdAt":"2025-03-09T07:30:00.000Z","summary":"Harbour vote moved","hasAudio":false}})"));
        // Held before the tap, so the request parks at the server and the page stays in its
        // generating state while the checks run.
        q.rig.server().setHeld(true);
        q.rig.server().route("POST", "/digest/d 2/audio", digestReply(J(R"({"status":"success","data":{"audioUrl":"http:\/\/127.0.0.1:9\/d2.wav"}})")));
        page->togglePlayPause();
        QVERIFY(page->generating());
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Spinner);
        QCOMPARE(page->playerTitle(), QStringLiteral("Preparing audio..."));
        QCOMPARE(page->playerSubtitle(), QStringLiteral("This may take a few seconds"));
        QTRY_COMPARE(q.rig.server().heldCount(), 1);
        page->togglePlayPause();
        page->togglePlayPause();
        // Gives requests from the two extra taps time to arrive; counting straight away could miss
        // them.
        QVERIFY(settle());
        QCOMPARE(q.audioRequests(), 1);
        // Holding is switched off before the parked reply is let go. The address then goes to the
        // player without another tap.
        q.rig.server().setHeld(false);
        q.rig.server().releaseHeld();
        QTRY_COMPARE(q.rig.player->sources, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/d2.wav"))});
        QVERIFY(!page->generating());
        QCOMPARE(page->playerTitle(), QStringLiteral("Listen to your brief"));
        // 3725 seconds are 62 minutes and 5 seconds; minutes run on past 59 instead of turning
        // into hours.
        q.rig.player->loaded(3725s);
        QCOMPARE(q.rig.player->plays, 1);
        QCOMPARE(page->playerSubtitle(), QStringLiteral("0:00 / 62:05"));
        QCOMPARE(page->snapshot()->modules.first().envelope["hasAudio"], Json(true));
        QCOMPARE(page->snapshot()->targetEntityId, std::optional<QString>(QStringLiteral("d 2")));
        // Paused and played again: no second request.
        page->togglePlayPause();
        page->togglePlayPause();
        QCOMPARE(q.rig.player->plays, 2);
        QCOMPARE(q.audioRequests(), 1);
    }

    void aGenerationWithoutAnAddressCanBeAskedAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no audioUrl") << 200 << QByteArray(R"({"success":true,"data":{}})");
        QTest::newRow("empty audioUrl") << 200 << QByteArray(R"({"success":true,"data":{"audioUrl":""}})");
        // The address is usable, but nothing marks the reply as a success, so it counts as a
        // failure like the rows without an address.
        QTest::newRow("not a success") << 200 << QByteArray(R"({"data":{"audioUrl":"http:\/\/127.0.0.1:9\/x.wav"}})");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"busy"})");
    }
    void aGenerationWithoutAnAddressCanBeAskedAgain()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithoutAudio);
        q.rig.server().route("POST", "/digest/d 2/audio", loopback::Reply::json(status, body));
        page->togglePlayPause();
        QTRY_VERIFY(!page->generating());
        QCOMPARE(digestToasts(q.rig.core().toasts()), QStringList{QStringLiteral("error|Failed to generate audio")});
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Play);
        QCOMPARE(page->playerTitle(), QStringLiteral("Tap to generate audio"));
        QVERIFY(q.rig.player->sources.isEmpty());
        // A failure must leave the page as it was before the tap: this tap sends a second request
        // instead of being ignored as one made during a generation.
        page->togglePlayPause();
        QTRY_COMPARE(q.audioRequests(), 2);
    }

    // The first two addresses must be refused before the player sees them, the last two reach it
    // and fail there. All four end in the same single toast and the play glyph.
    void anAddressThatCannotPlayIsReported_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loads"); // the source loads, then the play fails
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // Parses as a URL with a scheme but no host, so checking the scheme alone would let it
        // through.
        QTest::newRow("no host") << "http:relative.wav" << false;
        QTest::newRow("unreachable") << "https://127.0.0.1:9/gone.wav" << false;
        QTest::newRow("failing play") << "https://127.0.0.1:9/bad.wav" << true;
    }
    void anAddressThatCannotPlayIsReported()
    {
        QFETCH(QString, address);
        QFETCH(bool, loads);
        DetailRig q;
        Json digest = J(kWithAudio);
        digest["audioUrl"] = json::toStd(address);
        DigestDetailController* page = q.openDigest(json::dump(digest).c_str());
        // True for just the two rows that are expected to reach the player; it decides whether one
        // source or none must be recorded.
        const bool web = address.startsWith(u"https://");
        // Set before loading is reported, because loaded() is what sets off the play that has to
        // fail.
        if (loads) q.rig.player->failPlay = true;
        page->togglePlayPause();
        QCOMPARE(q.rig.player->sources.size(), web ? 1 : 0);
        if (web && loads) q.rig.player->loaded(10s);
        else if (web) q.rig.player->fail();
        QCOMPARE(digestToasts(q.rig.core().toasts()), QStringList{QStringLiteral("error|Failed to play audio")});
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Play);
        QVERIFY(!page->playing());
    }

    void theSliderStaysWithinItsTrack()
    {
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithAudio);
        page->togglePlayPause();
        // The source is ready but its duration is unknown. The slider has to stay at 0 even when a
        // position of 500 ms arrives, since there is nothing to divide by.
        q.rig.player->loaded(std::nullopt);
        QCOMPARE(page->sliderValue(), 0.0);
        QCOMPARE(page->playerSubtitle(), QStringLiteral("0:00 / 0:00"));
        q.rig.player->at(500ms);
        QCOMPARE(page->sliderValue(), 0.0); // no duration yet
        q.rig.player->loaded(10s);
        q.rig.player->at(2500ms);
        QCOMPARE(page->sliderValue(), 0.25);
        // 12 s of 10 s would be 1.2; the value is capped at 1.
        q.rig.player->at(12s);
        QCOMPARE(page->sliderValue(), 1.0);
    }

    void aDragSeeksOnceAFrameToItsLastValue()
    {
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithAudio);
        page->togglePlayPause();
        q.rig.player->loaded(10s);
        // Thirty values from 0.025 to 0.75 arrive without the event loop running in between, so
        // none has reached the player when the loop ends. One seek follows, to 0.75 × 10000 = 7500
        // ms.
        for (int i = 1; i <= 30; ++i) page->seekTo(i / 40.0);
        QVERIFY(q.rig.player->seeks.isEmpty());
        QTRY_COMPARE(q.rig.player->seeks.size(), 1);
        QVERIFY(settle());
        QCOMPARE(q.rig.player->seeks, QList<qint64>{7500});
        // Past the end of the track, so the value is capped at 1 and the seek goes to the full
        // 10000 ms.
        page->seekTo(1.5);
        QTRY_COMPARE(q.rig.player->seeks.size(), 2);
        QCOMPARE(q.rig.player->seeks.last(), 10000);
    }

    void aPlayAfterTheEndStartsAgain()
    {
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithAudio);
        page->togglePlayPause();
        q.rig.player->loaded(1s);
        q.rig.player->at(1s);
        // The player stops at its last position of 1 s. The next tap must play the same source
        // again and bring the slider back to 0, though no new position has been reported.
        q.rig.player->ended();
        QCOMPARE(page->glyph(), DigestDetailController::Glyph::Play);
        page->togglePlayPause();
        QCOMPARE(q.rig.player->plays, 2);
        QCOMPARE(q.rig.player->sources.size(), 1);
        QVERIFY(page->playing());
        QCOMPARE(page->sliderValue(), 0.0);
    }

    void formatsDurations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0:00";
        // Part seconds are dropped, not rounded, so the text does not run ahead of the sound.
        QTest::newRow("under a second") << qint64(999) << "0:00";
        QTest::newRow("75 s") << qint64(75000) << "1:15";
        QTest::newRow("an hour and more") << qint64(3725000) << "62:05";
    }
    void formatsDurations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(DigestDetailController::formatDuration(std::chrono::milliseconds(ms)), text);
    }

    void aPageClosedWhileGeneratingIsLeftAlone()
    {
        DetailRig q;
        DigestDetailController* page = q.openDigest(kWithoutAudio);
        // QPointer turns null when its object is destroyed, so the test can watch page and player
        // without touching freed memory.
        QPointer<DigestDetailController> watched(page);
        QPointer<DigestFakePlayer> player(q.rig.player);
        q.rig.server().setHeld(true);
        q.rig.server().route("POST", "/digest/d 2/audio", digestReply(J(R"({"status":"success","data":{"audioUrl":"http:\/\/127.0.0.1:9\/d2.wav"}})")));
        page->togglePlayPause();
        QTRY_COMPARE(q.rig.server().heldCount(), 1);
        q.rig.router().go(QStringLiteral("/digests"));
        QTRY_VERIFY(!watched);
        QVERIFY(!player); // the player went with the page
        q.rig.server().setHeld(false);
        // The reply is let go only after the page is gone. Whatever was waiting for it must then
        // neither use the dead page nor raise a toast.
        q.rig.server().releaseHeld();
        QVERIFY(settle());
        QVERIFY(digestToasts(q.rig.core().toasts()).isEmpty());
    }
};

MORVANE_TEST(DigestDetailTest)
#include "digest_detail_tests.moc"
