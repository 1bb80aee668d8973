// The brand kit record and its repository against the loopback server: what each call sends,
// how every kind of reply reads, and what an upload failure tells the user.

#include "support/test_env.h"
#include "support/test_main.h"

#include "models/brand_kit.h"
#include "net/dio_client.h"
#include "repositories/brand_kit_repository.h"
#include "utils/json.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Initialises the client on each call, so a test that makes several requests calls this once and
// keeps the repository. The client belongs to env's services, which is why the environment is
// declared first in each test.
BrandKitRepository brandKits(TestEnv& env)
{
    env.services().http().init();
    return BrandKitRepository(env.services().http());
}

// The parse result is dereferenced without a check, so the text has to be valid JSON, though not
// necessarily a valid kit.
Json parsedKit(const char* text) { return *json::parse(QByteArray(text)); }

} // namespace

class BrandKitRepositoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheRecord()
    {
        // One record carries several edge cases: an explicit null, a padded colour, a colour that
        // is a number and a blank one. It has no status and no updatedAt, so the checks below also
        // cover what stands in for absent keys.
        const BrandKit kit = BrandKit::fromJson(parsedKit(
            R"({"id":"k1","name":"Acme","isDefault":true,"logoFileId":"f1","monogramFileId":null,"watermarkFileId":"f3",)"
            R"("fontFileIds":["a","b"],"brandColors":{"primary":" D97548 ","accent":7,"secondary":"  "},)"
            R"("bodyFont":"Inter","headingFont":"Lora","houseTone":"Warm","createdAt":"2026-01-02T03:04:05Z"})"));
        QCOMPARE(kit.id, QStringLiteral("k1"));
        QVERIFY(kit.isDefault);
        // The fallback "-" differs from each expected value, so an absent field fails the
        // comparison instead of passing unnoticed.
        QCOMPARE(kit.logoFileId.value_or("-"), QStringLiteral("f1"));
        QVERIFY(!kit.monogramFileId);
        QCOMPARE(kit.watermarkFileId.value_or("-"), QStringLiteral("f3"));
        QCOMPARE(kit.fontFileIds.value_or(QStringList{"-"}), (QStringList{"a", "b"}));
        QCOMPARE(kit.bodyFont.value_or("-"), QStringLiteral("Inter"));
        QCOMPARE(kit.headingFont.value_or("-"), QStringLiteral("Lora"));
        // The record has no status key; ACTIVE is what the reader fills in.
        QCOMPARE(kit.status, QStringLiteral("ACTIVE"));
        QCOMPARE(kit.createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
        // updatedAt is absent too and still reads as a valid time. Only validity is checked, since
        // the record gives no value to compare with.
        QVERIFY(kit.updatedAt.isValid());
        // Only non-empty text colours, trimmed, in the map's order.
        QCOMPARE(kit.textColors(), (QList<QPair<QString, QString>>{{"primary", "D97548"}}));
        // accent is the number 7. A colour of the wrong type is dropped quietly, while a name of
        // the wrong type fails the whole record, as the rows of refusesMalformedRecords show.
        QVERIFY(!kit.colorText("accent"));

        // No font list is not an empty one.
        QVERIFY(!BrandKit::fromJson(parsedKit(R"({"id":"k"})")).fontFileIds);
        // A list that is present but empty has to come back as a value. Were it read as absent,
        // value_or would give {"-"} and the comparison would fail.
        QCOMPARE(BrandKit::fromJson(parsedKit(R"({"fontFileIds":[]})")).fontFileIds.value_or(QStringList{"-"}), QStringList());
    }

    // A wrong type in one of these places fails the whole record, even when it is a single
    // element: in ["a",2] the valid "a" is not kept on its own.
    void refusesMalformedRecords_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("number for name") << QByteArray(R"({"name":3})");
        QTest::newRow("number among font ids") << QByteArray(R"({"fontFileIds":["a",2]})");
        QTest::newRow("colours as a list") << QByteArray(R"({"brandColors":["fff"]})");
    }
    void refusesMalformedRecords()
    {
        QFETCH(QByteArray, body);
        // Any std::exception counts, as the concrete type is not part of the contract here. The
        // flag is read after the try block, so a call that returns normally fails the test.
        bool failed = false;
        try {
            (void)BrandKit::fromJson(*json::parse(body));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void writesTheRecordInItsOrder()
    {
        // The keys come in shuffled order so that the output order can't be an echo of the input.
        // Both times are given because an absent updatedAt is filled in, which would make the text
        // unpredictable.
        BrandKit kit = BrandKit::fromJson(parsedKit(
            R"({"houseTone":"Warm","id":"k1","brandColors":{"primary":"111"},"logoFileId":"f1","name":"Acme",)"
            R"("createdAt":"2026-01-02T03:04:05.000Z","updatedAt":"2026-01-02T03:04:05.000Z"})"));
        // Comparing text rather than parsed JSON makes key order count. It also fixes what happens
        // to unset fields: userId, isDefault and status are written with their defaults, while the
        // monogram, watermark and fonts are left out.
        QCOMPARE(json::dumpQ(kit.toJson()),
                 QStringLiteral(R"({"id":"k1","userId":"","name":"Acme","isDefault":false,"logoFileId":"f1",)"
                                R"("brandColors":{"primary":"111"},"houseTone":"Warm","status":"ACTIVE",)"
                                R"("createdAt":"2026-01-02T03:04:05.000Z","updatedAt":"2026-01-02T03:04:05.000Z"})"));
    }

    // A missing default kit is an ordinary answer: a 404, a reply that is not ok and null data all
    // read as none. Reads insist on the data wrapper, so a bare kit is none here, although the
    // write calls accept one.
    void readsTheDefaultKit_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id"); // "-": none
        QTest::newRow("wrapped") << 200 << QByteArray(R"({"status":"success","data":{"id":"k1","name":"Acme"}})") << "k1";
        QTest::newRow("data alone counts as ok") << 200 << QByteArray(R"({"data":{"id":"k2"}})") << "k2";
        QTest::newRow("not wrapped") << 200 << QByteArray(R"({"id":"k1","name":"Acme"})") << "-";
        QTest::newRow("not ok") << 200 << QByteArray(R"({"success":false})") << "-";
        QTest::newRow("data null") << 200 << QByteArray(R"({"status":"ok","data":null})") << "-";
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"none"})") << "-";
    }
    void readsTheDefaultKit()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        TestEnv env;
        env.server().route("GET", "/brand-kits/default", loopback::Reply::json(status, body));
        const std::optional<BrandKit> kit = await(brandKits(env).getDefault());
        // No kit is mapped to the same "-" that the rows use, so one comparison covers both cases.
        QCOMPARE(kit ? kit->id : QStringLiteral("-"), id);
    }

    void passesOnOtherFailures()
    {
        TestEnv env;
        // A 500 has to reach the caller as HttpFailure; getDefault turns a 404 into no kit but
        // must not hide a server fault that way.
        env.server().route("GET", "/brand-kits/default", loopback::Reply::json(500, R"({"message":"boom"})"));
        env.server().route("GET", "/brand-kits", loopback::Reply::json(200, R"([{"id":"k1"}])"));
        BrandKitRepository repo = brandKits(env);
        QVERIFY_THROWS_EXCEPTION(HttpFailure, await(repo.getDefault()));
        // A bare list where a map belongs fails the list.
        QVERIFY_THROWS_EXCEPTION(std::exception, await(repo.list()));
    }

    void listsTheKits_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("two") << QByteArray(R"({"status":"ok","data":[{"id":"k1"},{"id":"k2"}]})") << QStringList{"k1", "k2"};
        QTest::newRow("empty") << QByteArray(R"({"status":"ok","data":[]})") << QStringList{};
        QTest::newRow("not ok") << QByteArray(R"({"success":false})") << QStringList{};
        // Under data, a map gives an empty list rather than a failure. That differs from a reply
        // that is itself a bare list, which passesOnOtherFailures expects to throw.
        QTest::newRow("a map where the list belongs") << QByteArray(R"({"data":{"id":"k1"}})") << QStringList{};
    }
    void listsTheKits()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        TestEnv env;
        env.server().route("GET", "/brand-kits", loopback::Reply::json(200, body));
        QStringList got;
        for (const BrandKit& kit : await(brandKits(env).list())) got << kit.id;
        QCOMPARE(got, ids);
    }

    void writesOnlyTheGivenFields()
    {
        TestEnv env;
        env.server().route("POST", "/brand-kits", loopback::Reply::json(201, R"({"status":"success","data":{"id":"new"}})"));
        // The path is matched decoded; the target shows the id went out as one encoded segment.
        env.server().route("PATCH", "/brand-kits/a/b", loopback::Reply::json(200, R"({"id":"a/b","name":"Acme"})"));
        BrandKitRepository repo = brandKits(env);

        QCOMPARE(await(repo.create("Acme")).id, QStringLiteral("new"));
        // houseTone is set first yet is expected last in the body: the keys follow the record's
        // order, not the order of assignment.
        BrandKitFields fields;
        fields.houseTone = "Warm";
        // The colours are a list of pairs, so their order is kept: primary goes out before accent,
        // where sorting by key would swap them.
        fields.brandColors = QList<QPair<QString, QString>>{{"primary", "D97548"}, {"accent", "E94560"}};
        fields.logoFileId = "f1";
        // An explicit false has to be sent. The first create leaves isDefault unset and its body
        // has no such key, so unset and false must stay distinct.
        fields.isDefault = false;
        QCOMPARE(await(repo.create("Acme", fields)).id, QStringLiteral("new"));
        BrandKitFields onlyDefault;
        onlyDefault.isDefault = true;
        // A bare kit in the reply reads too: writes take the payload, whatever the envelope.
        QCOMPARE(await(repo.update("a/b", onlyDefault)).name, QStringLiteral("Acme"));
        (void)await(repo.update("a/b", {}));

        // Requests are kept in the order they arrived: 0 and 1 are the creates, 2 and 3 the
        // updates.
        const auto& sent = env.server().requests();
        QCOMPARE(sent.size(), 4);
        QCOMPARE(QString::fromUtf8(sent.at(0).body), QStringLiteral(R"({"name":"Acme"})"));
        QCOMPARE(QString::fromUtf8(sent.at(1).body),
                 QStringLiteral(R"({"name":"Acme","isDefault":false,"logoFileId":"f1",)"
                                R"("brandColors":{"primary":"D97548","accent":"E94560"},"houseTone":"Warm"})"));
        QCOMPARE(sent.at(2).method, QStringLiteral("PATCH"));
        QCOMPARE(sent.at(2).target, QStringLiteral("/brand-kits/a%2Fb"));
        QCOMPARE(QString::fromUtf8(sent.at(2).body), QStringLiteral(R"({"isDefault":true})"));
        // An update with no fields still goes out, with an empty object as its body.
        QCOMPARE(QString::fromUtf8(sent.at(3).body), QStringLiteral("{}"));
    }

    void uploads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");      // "-": fails
        QTest::addColumn<QString>("message"); // of the failure
        // Shown when the reply holds no text fit for the user, and also when a 200 names no
        // uploaded file.
        const QString fallback = QStringLiteral("Upload failed. Please try again.");
        QTest::newRow("successful list") << 200 << QByteArray(R"({"data":{"successful":[{"id":"f1"}],"failed":[]}})") << "f1" << "";
        // The status alone does not make an upload succeed: without a file id a 200 ends in the
        // same exception as a refusal.
        QTest::newRow("empty successful list") << 200 << QByteArray(R"({"data":{"successful":[]}})") << "-" << fallback;
        QTest::newRow("data list") << 200 << QByteArray(R"({"data":[{"id":"f2"}]})") << "f2" << "";
        QTest::newRow("bare list") << 200 << QByteArray(R"([{"id":"f3"}])") << "f3" << "";
        QTest::newRow("no id") << 200 << QByteArray(R"({"status":"success"})") << "-" << fallback;
        // The next three rows put the text under message, error and detail in turn. Each has just
        // one of the keys, so they fix no precedence between them.
        QTest::newRow("refused with a message") << 413 << QByteArray(R"({"message":"Too large."})") << "-" << "Too large.";
        QTest::newRow("refused with error only") << 400 << QByteArray(R"({"error":"Bad kind."})") << "-" << "Bad kind.";
        QTest::newRow("refused with detail only") << 422 << QByteArray(R"({"detail":"Nope."})") << "-" << "Nope.";
        QTest::newRow("refused with text") << 500 << QByteArray("oops") << "-" << fallback;
    }
    void uploads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        QFETCH(QString, message);
        TestEnv env;
        QTemporaryDir dir;
        QFile file(dir.filePath("logo.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first byte is not valid UTF-8 on its own, so the later check for these bytes would
        // fail if the content were passed through a text conversion.
        file.write("\x89PNG-bytes");
        // Closing writes the buffered bytes to disk before the upload reads the file by its path.
        file.close();
        // The 500 row is the one with a plain text body, and the status is what selects it;
        // another row with 500 would be sent as text too.
        env.server().route("POST", "/upload/multiple", status == 500 ? loopback::Reply::text(status, body) : loopback::Reply::json(status, body));
        QString got = QStringLiteral("-");
        QString failure;
        try {
            // The name passed in differs from the one on disk, logo.png, so the form check below
            // shows that the part is named after the argument.
            got = await(brandKits(env).uploadFile("My Logo.PNG", file.fileName(), "image/png"));
        } catch (const BrandKitUploadException& e) {
            failure = e.message();
        }
        QCOMPARE(got, id);
        QCOMPARE(failure, message);
        // The form is checked for the refused rows as well, since the request goes out whatever
        // the reply is.
        const loopback::Request& sent = env.server().requests().constLast();
        QVERIFY(sent.header("Content-Type").startsWith(QLatin1String("multipart/form-data")));
        const QByteArray form = sent.body;
        QVERIFY(form.contains(R"(name="files"; filename="My Logo.PNG")"));
        QVERIFY(form.contains("Content-Type: image/png"));
        QVERIFY(form.contains("\x89PNG-bytes"));
        QVERIFY(form.contains(R"(name="fileType")"));
        QVERIFY(form.contains(R"({"tags":["brand-kit"]})"));
        // The parts go out as files, fileType, metadata. indexOf gives -1 for an absent part, so a
        // missing metadata fails the second comparison; a missing files part would slip through
        // here but is caught by the contains check above.
        QVERIFY(form.indexOf(R"(name="files")") < form.indexOf(R"(name="fileType")"));
        QVERIFY(form.indexOf(R"(name="fileType")") < form.indexOf(R"(name="metadata")"));
    }

    // A local read error is kept apart from a refused upload: it must not arrive as
    // BrandKitUploadException, whose message is meant for the user. That type is caught first so
    // that the general handler can't take it.
    void anUnreadableFileSendsNothing()
    {
        TestEnv env;
        bool uploadFailure = false;
        bool otherFailure = false;
        try {
            (void)await(brandKits(env).uploadFile("x.png", "/nonexistent/x.png", "image/png"));
        } catch (const BrandKitUploadException&) {
            uploadFailure = true;
        } catch (const std::exception&) {
            otherFailure = true;
        }
        QVERIFY(!uploadFailure);
        QVERIFY(otherFailure);
        // The failure has to come before anything is sent, so the server sees no request at all.
        QVERIFY(env.server().requests().isEmpty());
    }
};

MORVANE_TEST(BrandKitRepositoryTest)

#include "brand_kit_repository_test.moc"
