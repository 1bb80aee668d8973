// The mentions dossier client and the two view models of a report body: the exact ad-hoc body,
// how each reply reads or fails (and the line it leaves), the live and the report forms of a
// mention, the counts, the synthesis, and the date labels in fixed zones.

#include "reports_rig.h"

#include "support/test_main.h"

#include "features/reports/mentions_report_view_model.h"
#include "features/reports/mentions_dossier_service.h"

#include <QTest>

using reports_test::lines;

namespace {

MentionCountMap counts(std::initializer_list<QPair<QString, int>> entries) { return MentionCountMap(entries); }

QString raisedText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const MentionsDossierError& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<nothing raised>");
}

} // namespace

class MentionsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void adHocBody_data()
    {
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<QString>("twitter"); // "-" for none
        QTest::addColumn<QString>("linkedin");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("body");
        QTest::newRow("minimal") << QStringList{} << "-" << "" << "" << R"({"subjectName":"Brennick","recipientEmail":"a@b.co"})";
        QTest::newRow("one handle") << QStringList{} << "@brennick" << "-" << "7d"
                                    << R"({"subjectName":"Brennick","recipientEmail":"a@b.co","socialHandles":{"twitter":"@brennick"},"period":"7d"})";
        QTest::newRow("everything")
            << QStringList{"B Cafe"} << " @b " << "brennick-cafe" << "30d"
            << R"({"subjectName":"Brennick","recipientEmail":"a@b.co","aliases":["B Cafe"],"socialHandles":{"twitter":" @b ","linkedin":"brennick-cafe"},"regions":["IN"],"languages":["en"],"period":"30d"})";
    }
    void adHocBody()
    {
        QFETCH(QStringList, aliases);
        QFETCH(QString, twitter);
        QFETCH(QString, linkedin);
        QFETCH(QString, period);
        QFETCH(QString, body);
        reports_test::Rig rig;
        rig.serve("POST", QStringLiteral("/dossier/mentions"), 200, "");
        AdHocDossierRequest request;
        request.subjectName = QStringLiteral("Brennick");
        request.recipientEmail = QStringLiteral("a@b.co");
        request.aliases = aliases;
        if (twitter != QLatin1String("-")) request.twitterHandle = twitter;
        if (linkedin != QLatin1String("-")) request.linkedinHandle = linkedin;
        if (QTest::currentDataTag() == QLatin1String("everything")) {
            request.regions = {QStringLiteral("IN")};
            request.languages = {QStringLiteral("en")};
        }
        request.period = period;
        await(MentionsDossierService(rig.env.services().http()).requestDossier(request));
        QCOMPARE(QString::fromUtf8(rig.env.server().requests().first().body), body);
    }

    void adHocReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("raised"); // empty: success
        QTest::newRow("empty body") << QByteArray() << QString();
        QTest::newRow("success") << QByteArray(R"({"status":"success"})") << QString();
        QTest::newRow("ok") << QByteArray(R"({"status":"ok"})") << QString();
        QTest::newRow("error without message") << QByteArray(R"({"status":"error"})") << "Exception: Unknown error";
        QTest::newRow("error with message") << QByteArray(R"({"status":"error","message":"Quota reached"})") << "Exception: Quota reached";
    }
    void adHocReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, raised);
        reports_test::Rig rig;
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/dossier/mentions"),
                               reply.isEmpty() ? loopback::Reply::empty(200) : loopback::Reply::json(200, reply));
        const QString text = raisedText([&rig] { await(MentionsDossierService(rig.env.services().http()).requestDossier({})); });
        QCOMPARE(text, raised.isEmpty() ? QStringLiteral("<nothing raised>") : raised);
        if (!raised.isEmpty())
            QCOMPARE(lines(), QStringList{QStringLiteral("[MentionsDossierService] Backend rejected: ") + raised.mid(11)});
    }

    void selfDossier_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("dispatched");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reportId");
        QTest::newRow("bare success") << QByteArray(R"({"status":"success"})") << false << "I'm on it." << "";
        QTest::newRow("numeric id") << QByteArray(R"({"status":"success","data":{"reportId":42,"dispatched":true}})") << true << "I'm on it." << "42";
        QTest::newRow("dispatched as text") << QByteArray(R"({"status":"success","message":"Started","data":{"dispatched":"true"}})") << false
                                            << "Started" << "";
    }
    void selfDossier()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, dispatched);
        QFETCH(QString, message);
        QFETCH(QString, reportId);
        reports_test::Rig rig;
        rig.serve("POST", QStringLiteral("/dossier/mentions/self"), 200, reply);
        const SelfDossierResult result = await(MentionsDossierService(rig.env.services().http()).requestSelfDossier(QStringLiteral("7d")));
        QCOMPARE(QString::fromUtf8(rig.env.server().requests().first().body), QStringLiteral(R"({"period":"7d"})"));
        QCOMPARE(result.dispatched, dispatched);
        QCOMPARE(result.message, message);
        QCOMPARE(result.reportId, reportId);
    }

    void selfDossierRejected()
    {
        reports_test::Rig rig;
        rig.serve("POST", QStringLiteral("/dossier/mentions/self"), 200, R"({"status":"error","message":null})");
        const QString text = raisedText([&rig] { await(MentionsDossierService(rig.env.services().http()).requestSelfDossier(QStringLiteral("1d"))); });
        QCOMPARE(text, QStringLiteral("Exception: I couldn't start your dossier just now. Please try again."));
        QCOMPARE(lines(), QStringList{"[MentionsDossierService] Self-dossier rejected: I couldn't start your dossier just now. Please try again."});
    }

    void readReplies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("raised"); // empty: read
        const QString current = QStringLiteral("/dossier/mentions/current");
        const QString report = QStringLiteral("/dossier/mentions/reports/a%2Fb");
        QTest::newRow("current: success true") << current << QByteArray(R"({"success":true,"data":{}})") << QString();
        QTest::newRow("current: success envelope") << current << QByteArray(R"({"status":"success","data":{}})") << QString();
        QTest::newRow("current: no data") << current << QByteArray(R"({"success":true})") << "Exception: Unknown error";
        QTest::newRow("current: refused") << current << QByteArray(R"({"success":false,"message":"Later"})") << "Exception: Later";
        QTest::newRow("report: success") << report << QByteArray(R"({"status":"ok","data":{}})") << QString();
        QTest::newRow("report: success true only") << report << QByteArray(R"({"success":true,"data":{}})") << "Exception: Unknown error";
        QTest::newRow("report: data a list") << report << QByteArray(R"({"status":"success","data":[]})") << "Exception: Unknown error";
    }
    void readReplies()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(QString, raised);
        reports_test::Rig rig;
        rig.serve("GET", QUrl::fromPercentEncoding(path.toUtf8()), 200, reply); // the server matches decoded paths
        const bool current = path.endsWith(QLatin1String("current"));
        const QString text = raisedText([&rig, current] {
            if (current) await(MentionsDossierService(rig.env.services().http()).getCurrentMentions());
            else await(MentionsDossierService(rig.env.services().http()).getReport(QStringLiteral("a/b")));
        });
        QCOMPARE(text, raised.isEmpty() ? QStringLiteral("<nothing raised>") : raised);
        QCOMPARE(rig.env.server().requests().first().target, path);
        QVERIFY(lines().isEmpty());
    }

    void pdfAddress_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("url"); // empty: none
        QTest::newRow("signed") << QByteArray(R"({"status":"success","data":{"signedUrl":"https:\/\/files.example/x.pdf"}})")
                                << "https://files.example/x.pdf";
        QTest::newRow("null address") << QByteArray(R"({"status":"success","data":{"signedUrl":null}})") << QString();
        QTest::newRow("empty data") << QByteArray(R"({"data":{}})") << QString();
        QTest::newRow("refused") << QByteArray(R"({"status":"error","data":{"signedUrl":"https:\/\/x"}})") << QString();
    }
    void pdfAddress()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, url);
        reports_test::Rig rig;
        rig.serve("GET", QStringLiteral("/dossier/mentions/reports/r 1/pdf"), 200, reply);
        const std::optional<QString> got = await(MentionsDossierService(rig.env.services().http()).getReportPdfUrl(QStringLiteral("r 1")));
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/dossier/mentions/reports/r%201/pdf"));
        QCOMPARE(got.value_or(QString()), url);
        QCOMPARE(bool(got), !url.isEmpty());
    }

    void intMapAndCounters()
    {
        const Json map = J(R"({"a":3,"b":2.9,"c":"4","d":"x","e":null,"f":"2.5","g":-2.9})");
        QCOMPARE(mentions_json::intMap(&map), counts({{"a", 3}, {"b", 2}, {"c", 4}, {"g", -2}}));
        const Json notMap = J("[1]");
        QVERIFY(mentions_json::intMap(&notMap).isEmpty());
        const MentionsCounters counters = MentionsCounters::fromJson(J(R"({"byType":{"quoted":2},"urgent":"x"})"));
        QCOMPARE(counters.urgent, 0);
        QCOMPARE(MentionsCounters::countOf(counters.byType, QStringLiteral("quoted")), 2);
    }

    void mentionRows()
    {
        const MentionRowItem live = MentionRowItem::fromLiveJson(
            J(R"({"id":"","title":"   ","snippet":" s ","platform":7,"sentiment":"POSITIVE","sourceUrl":"","createdAt":"nope"})"));
        QVERIFY(!live.id && !live.title && !live.sourceUrl && !live.createdAt && !live.author);
        QCOMPARE(live.snippet, std::optional<QString>(QStringLiteral(" s ")));
        QCOMPARE(live.platform, QString());
        QCOMPARE(live.sentiment, std::optional<QString>(QStringLiteral("positive")));

        const MentionRowItem bare = MentionRowItem::fromReportJson(J(R"({"url":"https:\/\/x"})"));
        QCOMPARE(bare.platform, QStringLiteral("news"));
        QCOMPARE(bare.author, std::optional<QString>(QStringLiteral("Unknown")));
        QCOMPARE(bare.content, std::optional<QString>(QString()));
        QVERIFY(!bare.sentiment && !bare.type && !bare.relevanceScore && !bare.rationale && !bare.id);
        const MentionRowItem rich = MentionRowItem::fromReportJson(
            J(R"({"platform":"x","mentionCharacter":{"sentiment":"Negative","type":"quoted","relevanceScore":"8","rationale":"r"}})"));
        QCOMPARE(rich.sentiment, std::optional<QString>(QStringLiteral("negative")));
        QCOMPARE(rich.relevanceScore, std::optional<int>(8));
    }

    void liveViewModel()
    {
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);
        const MentionsReportViewModel counted = MentionsReportViewModel::fromCurrentMentions(
            J(R"({"mentions":[{},{},{},"x"],"byPlatform":{"news":0,"x":-1,"twitter":4.6,"reddit":"3"},"synthesis":{"executiveSummary":""}})"), now);
        QCOMPARE(counted.totalMentions, 3);
        QCOMPARE(counted.byPlatform, counts({{"twitter", 4}}));
        QVERIFY(!counted.synthesis);
        QCOMPARE(counted.pendingHint, std::optional<QString>(QStringLiteral("Summary is being prepared.")));

        const MentionsReportViewModel summarised = MentionsReportViewModel::fromCurrentMentions(
            J(R"({"totalMentions":5,"synthesis":{"counters":{"urgent":1},"aiAnalysis":{"executiveSummary":"S"}}})"), now);
        QCOMPARE(summarised.synthesis->executiveSummary, std::optional<QString>(QStringLiteral("S")));
        QVERIFY(!summarised.synthesis->counters); // only the analysis's counters count
        QVERIFY(!summarised.pendingHint);

        const MentionsReportViewModel none = MentionsReportViewModel::fromCurrentMentions(J(R"({"totalMentions":0})"), now);
        QVERIFY(!none.pendingHint);
        QCOMPARE(none.dateLabel, QStringLiteral("Today"));
    }

    void reportViewModel()
    {
        const MentionsReportViewModel vm = MentionsReportViewModel::fromDossierReport(J(R"({
            "enrichedMentions":[],
            "aiAnalysis":{"executiveSummary":"","counters":{"urgent":3},"significantMentions":[{"platform":"x"},{"platform":"y"}]}})"));
        QCOMPARE(vm.totalMentions, 0);
        QCOMPARE(vm.mentions.size(), 2);
        QVERIFY(vm.synthesis);
        QVERIFY(!vm.synthesis->executiveSummary);
        QCOMPARE(vm.synthesis->counters->urgent, 3);
        QCOMPARE(vm.dateLabel, QString());
        QVERIFY(!vm.pendingHint);
        const MentionsReportViewModel enriched = MentionsReportViewModel::fromDossierReport(
            J(R"({"totalMentions":9.7,"enrichedMentions":[{"platform":"a"}],"aiAnalysis":{"significantMentions":[{},{}]}})"));
        QCOMPARE(enriched.totalMentions, 9);
        QCOMPARE(enriched.mentions.size(), 1);
        QVERIFY(enriched.synthesis && enriched.synthesis->isEmpty());
    }

    void dateLabels_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        // Now is 09:15 UTC on 4 March 2026.
        QTest::newRow("late yesterday in UTC is today at +05:30")
            << QByteArray("Asia/Kolkata") << true << QByteArray(R"({"windowStart":"2026-03-03T20:00:00Z"})") << "Today";
        QTest::newRow("yesterday in UTC") << QByteArray("UTC") << true << QByteArray(R"({"windowStart":"2026-03-03T20:00:00Z"})")
                                          << "Mar 3, 2026";
        QTest::newRow("unreadable window") << QByteArray("UTC") << true << QByteArray(R"({"windowStart":"soon"})") << "Today";
        QTest::newRow("completed late at -02:00, seen at -02:00")
            << QByteArray("America/Noronha") << false << QByteArray(R"({"completedAt":"2026-03-05T23:30:00-02:00"})") << "2026-03-05";
        QTest::newRow("completed late at -02:00, seen in UTC")
            << QByteArray("UTC") << false << QByteArray(R"({"completedAt":"2026-03-05T23:30:00-02:00"})") << "2026-03-06";
        QTest::newRow("completed, no zone") << QByteArray("Asia/Kolkata") << false << QByteArray(R"({"completedAt":"2026-03-05T23:30:00"})")
                                            << "2026-03-05";
        QTest::newRow("completed empty") << QByteArray("UTC") << false << QByteArray(R"({"completedAt":""})") << "";
    }
    void dateLabels()
    {
        QFETCH(QByteArray, zone);
        QFETCH(bool, live);
        QFETCH(QByteArray, json);
        QFETCH(QString, label);
        reports_test::ZonePin pin(zone);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);
        const Json data = J(json.constData());
        const MentionsReportViewModel vm =
            live ? MentionsReportViewModel::fromCurrentMentions(data, now) : MentionsReportViewModel::fromDossierReport(data);
        QCOMPARE(vm.dateLabel, label);
    }
};

MORVANE_TEST(MentionsTests)
#include "mentions_tests.moc"
