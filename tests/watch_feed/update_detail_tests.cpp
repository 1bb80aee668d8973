// The detail of one update: which cards show and what they read, the lead of a long story,
// where links and prompts go (only the web leaves the app), and the by-id page's load, its
// failure texts and its snapshot.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/watch_feed/detail/update_detail_controller.h"
#include "features/watch_feed/detail/update_detail_view.h"
#include "state/active_screen_context.h"
#include "theme/screen_environment.h"

#include <QTest>

namespace {

// Checks the detail of one update at two levels. A probe builds the view straight from JSON and
// records what it pushes inside the app and what it hands to the opener, so card choice, story
// cutting and links need no server. The later tests run the page controller against a loopback
// server, from loading to a ready page with a snapshot or to an error text. Each parses its update
// with the same reader, so fallbacks for missing fields show up in the view's texts.
struct DetailProbe {
    QStringList pushed;
    QList<QUrl> opened;
    // Declared last and so destroyed first, while the two lists its callbacks write to still
    // exist.
    std::unique_ptr<UpdateDetailView> view;

    explicit DetailProbe(const char* item)
    {
        FakeClock clock;
        // The callbacks capture this, so a probe must stay where it was built; a moved one would
        // leave them writing to the old object.
        view = std::make_unique<UpdateDetailView>(
            SocialUpdate::fromJson(J(item), clock), [this](const QString& location) { pushed << location; },
            [this](const QUrl& url) {
                opened << url;
                return true;
            },
            nullptr);
    }
};

QString repeated(int n, QChar c = QLatin1Char('a')) { return QString(n, c); }

} // namespace

class UpdateDetailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whichCardShows()
    {
        // Given a story, moments and claims together, the moments win: the transcript card shows,
        // the story card is hidden and the claims list is empty.
        DetailProbe both(R"({"story":"s","developmentCard":{"keyMoments":[{"startSeconds":75,"title":"T","speaker":"Ann"}], "spokenClaims":[{"speaker":"B","text":"c"}]}})");
        QVERIFY(both.view->showTranscript());
        QVERIFY(!both.view->showSaid());
        QCOMPARE(both.view->moments().size(), 1);
        QCOMPARE(both.view->moments().first().value<MomentRowView>().titleLine, QStringLiteral("Ann — T"));
        QCOMPARE(both.view->moments().first().value<MomentRowView>().label, QStringLiteral("1:15"));
        QVERIFY(both.view->claims().isEmpty());

        // The speaker sits inside bold markup, so both speaker and text are escaped first.
        // Otherwise a name such as <B> would be taken for a tag.
        DetailProbe claims(R"({"developmentCard":{"spokenClaims":[{"speaker":"<B>","text":"c & d"}]}})");
        QCOMPARE(claims.view->claims().first().value<ClaimRowView>().styledLine(), QStringLiteral("<b>&lt;B&gt;:</b> c &amp; d"));

        DetailProbe story(R"({"story":"  told  "})");
        QVERIFY(!story.view->showTranscript());
        QVERIFY(story.view->showSaid());
        QCOMPARE(story.view->saidText(), QStringLiteral("told"));
        QVERIFY(!DetailProbe(R"({"story":"   "})").view->showSaid());

        // With only a brief, it becomes the lead itself and there is nothing to expand. With a
        // personal summary as the lead, as in the next probe, the brief moves behind the toggle.
        DetailProbe brief(R"({"developmentCard":{"summary":"Only brief"}})");
        QVERIFY(brief.view->showSeeing());
        QCOMPARE(brief.view->seeingLead(), QStringLiteral("Only brief"));
        QVERIFY(!brief.view->seeingHasMore());
        DetailProbe seeing(R"({"developmentCard":{"personalSynthesis":"Lead","smartBrevitySummary":"More"}})");
        QVERIFY(seeing.view->seeingHasMore());
        QVERIFY(!seeing.view->seeingExpanded());
        seeing.view->toggleSeeing();
        QCOMPARE(seeing.view->seeingMore(), QStringLiteral("More"));

        // The note needs both a video platform and an explicit false. A card that does not mention
        // a transcript shows no note, and neither does a news item that says false.
        QVERIFY(DetailProbe(R"({"platform":"youtube","story":"d","developmentCard":{"hasTranscript":false}})").view->showTranscriptNote());
        QVERIFY(!DetailProbe(R"({"platform":"youtube","story":"d","developmentCard":{}})").view->showTranscriptNote());
        QVERIFY(!DetailProbe(R"({"platform":"news","story":"d","developmentCard":{"hasTranscript":false}})").view->showTranscriptNote());

        // The quoted post is known by id but its text is absent, so the card still shows and
        // reports the text as missing.
        DetailProbe quoted(R"({"quotedTweetId":"9","quotedAuthorUsername":"q"})");
        QVERIFY(quoted.view->showQuoted());
        QVERIFY(quoted.view->quotedMissing());
        QCOMPARE(quoted.view->quotedHeader(), QStringLiteral("Quoting @q"));
        QCOMPARE(DetailProbe(R"({"quotedText":"x"})").view->quotedHeader(), QStringLiteral("Quoting the original post"));

        // A count above one shows the timeline even though no siblings came with the item. The
        // next check has no count, which reads as 1, and shows none.
        DetailProbe timeline(R"({"developmentCount":3})");
        QVERIFY(timeline.view->showTimeline());
        QVERIFY(!DetailProbe(R"({"id":"a"})").view->showTimeline());

        // Likes is a number and views is text; both become chips as they are, in input order.
        DetailProbe header(R"({"platform":"twitter","authorName":"Ann","authorUsername":"ann","engagement":{"likes":3,"views":"1k"}})");
        QCOMPARE(header.view->namesLine(), QStringLiteral("Ann · @ann · X (Twitter)"));
        QCOMPARE(header.view->iconPath(), QStringLiteral("assets/icons/x.svg"));
        QCOMPARE(header.view->engagementChips(), (QStringList{"likes: 3", "views: 1k"}));
        QCOMPARE(DetailProbe(R"({"authorUsername":"ann"})").view->namesLine(), QStringLiteral("@ann · @ann"));
        QCOMPARE(DetailProbe(R"({"id":"a"})").view->iconPath(), QStringLiteral("assets/icons/article.svg"));
    }

    void storyLead_data()
    {
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("shown");
        QTest::newRow("600 whole") << repeated(600) << repeated(600);
        QTest::newRow("601 cut at 600") << repeated(601) << repeated(600) + QStringLiteral("…");
        // The emoji takes two UTF-16 units, at indexes 599 and 600. Cutting at 600 would leave
        // half of it behind, so the cut moves back to 599.
        QString straddle = repeated(599) + QString::fromUtf8("😀") + repeated(10);
        QTest::newRow("surrogate at the cut") << straddle << repeated(599) + QStringLiteral("…");
        // The text is 751 units long. A line break within the first 600 is preferred to a cut
        // inside a word, so the lead ends at 450.
        QString broken = repeated(450) + QLatin1Char('\n') + repeated(300);
        QTest::newRow("line break at 450") << broken << repeated(450) + QStringLiteral("…");
        // The last space before the limit is at index 501. Cutting there leaves one trailing
        // space, which is trimmed, so 500 letters remain.
        QString spaced = repeated(500) + QStringLiteral("  ") + repeated(200);
        QTest::newRow("space at 501") << spaced << repeated(500) + QStringLiteral("…");
        // A break as early as index 100 would make the lead too short, so it is ignored. The plain
        // cut at 600 applies, with the line break counted in it.
        QString early = repeated(100) + QLatin1Char('\n') + repeated(700);
        QTest::newRow("early break ignored") << early << early.left(600) + QStringLiteral("…");
    }
    void storyLead()
    {
        QFETCH(QString, story);
        QFETCH(QString, shown);
        Json item = Json::object();
        // Set on a JSON object instead of being pasted into JSON text, so line breaks and the
        // emoji need no escaping.
        item["story"] = json::toStd(story);
        FakeClock clock;
        UpdateDetailView view(SocialUpdate::fromJson(item, clock), {}, {}, nullptr);
        QCOMPARE(view.saidText(), shown);
        QCOMPARE(view.saidIsLong(), story.size() > 600);
        // Toggling returns the full story without an ellipsis; for the 600 row the text is simply
        // unchanged.
        view.toggleSaid();
        QCOMPARE(view.saidText(), story);
    }

    void linksAndPrompts()
    {
        DetailProbe probe(R"({"url":"https:\/\/yt.com/w?v=1","developmentCard":{"keyMoments":[{"startSeconds":75,"summary":"s"}], "suggestedPrompts":["A & B"]}})");
        probe.view->openSource();
        // The source address already has a query, so the moment's start is added as a further
        // parameter, t=75.
        probe.view->openMoment(0);
        probe.view->openPrompt(0);
        QCOMPARE(probe.opened, (QList<QUrl>{QUrl("https://yt.com/w?v=1"), QUrl("https://yt.com/w?v=1&t=75")}));
        // The prompt is encoded for the query: spaces become + and & becomes %26. A bare & would
        // end the parameter and lose the B.
        QCOMPARE(probe.pushed, QStringList{QStringLiteral("/conversation/new?query=A+%26+B")});

        DetailProbe noUrl(R"({"developmentCard":{"keyMoments":[{"startSeconds":5,"title":"t"}]}})");
        QVERIFY(!noUrl.view->hasUrl());
        QVERIFY(!noUrl.view->momentsTappable());
        // Called although the view says moments are not tappable: without an address both calls
        // must do nothing.
        noUrl.view->openMoment(0);
        noUrl.view->openSource();
        QVERIFY(noUrl.opened.isEmpty());

        // None of these is a web address, so the opener must not be called. The probe's opener
        // accepts whatever it gets, which means the refusal has to come from the view.
        for (const char* refused : {R"({"url":"file:\/\/\/etc/passwd"})", R"({"url":"intent:\/\/scan"})", R"({"url":"javascript:void0"})"}) {
            DetailProbe bad(refused);
            bad.view->openSource();
            // QVERIFY2 prints the item in the failure message, which tells the loop's cases apart.
            QVERIFY2(bad.opened.isEmpty(), refused);
        }
    }

    void loadsByIdAndTellsTheAssistant()
    {
        WatchFeedRig rig;
        rig.server().route("GET", "/content/item/u 1",
                           loopback::Reply::json(200, R"({"data":{"id":"u 1","title":"<b>Raw</b>","type":"VIDEO","url":"https:\/\/e.com", "publishedAt":"2025-03-04T09:05:00Z","relevanceScore":7.2,"platform":"youtube"}})"));
        rig.server().setHeld(true);
        // The id is escaped in the location and decoded before it is used: u%201 becomes "u 1", as
        // the route and the snapshot both expect.
        auto* page = rig.open<UpdateDetailController>(QStringLiteral("/updates/u%201"));
        QVERIFY(page);
        page->start();
        QCOMPARE(page->view(), PageView::State::Loading);
        QCOMPARE(page->frameTitle(), QStringLiteral("Loading…"));
        // There is no snapshot until an update has loaded, so the assistant is not told about an
        // empty page.
        QVERIFY(!page->snapshot());
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->frameTitle(), QStringLiteral("YouTube"));
        QVERIFY(page->detail());
        // The serialized form differs from the record's own JSON: platform holds the content type,
        // VIDEO, and not youtube. The title keeps its markup, although the view would pass it
        // over.
        const QString expected = QString::fromUtf8(R"({"id":"u 1","title":"<b>Raw</b>","platform":"VIDEO","publishedAt":"2025-03-04T09:05:00.000Z","url":"https:)" "//e.com" R"(","relevanceScore":7.2})");
        QCOMPARE(json::dumpQ(UpdateDetailController::serialize(page->detail()->update())), expected);
        const std::optional<ScreenSnapshot> snap = page->snapshot();
        QCOMPARE(snap->source, QStringLiteral("updates.detail"));
        QCOMPARE(snap->targetEntityId, QStringLiteral("u 1"));
        QCOMPARE(snap->modules.size(), 1);
        QCOMPARE(snap->modules.first().title, QStringLiteral("This update"));
        QCOMPARE(snap->modules.first().itemCount, 1);
    }

    void failureTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty id, 404") << "" << 404 << QByteArray("{}") << UpdateDetailController::goneText;
        // A successful reply whose data is null counts as gone, the same as a 404, while a 500
        // gets the other text.
        QTest::newRow("data null") << "x" << 200 << QByteArray(R"({"data":null})") << UpdateDetailController::goneText;
        QTest::newRow("server error") << "x" << 500 << QByteArray("{}") << UpdateDetailController::failedText;
    }
    void failureTexts()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        WatchFeedRig rig;
        // The fallback answers whatever path is asked for, which also covers the empty id.
        rig.server().setFallback([status, body](const loopback::Request&) { return loopback::Reply::json(status, body); });
        // Built directly because the test chooses the id itself. An empty view factory will do, as
        // every case ends in an error.
        auto page = std::make_unique<UpdateDetailController>(SocialUpdateRepository(rig.feature().content()), id, std::nullopt,
                                                             UpdateDetailController::ViewFactory(), routedScreenEnvironment(rig.core()));
        page->start();
        QTRY_COMPARE(page->view(), PageView::State::Error);
        QCOMPARE(page->errorText(), error);
        QCOMPARE(page->frameTitle(), QStringLiteral("Update unavailable"));
        QVERIFY(!page->snapshot());
        // Exactly one request is sent: a failure is not retried by itself, and an empty id is
        // still asked for.
        QCOMPARE(rig.targets().size(), 1);
        QCOMPARE(rig.targets().first(), QStringLiteral("/content/item/") + id);
    }
};

MORVANE_TEST(UpdateDetailTest)
#include "update_detail_tests.moc"
