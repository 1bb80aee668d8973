// The cameras page's controller on the fake clock with held live counts: the workspace decides
// the feeds, the route the selection, the polling moves from 2 s to 5 s, the live numbers lay
// over the built-in ones only while the camera runs, and no reply of another camera (or of the
// previous route's) ever lands on the one shown.

#include "camera_rig.h"

#include "support/test_main.h"

#include <QSignalSpy>
#include <QPointer>
#include <QTest>

using namespace std::chrono_literals;

// Plays the page controller through scripted sequences of clock steps and replies. A poll sent by
// a page from rig.make() is noted in fetches.asked and parked in fetches.pending; advancing the
// clock lets further polls go out, and answer() completes the oldest one parked, so the order of
// these calls is the scenario. Pages reached through the router poll the loopback server instead
// and are started by the test itself, where make() has already called start(). The checks then
// read the selection, texts and metrics straight from the controller.
class CameraPageTest : public QObject {
    Q_OBJECT

    static QStringList metricTexts(const CameraPageController& page)
    {
        QStringList texts;
        // The feed is dereferenced without a check, so call this only on a page that has a
        // selection; in the empty state selectedFeed() is null. Joining label and value lets one
        // comparison cover the labels, their order and the numbers.
        for (const CameraMetric& metric : page.metricsFor(*page.selectedFeed())) texts << metric.label + '=' + metric.value;
        return texts;
    }
    // The poll waits the clock was asked for, from the n-th on.
    static QList<qint64> waitsFrom(const FakeClock& clock, size_t from)
    {
        QList<qint64> waits;
        // The clock's list covers the whole rig, so a caller notes its size before making the page
        // and passes that as the start.
        for (size_t i = from; i < clock.requestedDelaysMs().size(); ++i) waits << clock.requestedDelaysMs()[i];
        return waits;
    }

private Q_SLOTS:
    void noFeedsShowsTheEmptyStateAndPollsNothing()
    {
        CameraRig rig(QStringLiteral("dashboard.law_firm"));
        auto page = rig.make();
        QCOMPARE(page->view(), PageView::State::Empty);
        QVERIFY(!page->selectedFeed());
        // Half a minute spans many ticks at either polling speed, so a loop started without a feed
        // would show up in asked.
        rig.feature.clock().advance(30s);
        QVERIFY(rig.fetches.asked.isEmpty());
    }

