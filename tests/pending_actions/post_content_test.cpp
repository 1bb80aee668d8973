/*
 * Checks the content of a broadcast post at two levels. reads(), headerAndProcessedCard() and
 * downloadNames() hand a record or a name straight to the code and compare what comes back,
 * without a controller. The other tests serve a record through PendingFixture, open a controller
 * on it and judge an action by what it leaves behind: files, toasts, the clipboard, recorded
 * requests and opened addresses. Replies, clock and token have to be in place before the action
 * that uses them.
 */
#include "pending_fixture.h"

#include "support/test_main.h"

#include "features/pending_actions/detail/pending_action_post.h"
#include "storage/token_store.h"
#include "theme/app_theme.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {
// The time zone of the process, fixed before the application starts: India keeps a half-hour
// offset all year, which a hand-written offset gets wrong first.
const bool kZoneSet = morvane::test::registerBeforeApplication([] {
    // tzset() makes the C library take the zone from TZ again; the variable alone need not reach
    // code that has already asked for local time.
    qputenv("TZ", "Asia/Kolkata");
    tzset();
});

QByteArray png() { return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="); }

QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }
} // namespace

// The broadcast post content: what it reads from the record, and the manual road (copy,
// download, open the platform, mark as posted).
class PostContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("images");
        QTest::addColumn<bool>("api");
        // The media type is matched by exact case: of "IMAGE" and "image" only the first counts,
        // so images is 1. The platform and the action are shown in capitals.
        QTest::newRow("instagram without config")
            << R"({"platform":"instagram","leaderName":"Maya","action":"post","campaignName":"Spring","status":"PENDING",
                   "reason":"Timely","content":{"caption":"Hi","media":[{"type":"IMAGE","url":"u"},{"type":"image","url":"v"}]}})"
            << "INSTAGRAM" << "Maya is requesting your approval" << "POST • Spring • PENDING" << "Timely" << "Hi" << 1 << false;
        QTest::newRow("nothing at all") << R"({})" << "Platform" << "Approval requested" << "" << "" << "" << 0 << false;
        // Without leaderName the title names invokingUserId, a configured platform name is shown
        // as written, and this reason code reads as empty.
        QTest::newRow("configured name, text content")
            << R"({"platform":"x","invokingUserId":"u7","content":"Plain words","reason":"platform_limitation",
                   "platformConfig":{"platformName":"X Twitter","supportsApiPosting":true}})"
            << "X Twitter" << "u7 is requesting your approval" << "" << "" << "Plain words" << 0 << true;
        // The flag must be a real boolean, so the string "true" reads as false. A null text gives
        // way to the caption, whose number 5 is read as "5".
        QTest::newRow("api flag as text") << R"({"reason":"sensitive_supporter","platformConfig":{"supportsApiPosting":"true"},
                                              "content":{"text":null,"caption":5}})"
                                          << "Platform" << "Approval requested" << "" << "" << "5" << 0 << false;
    }
    void reads()
    {
        QFETCH(QString, record);
        BroadcastPostSection s;
        s.setRecord(J(qPrintable(record)));
        QTEST(s.platformName(), "platformName");
        QTEST(s.headerTitle(), "title");
        QTEST(s.metaLine(), "meta");
        QTEST(s.reasonText(), "reason");
        QTEST(s.contentText(), "text");
        QTEST(static_cast<int>(s.images().size()), "images");
        QTEST(s.supportsApiPosting(), "api");
        QFETCH(QString, platformName);
        QCOMPARE(s.openLabel(), QStringLiteral("Open ") + platformName);
    }

    void headerAndProcessedCard()
    {
        TestEnv env;
        BroadcastPostSection s;
        // Letter case does not matter for these two: "rejected" counts as processed and "LinkedIn"
        // finds its colour.
        s.setRecord(J(R"({"expiresAt":"2026-03-04T09:15:02Z","status":"rejected","platform":"LinkedIn"})"));
        QCOMPARE(s.expiresText(), QStringLiteral("Expires: 2026-03-04T09:15:02Z"));
        QCOMPARE(s.platformColor(), QColor(0xFF0A66C2));
        QVERIFY(s.processed());
        QCOMPARE(s.processedText(), QStringLiteral("This action was declined"));
        QCOMPARE(s.postedHint(), QStringLiteral("Once you have posted this on LINKEDIN, mark it done here so I can track it."));
        // The same section takes a second record, so the first must leave nothing behind: with no
        // platform the colour falls back to the theme's accent. SUPERSEDED does not count as
        // processed.
        s.setRecord(J(R"({"status":"SUPERSEDED","content":{"documents":[{"url":"d"},{"filename":"plan.pdf"}]}})"));
        QVERIFY(!s.processed());
        QCOMPARE(s.platformColor(), AppTheme::of(env.services()).approvalAccent());
        // Documents without a filename are numbered from 1, so index 0 reads "Document 1".
        QCOMPARE(s.documents().at(0).toMap().value("label").toString(), QStringLiteral("Document 1"));
        QCOMPARE(s.documents().at(1).toMap().value("label").toString(), QStringLiteral("plan.pdf"));
    }

    void downloadNames_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("saved");
        // The saved name is what follows the last slash or backslash. Where that leaves nothing or
        // "..", it is made from the number passed in, here 1000.
        QTest::newRow("plain") << "b.png" << "b.png";
        QTest::newRow("a path") << "a/b.png" << "b.png";
        QTest::newRow("a windows path") << "..\\..\\b.png" << "b.png";
        QTest::newRow("dot dot") << ".." << "file_1000";
        QTest::newRow("trailing slash") << "a/" << "file_1000";
        QTest::newRow("empty") << "" << "file_1000";
    }
    void downloadNames()
    {
        QFETCH(QString, filename);
        QTEST(pending_action::downloadFileName(filename, 1000), "saved");
    }

    void downloadsCountAndNeverReplace()
    {
        PendingFixture f;
        loopback::Server outside; // another host: no credentials go there
        QVERIFY(outside.listen());
        outside.route("GET", "/one.png", loopback::Reply::text(200, png(), "image/png"));
        f.server().route("GET", "/media/two.png", loopback::Reply::text(200, png(), "image/png"));
        // The expiry lies 3,600,000 ms ahead of the fixture's clock, so the token is current
        // during the downloads. It has to be stored before they start, or the Bearer check below
        // has nothing to find.
        await(TokenStore::writeRefreshed(f.env().credentials(), QStringLiteral("secret-token"), QStringLiteral("r"),
                                         f.env().clock().nowMs() + 3600 * 1000));
        QFile taken(QDir(f.documents()).filePath(QStringLiteral("b.png")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("mine");
        taken.close();

        Json media = Json::array();
        // Both images come down to "b.png", a name already taken, so they are saved with " (1)"
        // and " (2)". The third has no address and makes the one failure; the video is not part of
        // an "images" run.
        media.push_back({{"type", "IMAGE"}, {"url", (outside.origin() + "/one.png").toStdString()}, {"filename", "a/b.png"}});
        media.push_back({{"type", "IMAGE"}, {"url", (f.server().origin() + "/media/two.png").toStdString()}, {"filename", "b.png"}});
        media.push_back({{"type", "IMAGE"}, {"filename", "c.png"}});
        media.push_back({{"type", "VIDEO"}, {"url", "ignored"}});
        f.serve(QStringLiteral("p1"), Json{{"content", {{"media", media}}}});
        auto* c = f.open(QStringLiteral("p1"));

        c->downloadMedia(QStringLiteral("images"));
        QVERIFY(c->isDownloading());
        // This call has to do nothing: a second run would show as a second request at both
        // servers.
        c->downloadMedia(QStringLiteral("images")); // one run at a time
        QTRY_VERIFY(!c->isDownloading());
        QCOMPARE(f.toasts(), QStringList{QStringLiteral("warning|Downloaded 2 images (1 failed)|")});
        QCOMPARE(filesIn(f.documents()), (QStringList{"b (1).png", "b (2).png", "b.png"}));
        QFile kept(QDir(f.documents()).filePath(QStringLiteral("b.png")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));
        QFile first(QDir(f.documents()).filePath(QStringLiteral("b (1).png")));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), png());
        QCOMPARE(outside.requests().size(), 1);
        // Together with the check on two.png this shows that the token depends on where the file
        // lives, not on the kind of request.
        QVERIFY(!outside.requests().first().hasHeader(QStringLiteral("Authorization")));
        QCOMPARE(f.server().count("GET", "/media/two.png"), 1);
        QCOMPARE(f.server().requestsTo("GET", "/media/two.png").first().header(QStringLiteral("Authorization")),
                 QStringLiteral("Bearer secret-token"));
    }

    void copyAndMarkAsPosted()
    {
        PendingFixture f;
        f.serve(QStringLiteral("p1"), J(R"({"platform":"instagram","content":"Launch day"})"));
        f.server().route("POST", "/broadcast/pending-actions/p1/approve", loopback::Reply::json(200, "{}"));
        // 04:45 UTC is 10:15 in the zone set above, which is 5:30 ahead, and the body must carry
        // that local time with its offset. An offset kept in whole hours would miss by 30 minutes.
        f.env().clock().set(QDateTime::fromString(QStringLiteral("2025-03-07T04:45:00.000Z"), Qt::ISODateWithMs));
        auto* c = f.open(QStringLiteral("p1"));
        c->copyText();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Launch day"));
        c->approveManualPost();
        QTRY_VERIFY(!c->isSubmitting());
        const auto sent = f.posts(QStringLiteral("/broadcast/pending-actions/p1/approve"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().body),
                 QStringLiteral(R"({"manuallyPosted":true,"postedAt":"2025-03-07T10:15:00.000+05:30"})"));
        QCOMPARE(f.toasts(), (QStringList{"success|Text copied|", "success|Marked as posted|"}));
    }

    void openPlatform_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("appOpens");
        QTest::addColumn<QString>("opened"); // what was opened, in order
        QTest::newRow("the platform's app")
            << R"({"platformAppScheme":"instagram://camera","platformWebUrl":"https://instagram.com"})" << true
            << "instagram://camera";
        // The app's address is tried first and recorded although it fails, then the web address
        // follows, so both appear in that order.
        QTest::newRow("no app: the web") << R"({"platformAppScheme":"instagram://camera","platformWebUrl":"https://instagram.com"})"
                                         << false << "instagram://camera https://instagram.com";
        // A scheme that is not the platform's is passed over even though it would open here; only
        // the web address is recorded.
        QTest::newRow("another app's scheme") << R"({"platformAppScheme":"ostrel-auth://callback?code=1","platformWebUrl":"https://i.com"})"
                                              << true << "https://i.com";
        QTest::newRow("a file") << R"({"platformAppScheme":"file:///etc/passwd","platformWebUrl":"javascript:void"})" << true
                                << "";
        QTest::newRow("nothing") << R"({})" << true << "";
    }
    void openPlatform()
    {
        QFETCH(QString, config);
        QFETCH(bool, appOpens);
        // Declared before the fixture, so that it outlives the services whose opener holds a
        // reference to it.
        QStringList opened;
        PendingFixture f;
        f.env().openUrlsWith([&opened, appOpens](const QUrl& url) {
            opened << url.toString();
            // "https" starts with "http", so web addresses open in both modes; appOpens decides
            // about the others.
            return appOpens || url.scheme().startsWith(QLatin1String("http"));
        });
        f.serve(QStringLiteral("p1"), Json{{"platform", "instagram"}, {"platformConfig", J(qPrintable(config))}});
        auto* c = f.open(QStringLiteral("p1"));
        c->openPlatform();
        QTEST(opened.join(QLatin1Char(' ')), "opened");
    }
};
MORVANE_TEST(PostContentTest)

#include "post_content_test.moc"
