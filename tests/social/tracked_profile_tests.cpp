// Tracked social profiles: the card's reading of a record of any shape per platform and its
// header stats and toggle; the tracked page's posts, title, snapshot, refreshes and closing; the
// insights sheet's one request by platform and what it drops; the tracker form's start.

#include "social_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/social/posts/post_insights.h"
#include "features/social/profile/social_profile.h"
#include "features/social/profile/tracked_page_detail_controller.h"
#include "features/social/profile/tracker_form_controller.h"
#include "theme/screen_environment.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The tests go from plain functions to whole controllers: first the reading of a tracked record
// into title, subtitle and stats, then the tracked page, the insights sheet and the tracker form.
// The small helpers flatten results into one line of text, so that tables can state them briefly.
// Controllers talk to the social-media server of a SocialRig, whose replies must be set before the
// request goes out. Tests about timing hold the replies back, change or close something, release
// them and call settle() to give a late answer its chance to do harm.
PostInsightsSheetModel::Post postOn(const char* platform)
{
    PostInsightsSheetModel::Post post;
    post.platform = QString::fromLatin1(platform);
    return post;
}

// Joins the five fields with "|". A "-" stands for an optional that is not set, while a plain text
// that is empty leaves nothing between the bars. An empty Facebook record thus gives "|-|||-":
// title, description and picture are blank, subtitle and stat line are absent.
QString profileLine(const social_profile::NormalizedProfile& p)
{
    return p.title + QLatin1Char('|') + p.subtitle.value_or(QStringLiteral("-")) + QLatin1Char('|') + p.description + QLatin1Char('|')
         + p.imageUrl + QLatin1Char('|') + p.statLine.value_or(QStringLiteral("-"));
}

// The pairs come as value first and caption second and are written the other way round, as in
// "Followers=1.5K,Fans=2.3M". The order of the stats is part of the comparison.
QString statsLine(const Json& record, SocialPlatform platform)
{
    QStringList out;
    for (const auto& [value, caption] : social_profile::headerStats(record, platform)) out << caption + QLatin1Char('=') + value;
    return out.join(QLatin1Char(','));
}

// The rig is declared before the controller and so outlives it, which the controller needs because
// it is built on the rig's service, toasts and clock. The constructor does not start the page:
// tests set their routes first and then call start().
struct TrackedPage {
    SocialRig s;
    std::unique_ptr<TrackedPageDetailController> page;
    TrackedPage(const char* platform, const char* record)
    {
        page = std::make_unique<TrackedPageDetailController>(
            TrackedPageDetailController::Needs{s.service(), s.core().toasts(), s.core().clock(), s.core().frames(), routedScreenEnvironment(s.core())},
            QString::fromLatin1(platform), J(record));
    }
};

// Building the sheet already sends its request, if it has one to send. Routes and setHeld() must
// therefore be in place before this is called. The post is taken by value, so a test may change
// its own copy and build another sheet.
std::unique_ptr<PostInsightsSheetModel> sheetFor(SocialRig& s, PostInsightsSheetModel::Post post)
{
    return std::make_unique<PostInsightsSheetModel>(s.service(), std::move(post));
}

} // namespace

class TrackedProfileTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalize_data()
    {
        // The platform travels through the table as an int, so the enum need not be registered as
        // a metatype. normalize() casts it back.
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("profile");
        using P = SocialPlatform;
        // Facebook has its follower count in the subtitle and no stat line. The Instagram row
        // below uses the real name as subtitle, so there the count moves to the stat line.
        QTest::newRow("facebook") << int(P::facebook)
            << R"({"name":"Riverside","followerCount":1500,"description":"D","profileImageUrl":"p.png"})" << "Riverside|Followers: 1500|D|p.png|-";
        QTest::newRow("facebook empty") << int(P::facebook) << "{}" << "|-|||-";
        QTest::newRow("instagram") << int(P::instagram)
            << R"({"username":"acme","name":"Acme","bio":"B","profileImageUrl":"i.png","followerCount":1200})" << "@acme|Acme|B|i.png|Followers: 1200";
        // An empty name counts as no name: the subtitle is absent ("-") and not a blank text.
        QTest::newRow("instagram empty name") << int(P::instagram) << R"({"username":"acme","name":"","followerCount":1200})"
                                              << "@acme|-|||Followers: 1200";
        // The "@" is put in front whether or not there is a username, so an empty record has the
        // title "@" and not a blank one.
        QTest::newRow("instagram empty") << int(P::instagram) << "{}" << "@|-|||-";
        QTest::newRow("twitter") << int(P::twitter)
            << R"({"name":"Jane","screen_name":"jane","description":"T","profile_image_url_https":"t.png"})" << "Jane|@jane|T|t.png|-";
        // Without a name the handle moves up into the title and the subtitle disappears, so the
        // handle is not shown twice.
        QTest::newRow("twitter without name") << int(P::twitter) << R"({"screen_name":"jane"})" << "@jane|-|||-";
        QTest::newRow("twitter empty") << int(P::twitter) << "{}" << "@|-|||-";
        // A count that is already text is used as it came, so "3.4K" is neither parsed nor
        // shortened again.
        QTest::newRow("youtube") << int(P::youtube) << R"({"title":"Acme TV","subscriberCount":"3.4K","description":"Y","thumbnailUrl":"y.png"})"
                                 << "Acme TV|Subscribers: 3.4K|Y|y.png|-";
        QTest::newRow("youtube empty") << int(P::youtube) << "{}" << "|-|||-";
        QTest::newRow("reddit") << int(P::reddit) << R"({"name":"cats","subscriberCount":900,"description":"R","iconImg":"r.png"})"
                                << "cats|Subscribers: 900|R|r.png|-";
        QTest::newRow("reddit empty") << int(P::reddit) << "{}" << "|-|||-";
        // A record that is a list reads like an empty map, so the card shows blanks instead of
        // failing.
        QTest::newRow("not a map") << int(P::reddit) << "[1,2]" << "|-|||-";
        // Values of other kinds are turned into text: the number 7 becomes "7" and the map becomes
        // its JSON. A null is treated as missing, so there is no "Followers: null".
        QTest::newRow("odd kinds") << int(P::facebook) << R"({"name":7,"followerCount":null,"description":{"a":1}})" << R"(7|-|{"a":1}||-)";
    }
    void normalize()
    {
        QFETCH(int, platform);
        QFETCH(QString, record);
        QFETCH(QString, profile);
        const social_profile::NormalizedProfile p = social_profile::normalize(J(record.toUtf8().constData()), static_cast<SocialPlatform>(platform));
        QCOMPARE(profileLine(p), profile);
    }

    void headerStats_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("stats");
        using P = SocialPlatform;
        // Zero is a real value and gets its stat; what leaves a stat out is the missing key.
        QTest::newRow("zero as it is") << int(P::facebook) << R"({"followerCount":0})" << "Followers=0";
        QTest::newRow("text as it is") << int(P::facebook) << R"({"followerCount":"1.2k"})" << "Followers=1.2k";
        // The header shortens counts, so 1500 becomes "1.5K" and 2300000 becomes "2.3M". The
        // card's subtitle above keeps the plain "Followers: 1500" for the same number.
        QTest::newRow("formatted") << int(P::facebook) << R"({"followerCount":1500,"likeCount":2300000})" << "Followers=1.5K,Fans=2.3M";
        // A float without a fraction is treated like an integer and shortened, while the 12.5 of
        // the next row is written out as it is.
        QTest::newRow("whole float formatted") << int(P::instagram) << R"({"followerCount":1500.0,"postCount":12})" << "Followers=1.5K,Posts=12";
        QTest::newRow("fraction as text") << int(P::instagram) << R"({"followerCount":12.5})" << "Followers=12.5";
        // The subscriber count yields no stat. The next row shows that a follower count does, even
        // on YouTube.
        QTest::newRow("youtube: no subscriber stat") << int(P::youtube) << R"({"subscriberCount":900})" << "";
        QTest::newRow("youtube: followers when present") << int(P::youtube) << R"({"subscriberCount":900,"followerCount":5})" << "Followers=5";
        // The same key gives the "Fans" stat on Facebook and nothing here.
        QTest::newRow("fans only on facebook") << int(P::instagram) << R"({"likeCount":5})" << "";
    }
    void headerStats()
    {
        QFETCH(int, platform);
        QFETCH(QString, record);
        QFETCH(QString, stats);
        QCOMPARE(statsLine(J(record.toUtf8().constData()), static_cast<SocialPlatform>(platform)), stats);
    }

    void headerSubtitles()
    {
        using social_profile::avatarLetter;
        using social_profile::headerSubtitle;
        const auto normalize = &social_profile::normalize;
        // normalize() does give this record a subtitle, "Subscribers: 9", but the header does not
        // repeat a count there. The Instagram case below keeps its subtitle because it is a name.
        QVERIFY(!headerSubtitle(normalize(J(R"({"title":"T","subscriberCount":9})"), SocialPlatform::youtube)));
        QVERIFY(!headerSubtitle(normalize(J(R"({"name":"N","followerCount":9})"), SocialPlatform::facebook)));
        QCOMPARE(headerSubtitle(normalize(J(R"({"username":"u","name":"Acme"})"), SocialPlatform::instagram)), std::optional<QString>("Acme"));
        // The letter is the first character of the title, so an Instagram title such as "@u" gives
        // "@" and not "U". Letters are raised to upper case, and an empty title gives an empty
        // text.
        QCOMPARE(avatarLetter(normalize(J(R"({"username":"u"})"), SocialPlatform::instagram).title), QStringLiteral("@"));
        QCOMPARE(avatarLetter(QStringLiteral("riverside")), QStringLiteral("R"));
        QCOMPARE(avatarLetter(QString()), QString());
    }

    void descriptionToggle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toggle");
        // The limit is inclusive: 120 characters fit without a toggle and 121 need one.
        QTest::newRow("120 without a break") << QString(120, QLatin1Char('a')) << false;
        QTest::newRow("121") << QString(121, QLatin1Char('a')) << true;
        // A line break asks for the toggle whatever the length; this text has just 10 + 1 + 9 = 20
        // characters.
        QTest::newRow("20 with a break") << QString(10, QLatin1Char('a')) + QLatin1Char('\n') + QString(9, QLatin1Char('b')) << true;
        QTest::newRow("empty") << QString() << false;
    }
    void descriptionToggle()
    {
        QFETCH(QString, text);
        QFETCH(bool, toggle);
        QCOMPARE(social_profile::descriptionNeedsToggle(text), toggle);
    }

    void expandableOnlyOnFacebookAndInstagram()
    {
        using namespace social_profile;
        // Two conditions must hold: the platform is one of these two, and there is a description
        // to expand.
        QVERIFY(hasExpandableDescription(SocialPlatform::facebook, QStringLiteral("d")));
        QVERIFY(hasExpandableDescription(SocialPlatform::instagram, QStringLiteral("d")));
        QVERIFY(!hasExpandableDescription(SocialPlatform::instagram, QString()));
        QVERIFY(!hasExpandableDescription(SocialPlatform::twitter, QStringLiteral("d")));
        QCOMPARE(platformOf(QStringLiteral("youtube")), std::optional<SocialPlatform>(SocialPlatform::youtube));
        // A name that is no social platform gives an empty optional, so callers have to check
        // before using the result.
        QVERIFY(!platformOf(QStringLiteral("news")));
    }

    void detailLoadsFromItsAddress_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("request"); // "": none
        QTest::addColumn<QString>("error");
        // When both addresses are there, "url" wins over "pageUrl".
        QTest::newRow("facebook url") << "facebook" << R"({"url":"https:\/\/fb.example/a","pageUrl":"https:\/\/fb.example/b"})"
                                      << "GET /facebook/get-user-posts?url=https://fb.example/a" << "";
        QTest::newRow("facebook pageUrl only") << "facebook" << R"({"pageUrl":"https:\/\/fb.example/b"})"
                                               << "GET /facebook/get-user-posts?url=https://fb.example/b" << "";
        QTest::newRow("facebook without address") << "facebook" << R"({"name":"N"})" << "" << "Could not load posts";
        // The key decides, not its content: an empty "url" stops the search, "pageUrl" is not
        // tried, and the page reports an error without asking the server.
        QTest::newRow("facebook empty url counts as present") << "facebook" << R"({"url":"","pageUrl":"https:\/\/fb.example/b"})" << ""
                                                              << "Could not load posts";
        QTest::newRow("instagram handle") << "instagram" << R"({"handle":"acme"})" << R"(POST /instagram/public-posts {"handle":"acme"})" << "";
        QTest::newRow("instagram without handle") << "instagram" << R"({"name":"N"})" << "" << "Could not load posts";
        // A platform the page cannot load posts for ends quietly, with neither a request nor an
        // error, although the record has an address.
        QTest::newRow("other platform") << "youtube" << R"({"url":"x"})" << "" << "";
    }
    void detailLoadsFromItsAddress()
    {
        QFETCH(QString, platform);
        QFETCH(QString, record);
        QFETCH(QString, request);
        QFETCH(QString, error);
        TrackedPage t(platform.toLatin1().constData(), record.toUtf8().constData());
        // Both platforms get a reply, whichever row runs, so a request to the wrong path would
        // show up in the comparison and not as a failed load.
        t.s.smJson("GET", "/facebook/get-user-posts", R"({"data":[{"id":"p1"},{"id":"p2"}]})");
        t.s.smJson("POST", "/instagram/public-posts", R"({"data":{"posts":[{"id":"p1"}]}})");
        t.page->start();
        if (request.isEmpty()) {
            // Decided at once, without a request.
            QVERIFY(!t.page->loading());
            QCOMPARE(t.page->error(), error);
            // Gives a request that was sent by mistake the time to arrive; counting at once could
            // miss it.
            QVERIFY(settle());
            QCOMPARE(t.s.sm().requests().size(), 0);
            return;
        }
        QTRY_VERIFY(!t.page->loading());
        QCOMPARE(t.page->error(), QString());
        QCOMPARE(t.s.sm().requests().size(), 1);
        const loopback::Request& sent = t.s.sm().requests().first();
        QString line = sent.method + QLatin1Char(' ') + sent.path;
        // The query value is compared in its decoded form, so the table can state the address
        // plainly. A POST is compared by its whole body.
        if (sent.method == QLatin1String("GET")) line += QStringLiteral("?url=") + sent.queryValue(QStringLiteral("url"));
        else line += QLatin1Char(' ') + QString::fromUtf8(sent.body);
        QCOMPARE(line, request);
        QVERIFY(!t.page->posts().isEmpty());
    }

    void detailTitles_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        // The name comes before the username, and a fixed title per platform is the last resort.
        QTest::newRow("name") << "facebook" << R"({"name":"Riverside","username":"r"})" << "Riverside";
        QTest::newRow("username") << "instagram" << R"({"username":"acme"})" << "acme";
        QTest::newRow("facebook nothing") << "facebook" << R"({})" << "Facebook Page";
        QTest::newRow("instagram nothing") << "instagram" << R"({"id":"1"})" << "Instagram Account";
        // As with the address, an empty name counts as present: the username "u" is skipped and
        // the title falls to the platform's default.
        QTest::newRow("empty name counts as present") << "facebook" << R"({"name":"","username":"u"})" << "Facebook Page";
    }
    void detailTitles()
    {
        QFETCH(QString, platform);
        QFETCH(QString, record);
        QFETCH(QString, title);
        TrackedPage t(platform.toLatin1().constData(), record.toUtf8().constData());
        QCOMPARE(t.page->title(), title);
    }

    void detailEnvelope_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("envelope");
        // The numeric id becomes the text "5", the platform is added, and "extra" is left out
        // because just the known keys are carried over.
        QTest::newRow("full") << R"({"followerCount":9,"url":"u","id":5,"name":"N","extra":1})"
                              << R"({"id":"5","platform":"facebook","name":"N","url":"u","followerCount":9})";
        QTest::newRow("no id: the username") << R"({"username":"acme","url":"u"})" << R"({"id":"acme","platform":"facebook","username":"acme","url":"u"})";
        // The id falls back to the username and then to the address. The handle is copied into the
        // envelope but does not serve as the id, so the result is "u" and not "h".
        QTest::newRow("no id: the address") << R"({"url":"u","handle":"h"})" << R"({"id":"u","platform":"facebook","handle":"h","url":"u"})";
        QTest::newRow("nothing") << R"({})" << R"({"id":"","platform":"facebook"})";
    }
    void detailEnvelope()
    {
        QFETCH(QString, record);
        QFETCH(QString, envelope);
        TrackedPage t("facebook", record.toUtf8().constData());
        const std::optional<ScreenSnapshot> snapshot = t.page->buildSnapshot();
        // The snapshot is optional, so it is checked before it is dereferenced.
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("tracked_pages.detail"));
        QCOMPARE(snapshot->modules.first().moduleId, QStringLiteral("tracked_pages.detail"));
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("This tracked page"));
        // The comparison is on the dumped text, so it fixes the order of the keys too: the record
        // of the first row starts with "followerCount", the envelope with "id".
        QCOMPARE(QString::fromStdString(snapshot->modules.first().envelope.dump()), envelope);
    }

    void failedRefreshKeepsThePosts()
    {
        TrackedPage t("facebook", R"({"url":"https:\/\/fb.example/a"})");
        t.s.smJson("GET", "/facebook/get-user-posts", R"({"data":[{"id":"p1"},{"id":"p2"}]})");
        t.page->start();
        QTRY_VERIFY(!t.page->loading());
        QCOMPARE(t.page->posts().size(), 2);
        // Setting the same route again replaces its reply, so the refresh meets a 500 where the
        // first load got two posts.
        t.s.smJson("GET", "/facebook/get-user-posts", R"({"message":"down"})", 500);
        t.page->refresh();
        // These two checks run before the reply can arrive: a refresh shows itself as loading and
        // clears the error at once, not when the answer comes.
        QVERIFY(t.page->loading());
        QCOMPARE(t.page->error(), QString());
        QTRY_VERIFY(!t.page->loading());
        QCOMPARE(t.page->error(), QStringLiteral("Could not load posts"));
        // The two posts of the first load stay on the page beside the error, and the post list
        // reports the same error as the page.
        QCOMPARE(t.page->posts().size(), 2);
        QCOMPARE(t.page->postList()->error(), QStringLiteral("Could not load posts"));
    }

    void overtakenRefreshIsDropped()
    {
        TrackedPage t("facebook", R"({"url":"https:\/\/fb.example/a"})");
        t.s.smJson("GET", "/facebook/get-user-posts", R"({"data":[{"id":"old"}]})");
        // Holding the replies keeps the first load open while the refresh starts, which puts two
        // requests in flight together.
        t.s.sm().setHeld(true);
        t.page->start();
        // The first request must have reached the server before the route changes and the refresh
        // goes out, or there would be nothing to overtake.
        QVERIFY(t.s.sm().waitForRequests(1));
        t.s.smJson("GET", "/facebook/get-user-posts", R"({"data":[{"id":"new1"},{"id":"new2"}]})");
        t.page->refresh();
        QVERIFY(t.s.sm().waitForRequests(2));
        t.s.sm().setHeld(false);
        t.s.sm().releaseHeld();
        QTRY_VERIFY(!t.page->loading());
        // Loading may end before the other reply has been handled. Settling first makes sure that
        // a late "old" answer would be seen: it has one post and the new one has two, so the size
        // tells them apart.
        QVERIFY(settle());
        QCOMPARE(t.page->posts().size(), 2);
    }

    void closedWhileLoadingChangesNothing()
    {
        TrackedPage t("instagram", R"({"username":"acme"})");
        t.s.smJson("POST", "/instagram/public-posts", R"({"data":{"posts":[{"id":"p1"}]}})");
        t.s.sm().setHeld(true);
        t.page->start();
        QVERIFY(t.s.sm().waitForRequests(1));
        // The controller is destroyed while its request is still open. There is nothing left to
        // compare afterwards; the test passes if the released reply does not reach into the
        // destroyed object.
        t.page.reset();
        t.s.sm().setHeld(false);
        t.s.sm().releaseHeld();
        QVERIFY(settle());
    }

    void insightsRequests_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("account"); // "-": none
        QTest::addColumn<QString>("metrics"); // "-": none
        QTest::addColumn<QString>("request"); // "": none
        QTest::addColumn<bool>("loading");
        // Metrics that come with the post are enough, so no request is made even though account
        // and post are known.
        QTest::newRow("metrics shown at once") << "facebook" << "pg" << R"({"impressions":5,"reach":0})" << "" << false;
        // An empty map counts as no metrics and leads to a request. The upper-case name shows that
        // the platform is matched without regard to case.
        QTest::newRow("empty metrics fetch") << "INSTAGRAM" << "ig" << "{}" << "POST /instagram/get-post-insights" << true;
        // Without an account id there is nobody to ask for, so the sheet starts idle and does not
        // count as failed.
        QTest::newRow("linkedin without account") << "linkedin" << "-" << "-" << "" << false;
        QTest::newRow("linkedin") << "LinkedIn" << "li" << "-" << "POST /linkedin/post-analytics" << true;
        QTest::newRow("facebook lower case") << "facebook" << "pg" << "-" << "GET /facebook/get-post-insights?contentType=video" << true;
        QTest::newRow("youtube asks nothing") << "youtube" << "yt" << "-" << "" << false;
        QTest::newRow("x asks nothing") << "x" << "tw" << "-" << "" << false;
    }
    void insightsRequests()
    {
        QFETCH(QString, platform);
        QFETCH(QString, account);
        QFETCH(QString, metrics);
        QFETCH(QString, request);
        QFETCH(bool, loading);
        SocialRig s;
        // The three replies wrap their figures differently: a list of named values, a map under
        // "insights" and a flat map. Each of them holds one figure, so one tile is expected
        // whichever platform is asked.
        s.smJson("GET", "/facebook/get-post-insights", R"({"data":{"data":[{"name":"post_impressions","values":[{"value":9}]}]}})");
        s.smJson("POST", "/instagram/get-post-insights", R"({"data":{"insights":{"reach":3}}})");
        s.smJson("POST", "/linkedin/post-analytics", R"({"data":{"clicks":4}})");
        PostInsightsSheetModel::Post post;
        post.platform = platform;
        if (account != QLatin1String("-")) post.accountId = account;
        post.postId = QStringLiteral("p1");
        post.contentType = QStringLiteral("video");
        if (metrics != QLatin1String("-")) post.metrics = J(metrics.toUtf8().constData());
        post.likeCount = 3;
        auto sheet = sheetFor(s, post);
        // The request starts in the constructor, so the sheet is already loading here, before any
        // event has been handled.
        QCOMPARE(sheet->loading(), loading);
        QCOMPARE(sheet->platformUpper(), platform.toUpper());
        if (request.isEmpty()) {
            QVERIFY(settle());
            QCOMPARE(s.sm().requests().size(), 0);
            QVERIFY(!sheet->failed());
            // "Public Metrics" is the title when the post brought its own figures. Without them it
            // is "Performance", whether or not a request was made.
            QCOMPARE(sheet->sectionTitle(), metrics != QLatin1String("-") && metrics != QLatin1String("{}") ? "Public Metrics" : "Performance");
            return;
        }
        QTRY_VERIFY(!sheet->loading());
        QCOMPARE(s.sm().requests().size(), 1);
        const loopback::Request& sent = s.sm().requests().first();
        QString line = sent.method + QLatin1Char(' ') + sent.path;
        if (sent.query.hasQueryItem(QStringLiteral("contentType"))) line += QStringLiteral("?contentType=") + sent.queryValue(QStringLiteral("contentType"));
        QCOMPARE(line, request);
        QCOMPARE(sheet->tiles().size(), 1);
        QCOMPARE(sheet->sectionTitle(), QStringLiteral("Performance"));
        // At most one request in the sheet's life.
        QVERIFY(settle());
        QCOMPARE(s.sm().requests().size(), 1);
    }

    void insightsLocalMetricsTiles()
    {
        SocialRig s;
        PostInsightsSheetModel::Post post;
        post.platform = QStringLiteral("YOUTUBE");
        // Three entries give one tile: the 5000 views stay, while the zero and the text are
        // dropped.
        post.metrics = J(R"({"views":5000,"likes":0,"note":"x"})");
        post.likeCount = 4;
        post.commentCount = 2;
        post.shareCount = 0;
        auto sheet = sheetFor(s, post);
        QVERIFY(sheet->hasLocalMetrics());
        QCOMPARE(sheet->sectionTitle(), QStringLiteral("Public Metrics"));
        QCOMPARE(sheet->tiles().size(), 1);
        QStringList counts;
        for (const QVariant& tile : sheet->countTiles()) counts << tile.toMap().value(QStringLiteral("label")).toString();
        // The post's own counts follow the same rule: 4 likes and 2 comments get a tile and 0
        // shares does not. With 2 shares, a new sheet has three tiles.
        QCOMPARE(counts, (QStringList{"Likes", "Comments"}));
        post.shareCount = 2;
        QCOMPARE(sheetFor(s, post)->countTiles().size(), 3);
        QVERIFY(!sheet->showsNoData());
        QVERIFY(!sheetFor(s, postOn("x"))->isLinkedIn());
        QVERIFY(sheetFor(s, postOn("linkedin"))->isLinkedIn());
        // Without insight data the sheet has no metrics section at all.
        QVERIFY(!sheetFor(s, postOn("x"))->showsNoData());
        QVERIFY(!sheetFor(s, postOn("x"))->hasInsights());
    }

    void insightsFailure()
    {
        SocialRig s;
        s.smJson("POST", "/instagram/get-post-insights", R"({"message":"no"})", 500);
        PostInsightsSheetModel::Post post;
        post.platform = QStringLiteral("instagram");
        post.accountId = QStringLiteral("ig");
        post.postId = QStringLiteral("m1");
        auto sheet = sheetFor(s, post);
        QTRY_VERIFY(!sheet->loading());
        // A failed request and an empty answer are separate states, so the sheet shows its error
        // and not the "no data" notice.
        QVERIFY(sheet->failed());
        QCOMPARE(sheet->error(), QStringLiteral("Could not load insights"));
        QVERIFY(!sheet->showsNoData());
    }

    void insightsAnswerAfterCloseIsDropped()
    {
        SocialRig s;
        s.smJson("POST", "/instagram/get-post-insights", R"({"data":{"reach":3}})");
        s.sm().setHeld(true);
        PostInsightsSheetModel::Post post;
        post.platform = QStringLiteral("instagram");
        post.accountId = QStringLiteral("ig");
        auto sheet = sheetFor(s, post);
        QVERIFY(s.sm().waitForRequests(1));
        // The spy is attached after the request has gone out, so signals from the start are not
        // counted. What remains is the effect of close() and of the late reply, and neither may
        // signal a change.
        QSignalSpy changed(sheet.get(), &PostInsightsSheetModel::changed);
        sheet->close();
        s.sm().setHeld(false);
        s.sm().releaseHeld();
        QVERIFY(settle());
        QCOMPARE(changed.size(), 0);
        QVERIFY(sheet->tiles().isEmpty());
        // And a sheet gone altogether.
        s.sm().setHeld(true);
        auto gone = sheetFor(s, post);
        // The server counts requests over the life of the rig, so the second sheet's request is
        // number 2.
        QVERIFY(s.sm().waitForRequests(2));
        // Goes further than close(): the sheet itself is destroyed with its request open, and the
        // released reply must find nothing to call.
        gone.reset();
        s.sm().setHeld(false);
        s.sm().releaseHeld();
        QVERIFY(settle());
    }

    void trackerFormStart()
    {
        TrackerFormController form(QStringLiteral("facebook"));
        QCOMPARE(form.type(), QStringLiteral("facebook"));
        QCOMPARE(form.initialName(), QString());
        QCOMPARE(form.initialAddress(), QString());
        QCOMPARE(form.initialDescription(), QString());
        QVERIFY(!form.saving());
        QVERIFY(!form.focused());
        QVERIFY(!form.changedFromStart());
        form.setAddress(QStringLiteral("https://fb.example/a"));
        QVERIFY(form.changedFromStart());
        // The form compares its present values with the starting ones and keeps no record of
        // edits, so putting the old value back makes it unchanged again.
        form.setAddress(QString());
        QVERIFY(!form.changedFromStart());
        form.onFocusChange(true);
        // Focus is a flag and not a count: after two reports of true, a single false is enough to
        // clear it.
        form.onFocusChange(true);
        form.onFocusChange(false);
        QVERIFY(!form.focused());
        form.onFocusChange(true);
        QVERIFY(form.focused());
    }
};

MORVANE_TEST(TrackedProfileTests)
#include "tracked_profile_tests.moc"
