// The watch feed against the developer's local backend, as a user tries it by hand: the whole
// feed paged to its end, a platform and a day narrowing it, the story of twelve siblings shown
// from the feed, the story of three developments fetched, and a missing update.

#include "watch_feed_rig.h"

#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/watch_feed/detail/update_detail_controller.h"
#include "features/watch_feed/feed/updates_page_controller.h"
#include "features/watch_feed/reviews/review_detail_controller.h"
#include "features/watch_feed/reviews/reviews_page_controller.h"
#include "theme/screen_environment.h"
#include "view_models/scope_context_view_model.h"
#include "net/dio_client.h"
#include "net/http_engine.h"

#include <QSet>
#include <QTest>

// Each slot starts a backend of its own and points the rig's client at it. The counts checked
// here, such as 70 updates and 14 drafted reviews, are those of the records that backend serves
// and change with them.
class WatchFeedLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void feedStoryAndDetail()
    {
        WatchFeedRig rig;
        // Moves the clock from the rig's fixed day in March 2025 to the present, as the records
        // come from a running backend and not from feedItems().
        rig.clock().set(QDateTime::currentDateTimeUtc());
        LocalBackendRig backend;
        // A backend that does not start ends the test here, before the client is pointed at it.
        QVERIFY(backend.start({QStringLiteral("api")}));
        // The rig's client began over its own server; the feature keeps that client, so only
        // its base address moves to the backend.
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));

        auto* page = rig.open<UpdatesPageController>(QStringLiteral("/updates"));
        page->start();
        QTRY_COMPARE(page->rows()->count(), 30);
        QVERIFY(!page->reachedEnd());
        // Offset 0 of 0 is a list that does not fill its view, which asks for the next page
        // without a real scroll. The 70 rows arrive as 30, 30 and 10.
        page->onScroll(0, 0);
        QTRY_COMPARE(page->rows()->count(), 60);
        QVERIFY(!page->reachedEnd());
        page->onScroll(0, 0);
        QTRY_COMPARE(page->rows()->count(), 70);
        QTRY_VERIFY(page->reachedEnd());
        // The set drops repeated ids, so 70 entries for 70 rows mean that no update was listed
        // twice across the pages.
        QSet<QString> ids;
        for (const SocialUpdate& u : page->rows()->updates()) ids.insert(u.id);
        QCOMPARE(ids.size(), 70);

        page->chooseTab(3);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // The view may still be Ready from the unfiltered feed, so the end of loading is waited
        // for as well before the rows are read.
        QTRY_VERIFY(!page->loading());
        for (const SocialUpdate& u : page->rows()->updates()) QVERIFY(u.isVideo());
        // A copy, because choosing the day replaces the rows it was read from.
        const SocialUpdate newest = page->rows()->updates().first();
        // The day is taken in local time. As it is the newest video's own day, at least one row
        // has to remain.
        page->chooseDay(newest.publishedAt.toLocalTime().date());
        QTRY_VERIFY(!page->loading());
        QVERIFY(page->rows()->count() >= 1);

        // The story of twelve siblings, opened from the feed.
        page->chooseTab(3);
        // Choosing tab 3 a second time took the video filter off. With the day cleared too, the
        // whole feed is back, and its first page has 30 rows.
        page->clearDay();
        QTRY_COMPARE(page->rows()->count(), 30);
        QTRY_VERIFY(!page->loading());
        page->openRow(0);
        auto* detail = rig.top<UpdateDetailController>();
        QVERIFY(detail);
        detail->start();
        // Compared without waiting: the row handed its record over with the route, so nothing has
        // to be fetched first.
        QCOMPARE(detail->view(), PageView::State::Ready);
        StoryTimelineController* timeline = detail->detail()->timeline();
        timeline->start();
        // Ten rows are shown at first, while the button offers all 12.
        QCOMPARE(timeline->rows().size(), 10);
        QCOMPARE(timeline->showAllText(), QStringLiteral("Show all 12"));
        QCOMPARE(timeline->notShownText(), QStringLiteral("3 earlier items not shown"));
        auto* row = qobject_cast<DevelopmentRow*>(timeline->rows().at(2));
        // Expanding the row is what brings in its body, so the Loaded state is waited for.
        row->setExpanded(true);
        QTRY_COMPARE(row->bodyState(), DevelopmentRow::BodyState::Loaded);

        // By id: the story of three developments fetches its siblings; an unknown id is gone.
        auto* three = rig.open<UpdateDetailController>(QStringLiteral("/updates/wf-news-3"));
        three->start();
        // Opened by id there is no record at hand. The page has to fetch it, and the timeline must
        // then fetch the siblings, hence a wait at each step.
        QTRY_COMPARE(three->view(), PageView::State::Ready);
        StoryTimelineController* fetched = three->detail()->timeline();
        fetched->start();
        QTRY_COMPARE(fetched->state(), StoryTimelineController::TimelineState::Card);
        QCOMPARE(fetched->rows().size(), 2);
        QVERIFY(three->snapshot());

        auto* gone = rig.open<UpdateDetailController>(QStringLiteral("/updates/nothing-here"));
        gone->start();
        // An unknown id ends in the Error state with the text for a gone update, not in an empty
        // page.
        QTRY_COMPARE(gone->view(), PageView::State::Error);
        QCOMPARE(gone->errorText(), QString::fromUtf8(UpdateDetailController::goneText));
    }

    // Drafted reviews listed, one posted with an edit, one regenerated and one skipped, each
    // through the pending actions; the next reads show the reply, the new draft and no draft.
    void reviewsAndTheirDrafts()
    {
        WatchFeedRig rig;
        rig.clock().set(QDateTime::currentDateTimeUtc());
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));
        rig.core().toasts().attachLayer();
        ReviewsService& reviews = rig.feature().reviews();
        PendingActionRepository pending(rig.core().http());

        // Built directly, without a route and with no scope. The list is checked before any draft
        // is acted on, because posting or skipping one would change the number of drafted reviews.
        ReviewsPageController list(reviews, rig.clock(), nullptr, {}, &rig.core().activeScreen(), rig.core().frames());
        list.start();
        QTRY_COMPARE(list.view(), PageView::State::Ready);
        QCOMPARE(list.rows()->count(), 14);
        // The list starts with the reviews that have a draft; each of the 14 rows must carry one.
        for (int i = 0; i < list.rows()->count(); ++i) QVERIFY(list.rows()->row(i)->review.draft);
        // This state also takes in reviews without a draft: 20 on the first page and 10 more after
        // the scroll.
        list.chooseState(3);
        QTRY_COMPARE(list.rows()->count(), 20);
        list.onScroll(0, 0);
        QTRY_COMPARE(list.rows()->count(), 30);

        // Makes a new controller at each call, so opening a review again reads it from the backend
        // and not from an earlier page. It captures the locals by reference and may be used just
        // within this test.
        auto detail = [&](const QString& provider, const QString& id) {
            ReviewDetailController::Seams seams;
            seams.mayAct = [] { return true; };
            seams.pop = [] { return true; };
            auto page = std::make_unique<ReviewDetailController>(reviews, pending, rig.core().toasts(), provider, id, seams,
                                                                 routedScreenEnvironment(rig.core()));
            page->start();
            return page;
        };
        auto posted = detail(QStringLiteral("google_business_profile"), QStringLiteral("rev-1"));
        // The draft comes with the load, so the test waits for it before setting its own text.
        QTRY_COMPARE(posted->nextStep(), ReviewDetailController::NextStep::Draft);
        posted->setDraftText(QStringLiteral("Thank you, Ann. We fixed the coffee machine."));
        posted->approve();
        // The toast marks the end of the action. Reading the review before it could still find the
        // old draft.
        QTRY_VERIFY(toastLines(rig.core().toasts()).contains(QStringLiteral("success|Reply posted|")));
        auto again = detail(QStringLiteral("google_business_profile"), QStringLiteral("rev-1"));
        QTRY_COMPARE(again->viewState(), ReviewDetailController::ViewState::Loaded);
        QCOMPARE(again->review()->responseText, QStringLiteral("Thank you, Ann. We fixed the coffee machine."));
        QVERIFY(!again->review()->draft);

        // The slash in this id has to reach the backend as part of one id, not as a further path
        // segment.
        auto slash = detail(QStringLiteral("google_business_profile"), QStringLiteral("gbp/review-5"));
        QTRY_COMPARE(slash->viewState(), ReviewDetailController::ViewState::Loaded);
        // Kept for comparison: the new draft's wording is not known here, just that it must
        // differ.
        const QString before = slash->draftText();
        slash->regenerate();
        QTRY_VERIFY(slash->draftText() != before);

        auto skipped = detail(QStringLiteral("app_store_connect"), QStringLiteral("rev-2"));
        QTRY_COMPARE(skipped->nextStep(), ReviewDetailController::NextStep::Draft);
        skipped->skip();
        QTRY_VERIFY(toastLines(rig.core().toasts()).contains(QStringLiteral("success|Skipped|")));
        auto after = detail(QStringLiteral("app_store_connect"), QStringLiteral("rev-2"));
        QTRY_COMPARE(after->viewState(), ReviewDetailController::ViewState::Loaded);
        // A skipped draft is gone on the next read, as a posted one is, but without a reply having
        // been asked for.
        QVERIFY(!after->review()->draft);
        auto missing = detail(QStringLiteral("yelp"), QStringLiteral("nothing"));
        // A review the backend does not know shows as Unavailable once its load is answered.
        QTRY_COMPARE(missing->viewState(), ReviewDetailController::ViewState::Unavailable);
    }
};

MORVANE_TEST(WatchFeedLocalBackendTest)
#include "watch_feed_local_backend_tests.moc"