    void routeSelection_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("polled");
        QTest::newRow("no camera id") << "/cameras" << "site-1-shed-a" << "CAM_01";
        QTest::newRow("Shed D") << "/cameras/site-2-shed-d" << "site-2-shed-d" << "CAM_02";
        // An unknown id falls back to the same first camera as no id at all. The rows for sheds D
        // and E have different feed ids but one camera key, so the key cannot stand in for the
        // selection.
        QTest::newRow("an unknown id") << "/cameras/site-9-shed-z" << "site-1-shed-a" << "CAM_01";
        QTest::newRow("the farm's old shed link") << "/farm/shed/site-2-shed-e" << "site-2-shed-e" << "CAM_02";
    }
    void routeSelection()
    {
        QFETCH(QString, location);
        QFETCH(QString, selected);
        QFETCH(QString, polled);
        CameraRig rig;
        // The route's own page, polling the real service: its first poll goes out at once.
        CameraPageController* page = rig.open(location);
        QVERIFY(page);
        page->start();
        QCOMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->selectedFeed()->id, selected);
        QCOMPARE(page->selectedFeed()->cameraKey, polled);
        QCOMPARE(page->subtitle(), QStringLiteral("6 cameras across 4 areas"));
        QCOMPARE(page->railItems().size(), 6);
        QCOMPARE(page->railItems().at(3).toMap().value(QStringLiteral("badge")).toString(), QStringLiteral("3"));
        // An item with nothing to flag lacks the badge key altogether, so a reader has to test for
        // its presence and not for zero.
        QVERIFY(!page->railItems().at(0).toMap().contains(QStringLiteral("badge")));
    }

    void pickingTheSelectedCameraKeepsEverything()
    {
        CameraRig rig;
        auto page = rig.make();
        rig.fetches.answer(runningMetrics(5));
        QCOMPARE(page->cameraState(), CameraPageController::CameraState::Live);
        // Counted with the first wait already asked for. A polling loop restarted by the pick
        // would ask for another wait and send a second fetch, even though the clock never moves
        // here.
        const size_t waits = rig.feature.clock().requestedDelaysMs().size();
        page->select(QStringLiteral("site-1-shed-a"));
        QVERIFY(page->live());
        QCOMPARE(rig.fetches.asked.size(), 1);
        QCOMPARE(rig.feature.clock().requestedDelaysMs().size(), waits);

        page->select(QStringLiteral("site-2-shed-d"));
        QVERIFY(!page->live());
        QCOMPARE(page->cameraState(), CameraPageController::CameraState::Connecting);
        QCOMPARE(rig.fetches.asked.last(), QStringLiteral("CAM_02"));
    }

    // 2 s ticks until a running reply or 8 ticks, then 5 s.
    void pollingCadence_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QList<qint64>>("waits");
        QTest::newRow("running on its first reply") << true << QList<qint64>{2000, 5000, 5000};
        // The wait is asked for before the reply to the same poll arrives, which is why the row
        // above still begins with 2000 although that reply is running. Here no reply comes, so
        // eight waits of 2000 elapse and the ninth is 5000.
        QTest::newRow("never answers") << false << QList<qint64>{2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 5000, 5000};
    }
    void pollingCadence()
    {
        QFETCH(bool, answers);
        QFETCH(QList<qint64>, waits);
        CameraRig rig;
        FakeClock& clock = rig.feature.clock();
        const size_t before = clock.requestedDelaysMs().size();
        auto page = rig.make();
        QCOMPARE(rig.fetches.asked.size(), 1); // at once
        if (answers) rig.fetches.answer(runningMetrics(6));
        // The last wait listed has been asked for but is not played out. Three waits thus mean two
        // ticks and three polls, counting the one sent at the start; ten waits mean nine ticks and
        // ten polls.
        const int ticks = int(waits.size()) - 1;
        for (int i = 0; i < ticks; ++i) clock.advance(std::chrono::milliseconds(waits[i]));
        QCOMPARE(waitsFrom(clock, before), waits);
        QCOMPARE(rig.fetches.asked.size(), 1 + ticks); // one poll a tick, none waited for
        QVERIFY(!page->fastPolling());
    }

    void offlineAndIdle()
    {
        CameraRig rig;
        auto page = rig.make();
        QCOMPARE(page->stateLabel(), QStringLiteral("Connecting"));
        QCOMPARE(page->stageCaption(), QStringLiteral("Site 1 · Layer batch 4 · Shed A · connecting…"));
        rig.fetches.answer(std::nullopt);
        QCOMPARE(page->stateLabel(), QStringLiteral("Camera offline"));
        QCOMPARE(page->stateTone(), int(CameraTone::Critical));
        QCOMPARE(page->stageCaption(), QStringLiteral("Site 1 · Layer batch 4 · Shed A · can't reach the camera"));
        QCOMPARE(metricTexts(*page), (QStringList{"People in shed=8", "Mortality / 24h=0", "Active alerts=0"}));
        // Lets the next poll go out. With nothing pending, answer() returns without delivering,
        // and the idle reply below would be lost.
        rig.feature.clock().advance(2s);
        CameraLiveMetrics idle;
        idle.status = QStringLiteral("idle");
        // Deliberately far from the built-in 8, so the metrics check below fails if an idle
        // camera's count is laid over it.
        idle.humans = 40;
        rig.fetches.answer(idle);
        QCOMPARE(page->stateLabel(), QStringLiteral("Camera idle"));
        QCOMPARE(page->stageCaption(), QStringLiteral("Site 1 · Layer batch 4 · Shed A · camera idle — no feed running"));
        QCOMPARE(metricTexts(*page), (QStringList{"People in shed=8", "Mortality / 24h=0", "Active alerts=0"}));
        rig.feature.clock().advance(2s);
        CameraLiveMetrics live = runningMetrics(3, 2);
        // 75 s is one whole minute and a remainder that is dropped, hence "1m ago" in the caption.
        live.lastUpdated = rig.feature.clock().now().addSecs(-75);
        rig.fetches.answer(live);
        QCOMPARE(page->stateLabel(), QStringLiteral("Live"));
        QCOMPARE(page->stageCaption(), QStringLiteral("Site 1 · Layer batch 4 · Shed A · live · 1m ago"));
    }

    // The route names another camera (decided): its numbers cleared, its own camera polled, and
    // the old camera's late reply dropped.
    void routeChangeSelectsAfresh()
    {
        CameraRig rig;
        auto page = rig.make(QStringLiteral("site-1-shed-a"));
        rig.fetches.answer(runningMetrics(7));
        rig.feature.clock().advance(2s); // a CAM_01 poll now waits
        QCOMPARE(rig.fetches.pending.size(), size_t(1));
        page->setCameraId(QStringLiteral("site-2-shed-d"));
        QCOMPARE(page->selectedFeed()->id, QStringLiteral("site-2-shed-d"));
        QVERIFY(!page->live());
        QCOMPARE(rig.fetches.asked.last(), QStringLiteral("CAM_02"));
        // Replies are handed out oldest first, so 99 goes to the CAM_01 poll parked before the
        // route changed, and the next answer reaches the CAM_02 one. Shed D keeps its built-in
        // numbers in between.
        rig.fetches.answer(runningMetrics(99)); // the late CAM_01 reply
        QVERIFY(!page->live());
        QCOMPARE(metricTexts(*page), (QStringList{"People in shed=4", "Mortality / 24h=6", "Active alerts=3"}));
        rig.fetches.answer(runningMetrics(2, 1)); // Shed D's own
        // People and alerts come from the reply, while mortality stays at the built-in 6.
        QCOMPARE(metricTexts(*page), (QStringList{"People in shed=2", "Mortality / 24h=6", "Active alerts=1"}));

        // A pick does the same.
        rig.feature.clock().advance(2s);
        // The 2 s step has parked another Shed D poll ahead of the fetch for this pick, so 55
        // answers the old camera and must not make the page live.
        page->select(QStringLiteral("storage"));
        rig.fetches.answer(runningMetrics(55));
        QVERIFY(!page->live());
    }

    // Going from one camera's route to another's shows the second with its own numbers.
    void routeToAnotherCamera()
    {
        CameraRig rig;
        rig.feature.router().go(QStringLiteral("/cameras/site-1-shed-a"));
        CameraPageController* first = rig.feature.top<CameraPageController>();
        first->start();
        rig.feature.router().go(QStringLiteral("/cameras/site-2-shed-d"));
        CameraPageController* second = rig.feature.top<CameraPageController>();
        second->start();
        QCOMPARE(second->selectedFeed()->id, QStringLiteral("site-2-shed-d"));
        QVERIFY(!second->live());
    }

    // The route's page makes the live tiles: a fresh stage tile for each camera picked (the same
    // one while the pick stays), and a fresh full-screen tile at each opening; the replaced tiles
    // go.
    void tilesFollowThePick()
    {
        CameraRig rig;
        rig.feature.router().go(QStringLiteral("/cameras/site-1-shed-a"));
        CameraPageController* page = rig.feature.top<CameraPageController>();
        page->start();
        // QPointer turns null when its tile is deleted, which is how the test sees a replaced tile
        // go without touching freed memory.
        QPointer<LiveCameraTileState> stage = page->stageTile();
        QVERIFY(stage);
        QVERIFY(!page->fullscreenTile());
        page->select(QStringLiteral("site-1-shed-a"));
        QCOMPARE(page->stageTile(), stage.data());
        page->select(QStringLiteral("site-2-shed-d"));
        QVERIFY(page->stageTile() && page->stageTile() != stage);
        // The old tile may outlive the call that replaced it, so its deletion is awaited with the
        // event loop running.
        QTRY_VERIFY(!stage);
        page->openFullscreen();
        QPointer<LiveCameraTileState> fullscreen = page->fullscreenTile();
        QVERIFY(fullscreen);
        page->openFullscreen();
        QVERIFY(page->fullscreenTile() && page->fullscreenTile() != fullscreen);
        QTRY_VERIFY(!fullscreen);
    }

    void restaurantZones()
    {
        CameraRig rig(QStringLiteral("dashboard.restaurant"));
        auto page = rig.make();
        QCOMPARE(page->subtitle(), QStringLiteral("Velmo Café · Harbour Street"));
        QCOMPARE(page->railItems().size(), 1);
        rig.fetches.answer(runningMetrics(17, 2, {{"Seating Zone", 11}, {"Entry Zone", 5}, {"Service Zone", 3}, {"Kitchen Zone", 4}}));
        QCOMPARE(metricTexts(*page), (QStringList{"People on floor=17", "Activity score=71", "Active alerts=2"}));
        // The feed's own zone list sets the names and their order. Kitchen Zone is in the reply
        // but not in that list and is left out; Lounge Zone is listed but not reported and reads
        // 0.
        QCOMPARE(page->zonesFor(*page->selectedFeed()),
                 (QList<CameraZone>{{"Seating Zone", 11}, {"Service Zone", 3}, {"Lounge Zone", 0}, {"Entry Zone", 5}}));
        QCOMPARE(page->zonesView().size(), 4);
        rig.feature.clock().advance(2s);
        rig.fetches.answer(runningMetrics(17)); // running, no occupancy: the built-in zones
        // A reply with no zones at all is not read as an empty floor: Seating Zone shows its
        // built-in 9, not 0.
        QCOMPARE(page->zonesFor(*page->selectedFeed()).at(0), (CameraZone{"Seating Zone", 9}));
    }

    void ago_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A reply stamped ahead of the clock is held at 0 s. The other rows sit on the edges of
        // whole-unit rounding down: 3599 s is 59 full minutes, and one second more makes the hour.
        QTest::newRow("in the future") << -30 << "0s ago";
        QTest::newRow("59 s") << 59 << "59s ago";
        QTest::newRow("a minute") << 60 << "1m ago";
        QTest::newRow("59 min") << 3599 << "59m ago";
        QTest::newRow("an hour") << 3600 << "1h ago";
    }
    void ago()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);
        QCOMPARE(CameraPageController::ago(now.addSecs(-secondsAgo), now), text);
    }

    void teamSwitchReloads()
    {
        CameraRig rig;
        auto page = rig.make(QStringLiteral("site-2-shed-d"));
        rig.fetches.answer(runningMetrics(3));
        QSignalSpy changed(page.get(), &CameraPageController::changed);
        // Another team of the same layout: nothing reloads.
        await(rig.team.setCurrentTeam(QStringLiteral("L2"), cameraTeam(QStringLiteral("L2"), QStringLiteral("dashboard.poultry"))));
        QVERIFY(page->live());
        QCOMPARE(page->selectedFeed()->id, QStringLiteral("site-2-shed-d"));
        await(rig.team.setCurrentTeam(QStringLiteral("L3"), cameraTeam(QStringLiteral("L3"), QStringLiteral("dashboard.retail"))));
        // Shed D does not exist in the retail layout, so the selection falls to a camera of the
        // new layout, and its poll goes out without a clock step.
        QCOMPARE(page->selectedFeed()->id, QStringLiteral("tarnesilo-concourse"));
        QVERIFY(!page->live());
        QCOMPARE(rig.fetches.asked.last(), QStringLiteral("CAM_04"));
        rig.fetches.answerAll(runningMetrics(9)); // the poultry poll still waiting is the old layout's
        QCOMPARE(rig.fetches.asked.count(QStringLiteral("CAM_04")), 1);
        await(rig.team.clearAndNavigateToPersonal());
        QCOMPARE(page->view(), PageView::State::Empty);
        // Taken after the switch to the personal workspace, so a tick of the old loop in the next
        // 20 s would raise the count.
        const int asked = int(rig.fetches.asked.size());
        rig.feature.clock().advance(20s);
        QCOMPARE(rig.fetches.asked.size(), asked);
    }

    void closingStopsPolling()
    {
        CameraRig rig;
        auto page = rig.make();
        rig.feature.clock().advance(2s);
        page.reset();
        // Two fetches are held by now, the one at the start and the one after 2 s. Their
        // coroutines resume after the controller is destroyed, so they must not touch it, nor may
        // the loop send a third.
        rig.fetches.answerAll(runningMetrics(1)); // finishes without a page
        rig.feature.clock().advance(20s);
        QCOMPARE(rig.fetches.asked.size(), 2);
    }
};
MORVANE_TEST(CameraPageTest)

#include "camera_page_tests.moc"
