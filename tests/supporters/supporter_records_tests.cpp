// The supporter records as the server sends them and as the client writes them, the reading of
// pasted links and QR codes, and what the supporter resource's client sends and answers.

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/supporters/records/supporter_records.h"
#include "features/supporters/supporter_links.h"
#include "features/supporters/supporter_repository.h"
#include "features/supporters/supporter_service.h"
#include "features/supporters/supporters_feature.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace supporter_record_tests {

// The fixed read time handed to every fromJson here. It differs from the 23:30 times in the JSON
// below, so a field that fell back to it can be told from one that was read.
const QDateTime kNow = QDateTime(QDate(2025, 3, 4), QTime(12, 0), Qt::UTC);

Json parsed(const char* text) { return Json::parse(text); }

// Encodes a real 4x4 image in memory, because qrBytes refuses base64 that does not hold an image.
// The buffer writes straight into png, so the bytes are there once save returns.
QString pngBase64()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Both arguments are pasted in unescaped, so data must itself be valid JSON text. The HTTP code
// stays 200 whatever the status word: envelope("{}", "error") sends {"status":"error","data":{}},
// an error that just the body reveals.
loopback::Reply envelope(const char* data, const char* status = "success")
{
    return loopback::Reply::json(200, QByteArray(R"({"status":")") + status + R"(","data":)" + data + "}");
}

} // namespace supporter_record_tests

using namespace supporter_record_tests;

