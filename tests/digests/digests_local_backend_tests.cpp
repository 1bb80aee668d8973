// The digests against the developer's local backend, as a user tries them by hand: the history
// paged to its end under its date labels, a digest opened from it whose audio is made, played by
// libmpv (without audio output) to its end and played again, the digest keeping its audio, the
// latest digest, and an id the backend does not know.

#include "digests_rig.h"

#include "local_backend.h"
#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/digests/digest_detail_controller.h"
#include "features/digests/digests_list_controller.h"
#include "net/http_engine.h"

#include <QSet>
#include <QTest>

using namespace std::chrono_literals;

class DigestsLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void historyAndAPlayedDigest()
    {
        DigestsRig rig;
        // Noon of today on both clocks: the backend dates today's digests before its own now, so
        // just after midnight it would have none yet, and the list would start at "Yesterday".
        const QDateTime noon(QDate::currentDate(), QTime(12, 0), Qt::UTC);
        rig.clock().set(noon);
        LocalBackendRig backend;
        backend.backend().setNow([noon] { return noon; });
        QVERIFY(backend.start({QStringLiteral("api")}));
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));
        rig.core().made<PanelMediaPlayers>().audio = [] { return std::make_unique<MpvPanelAudioPlayer>(QStringList{QStringLiteral("ao=null")}); };

        auto* list = rig.open<DigestsListController>(QStringLiteral("/digests"));
        list->start();
        QTRY_COMPARE_WITH_TIMEOUT(list->cards()->count(), 20, 15000);
        list->onScroll(0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(list->cards()->count(), 40, 15000);
        list->onScroll(0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!list->hasMore() && !list->loadingMore(), 15000);
        QCOMPARE(list->cards()->count(), 46);
        QSet<QString> ids;
        for (int i = 0; i < list->cards()->count(); ++i) ids.insert(list->cards()->at(i).digestId);
        QCOMPARE(ids.size(), 46);
        QVERIFY(list->cards()->groups().size() >= 30);
        QCOMPARE(list->cards()->groups().first(), QStringLiteral("Today"));
        int withAudio = 0;
        for (int i = 0; i < list->cards()->count(); ++i) withAudio += list->cards()->at(i).hasAudio;
        QCOMPARE(withAudio, 1);
        // The brief of a year ago sits in the group of the same day this year.
        int lastYear = -1;
        for (int i = 0; i < list->cards()->count(); ++i)
            if (list->cards()->at(i).digestId == u"digest-last-year") lastYear = i;
        QVERIFY(lastYear > 0);
        QVERIFY(!list->cards()->at(lastYear).opensGroup);

        // digest-3 has no audio yet: the first tap makes it, then libmpv plays it to its end.
        const int row = [&] {
            for (int i = 0; i < list->cards()->count(); ++i)
                if (list->cards()->at(i).digestId == u"digest-3") return i;
            return -1;
        }();
        list->openRow(row);
        auto* page = rig.top<DigestDetailController>();
        QVERIFY(page);
        page->start();
        QTRY_COMPARE_WITH_TIMEOUT(page->viewState(), DigestDetailController::ViewState::Shown, 15000);
        QCOMPARE(page->playerTitle(), QStringLiteral("Tap to generate audio"));
        page->togglePlayPause();
        QVERIFY(page->generating());
        QTRY_VERIFY_WITH_TIMEOUT(page->playing(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(page->player()->status(), PanelMediaPlayer::Status::Ended, 20000);
        QVERIFY(page->playerSubtitle().endsWith(QStringLiteral(" / 0:01")));
        page->togglePlayPause();
        QTRY_VERIFY_WITH_TIMEOUT(page->playing(), 20000);
        QVERIFY(rig.core().toasts().rowCount() == 0);

        // Opened again, the digest has its audio.
        auto* again = rig.open<DigestDetailController>(QStringLiteral("/digest/digest-3"));
        again->start();
        QTRY_COMPARE_WITH_TIMEOUT(again->viewState(), DigestDetailController::ViewState::Shown, 15000);
        QCOMPARE(again->playerTitle(), QStringLiteral("Listen to your brief"));

        auto* latest = rig.open<DigestDetailController>(QStringLiteral("/digest/latest"));
        latest->start();
        QTRY_COMPARE_WITH_TIMEOUT(latest->viewState(), DigestDetailController::ViewState::Shown, 15000);
        QCOMPARE(latest->digest()->id, QStringLiteral("digest-1"));

        auto* unknown = rig.open<DigestDetailController>(QStringLiteral("/digest/nope"));
        unknown->start();
        QTRY_COMPARE_WITH_TIMEOUT(unknown->viewState(), DigestDetailController::ViewState::None, 15000);
    }
};

MORVANE_TEST(DigestsLocalBackendTest)
#include "digests_local_backend_tests.moc"