// The reading, writing and link tests call the functions directly with literal text;
// repositoryRequestsAndAnswers alone starts a server, through its FeatureRig. Each _data slot
// supplies the rows that Qt Test feeds one by one to the slot of the same name.
class SupporterRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsLeniently_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expect");
        // The escaped slashes must come out plain, and the missing isActive must read as true.
        QTest::newRow("leader with avatar only") << QByteArray(R"({"id":"c","leader":{"name":"M","avatar":"https:\/\/a/p.png"}})") << "avatar=https://a/p.png active=1";
        QTest::newRow("no leader") << QByteArray(R"({"id":"c"})") << "no leader active=1";
        // An explicit false has to survive; the default of true is for a missing key.
        QTest::newRow("inactive") << QByteArray(R"({"id":"c","isActive":false})") << "no leader active=0";
    }
    void readsLeniently()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expect);
        const MorvaneCard card = MorvaneCard::fromJson(Json::parse(json.toStdString()), kNow);
        // Folds the card into one string so that a row needs a single expected value. An absent
        // leader and a leader without an avatar print differently, as "no leader" and
        // "avatar=none".
        const QString shown = (card.leader ? "avatar=" + card.leader->avatarUrl.value_or("none") : QStringLiteral("no leader"))
                              + " active=" + QString::number(card.isActive);
        QCOMPARE(shown, expect);
        // No row carries createdAt, so each card must take the time passed in.
        QCOMPARE(card.createdAt, kNow);
    }

    void wireWords()
    {
        // Words are matched without regard to case, though the writer sends capitals. An unknown
        // word falls back to Regular or Pending instead of failing the record.
        QCOMPARE(supporter_wire::levelFromApiValue("full"), SupportLevel::Full);
        QCOMPARE(supporter_wire::levelFromApiValue("x"), SupportLevel::Regular);
        QCOMPARE(supporter_wire::statusFromApiValue("x"), SupporterStatus::Pending);
        QCOMPARE(supporter_wire::statusFromApiValue("Confirmed"), SupporterStatus::Confirmed);
    }

    void supporterDefaultsAndFailures()
    {
        // The outer id names the relationship, not the person. With no supporter object the nested
        // supporter still exists, with empty strings, so callers need no null check for it.
        const EnrichedSupporter bare = EnrichedSupporter::fromJson(parsed(R"({"id":"r"})"), kNow);
        QVERIFY(bare.supporter.id.isEmpty() && bare.supporter.name.isEmpty() && bare.supporter.email.isEmpty());
        QVERIFY(bare.tags.isEmpty());
        // Missing skills stay unset while missing tags become an empty list; the two defaults are
        // not interchangeable.
        QVERIFY(!bare.skills.has_value());
        // Leniency ends at wrong types: a missing key gets a default, but a present value of the
        // wrong kind throws. The number 42 is not turned into the text "42".
        QVERIFY_THROWS_EXCEPTION(json::TypeError, EnrichedSupporter::fromJson(parsed(R"({"id":42})"), kNow));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, EnrichedSupporter::fromJson(parsed(R"({"tags":"x"})"), kNow));
    }

    // Whole strings are compared, so key order, explicit nulls and the milliseconds in times are
    // all part of the contract. Reordering the fields in a toJson breaks this test.
    void writesInTheServersOrder()
    {
        // The input differs from the output on purpose: lower-case words must be written in
        // capitals, and a time without a fraction must gain .000.
        SupporterRelationship r = SupporterRelationship::fromJson(parsed(R"({"id":"r1","leaderId":"l","supporterId":"s","status":"confirmed","supportLevel":"full","createdAt":"2025-03-04T23:30:00Z","updatedAt":"2025-03-04T23:30:00Z"})"), kNow);
        QCOMPARE(QString::fromStdString(r.toJson().dump()),
                 QString(R"({"id":"r1","leaderId":"l","supporterId":"s","status":"CONFIRMED","supportLevel":"FULL","subcategory":null,"message":null,"skills":null,"availability":null,"confirmedAt":null,"createdAt":"2025-03-04T23:30:00.000Z","updatedAt":"2025-03-04T23:30:00.000Z"})"));
        EnrichedSupporter e = EnrichedSupporter::fromJson(parsed(R"({"id":"r1","supporter":{"id":"s","name":"Jo","email":"j@x"},"tags":["a"],"createdAt":"2025-03-04T23:30:00Z","updatedAt":"2025-03-04T23:30:00Z"})"), kNow);
        const std::string enriched = e.toJson().dump();
        // The relationship's own keys come first, then supporter, then tags, so checking the tail
        // is enough to fix where the added keys go.
        QVERIFY(QString::fromStdString(enriched).endsWith(R"("updatedAt":"2025-03-04T23:30:00.000Z","supporter":{"id":"s","name":"Jo","email":"j@x","phone":null,"twitterId":null},"tags":["a"]})"));
        // The leader is read but not written back: the output has no leader key, and leaderId
        // stays null because the input gave none.
        const MorvaneCard card = MorvaneCard::fromJson(parsed(R"({"id":"c","cardId":"OC","supportLink":"h/support/x","qrCode":"Q","createdAt":"2025-03-04T23:30:00Z","updatedAt":"2025-03-04T23:30:00Z","leader":{"name":"M"}})"), kNow);
        QCOMPARE(QString::fromStdString(card.toJson().dump()),
                 QString(R"({"id":"c","cardId":"OC","leaderId":null,"supportLink":"h/support/x","qrCode":"Q","qrCodeDataUrl":null,"isActive":true,"createdAt":"2025-03-04T23:30:00.000Z","updatedAt":"2025-03-04T23:30:00.000Z"})"));
        // The trailing empty braces leave message, skills and availability unset; they must still
        // appear as null rather than be dropped.
        ConfirmSupportRequest pledge{QStringLiteral("c"), SupportLevel::Regular, QStringLiteral("General Supporter"), {}, {}, {}};
        QCOMPARE(QString::fromStdString(pledge.toJson().dump()),
                 QString(R"({"cardId":"c","supportLevel":"REGULAR","subcategory":"General Supporter","message":null,"skills":null,"availability":null})"));
    }

    // An empty slug column means that no slug is found, since slugs() turns a missing result into
    // an empty string.
    void slugs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slug");
        QTest::newRow("support link") << "https://h/support/abc" << "abc";
        QTest::newRow("no scheme") << "h/supporters/abc" << "abc";
        // A lone path segment counts as the slug on any host, with no support word before it.
        QTest::newRow("one segment") << "https://x.y/abc" << "abc";
        QTest::newRow("bare") << "  abc " << "abc";
        // The path word is case-sensitive, so this is just an unknown two-segment path, refused
        // like the a/b row.
        QTest::newRow("capital Support") << "https://h/Support/abc" << "";
        QTest::newRow("other path") << "https://h/a/b" << "";
        // Text with a dot and no path is taken as a host, not as a bare slug; "a.b" below falls
        // under the same rule.
        QTest::newRow("host only") << "example.com" << "";
        QTest::newRow("doubled slashes") << "https://h//support//abc" << "abc";
        QTest::newRow("dotted") << "a.b" << "";
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("dot dot") << "https://h/support/.." << "";
        // The path has to be split before it is decoded. Decoding first would give the segments
        // support, a and b, and the slug would no longer be one piece.
        QTest::newRow("encoded slash stays in the slug") << "https://h/support/a%2Fb" << "a/b";
    }
    void slugs()
    {
        QFETCH(QString, text);
        QFETCH(QString, slug);
        QCOMPARE(supporter_links::extractSlug(text).value_or(QString()), slug);
    }

    void qrCodes()
    {
        const QString bare = pngBase64();
        QVERIFY(supporter_links::qrBytes(bare));
        // The data URL prefix is only packaging: both forms must yield the same bytes.
        QCOMPARE(supporter_links::qrBytes("data:image/png;base64," + bare), supporter_links::qrBytes(bare));
        // Without a comma there is no payload to decode.
        QVERIFY(!supporter_links::qrBytes("data:image/png;base64"));
        // This is valid base64, so the refusal shows that the decoded bytes must also be an image.
        QVERIFY(!supporter_links::qrBytes(QString::fromLatin1(QByteArray("not an image").toBase64())));
        QVERIFY(!supporter_links::qrBytes(""));
        MorvaneCard card;
        // An unusable qrCode makes qrSource turn to qrCodeDataUrl, where the scheme decides: the
        // file URL gives an empty result, the https one passes.
        card.qrCode = "bad";
        card.qrCodeDataUrl = "file:///etc/passwd";
        QVERIFY(supporter_links::qrSource(card).isEmpty());
        card.qrCodeDataUrl = "https://h/qr.png";
        QCOMPARE(supporter_links::qrSource(card), QUrl("https://h/qr.png"));
        // The https URL is still set, so this also shows that a readable qrCode wins over it.
        card.qrCode = "data:image/png;base64," + bare;
        QVERIFY(supporter_links::qrSource(card).toString().startsWith("data:image/png;base64,"));
    }

    void repositoryRequestsAndAnswers()
    {
        FeatureRig<SupportersFeature> rig;
        SupporterRepository& repo = rig.feature().repository();
        // Tags joined, none for an empty list; level as its wire word.
        rig.server().route("GET", "/supporters", envelope(R"({"items":[]})"));
        await(repo.getSupporters(PaginationParams{2, 20}, SupportLevel::Full, {"x", "y"}));
        await(repo.getSupporters());
        const auto sent = rig.server().requestsTo("GET", "/supporters");
        // The keys are expected in alphabetical order. Full decoding keeps the comparison
        // independent of how the comma in tags was escaped.
        QCOMPARE(sent.at(0).query.toString(QUrl::FullyDecoded), QString("limit=20&page=2&supportLevel=FULL&tags=x,y"));
        // The defaults are page 1 and limit 20; an unset level and an empty tag list leave their
        // keys out altogether.
        QCOMPARE(sent.at(1).query.toString(QUrl::FullyDecoded), QString("limit=20&page=1"));
        // A 200 that reports an error: none, false, and no failure.
        rig.server().route("GET", "/supporters/card", envelope("{}", "error"));
        const auto card = await(repo.getMorvaneCard());
        QVERIFY(card.ok() && !card.value);
        rig.server().route("POST", "/supporters/tags/add", envelope("{}", "error"));
        // Comparing with an optional tells a refusal, which holds false, from a failed call, which
        // holds no value.
        QCOMPARE(await(repo.addTags({"s"}, {"t"})).value, std::optional<bool>(false));
        // The word "ok" counts as success too, beside the "success" that envelope sends by
        // default.
        rig.server().route("POST", "/supporters/tags/add", envelope("{}", "ok"));
        QCOMPARE(await(repo.addTags({"s"}, {"t"})).value, std::optional<bool>(true));
        // The leaders in their three shapes.
        rig.server().enqueue("GET", "/supporters/my-leaders", envelope(R"({"leaders":[{"a":1}]})"));
        rig.server().enqueue("GET", "/supporters/my-leaders", envelope(R"([{"a":1},{"a":2}])"));
        rig.server().enqueue("GET", "/supporters/my-leaders", envelope(R"({"items":[{"a":1}]})"));
        QCOMPARE(await(repo.getMyLeaders()).value->size(), 1);
        QCOMPARE(await(repo.getMyLeaders()).value->size(), 2);
        QCOMPARE(await(repo.getMyLeaders()).value->size(), 0);
        // A record that does not read fails the call; a 404 is told apart.
        rig.server().route("GET", "/supporters/card/c1", envelope(R"({"id":42})"));
        QCOMPARE(await(repo.getMorvaneCardById("c1")).outcome, ClientReply<MorvaneCard>::Outcome::failed);
        rig.server().route("GET", "/supporters/card/gone", loopback::Reply::json(404, R"({"message":"Card not found"})"));
        QVERIFY(await(repo.getMorvaneCardById("gone")).notFound());
        // Ids go as one encoded segment; "." and ".." never leave.
        rig.server().clearRequests();
        // Just the request matters here, so the answer is ignored. Left raw, the slash would split
        // the slug into two segments and the question mark would start a query.
        await(repo.getMorvaneCardBySlug("a/b?c"));
        QCOMPARE(rig.server().requests().constLast().target, QString("/supporters/by-slug/a%2Fb%3Fc"));
        const int before = int(rig.server().requests().size());
        // Percent-encoding leaves dots alone, and ".." as a segment would resolve to the parent
        // path, so the call must fail before anything is sent. The unchanged request count proves
        // it.
        QCOMPARE(await(repo.getMorvaneCardBySlug("..")).outcome, ClientReply<MorvaneCard>::Outcome::failed);
        QCOMPARE(int(rig.server().requests().size()), before);
        // The service's blank id rule.
        SupporterService service(repo);
        // Three spaces count as blank: the service answers false by itself and the request count
        // stays put.
        QVERIFY(!await(service.terminateSupporter("   ")));
        QCOMPARE(int(rig.server().requests().size()), before);
    }
};

MORVANE_TEST(SupporterRecordsTest)
#include "supporter_records_tests.moc"
