// The records of a watched source and the list's client against the loopback server: the
// proposal's word lists and copyWith, each reader rule of a listed row, what the list and a
// change send, and how each answer reads.

#include "streams_rig.h"

#include "support/test_main.h"

#include "features/input_streams/input_streams_client.h"

#include <QTest>

// The first tests turn JSON into records and need no server; from the list query onwards each test
// builds its own StreamsRig and checks what was sent, what came back and what was logged. Most are
// table driven, and where a QString column has to express a missing value it uses "-".
class StreamRecordsTests : public QObject {
    Q_OBJECT

    static InputStreamListResult listed(StreamsRig& rig, const QByteArray& body, bool* ok = nullptr)
    {
        // The route has to be in place before listStreams() sends its request.
        rig.server().route("GET", "/bios/input-streams", loopback::Reply::json(200, body));
        const ClientReply<InputStreamListResult> reply = await(rig.streams().listStreams(std::nullopt, QStringLiteral("ACTIVE,PAUSED")));
        // A failed reply and an empty list both end as an empty result on the next line, so a
        // caller who must tell them apart passes ok.
        if (ok) *ok = reply.ok();
        return reply.value.value_or(InputStreamListResult{});
    }

private Q_SLOTS:
    void specWords_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The expected text is the whole written record, which also pins the defaults: an empty
        // name and source, webhook_generic as provider and an empty tag list. Optional keys such
        // as webhookMode and cadenceMinutes are left out when they have no value.
        QTest::newRow("kind in any case") << R"({"kind":"Webhook"})" << R"({"name":"","provider":"webhook_generic","source":"","kind":"WEBHOOK","tags":[]})";
        // "hourly" is no known kind, and it falls back to POLL instead of failing the proposal.
        QTest::newRow("unknown kind is poll") << R"({"kind":"hourly"})" << R"({"name":"","provider":"webhook_generic","source":"","kind":"POLL","tags":[]})";
        QTest::newRow("realtime") << R"({"kind":"WEBHOOK","webhookMode":"realtime"})"
                                  << R"({"name":"","provider":"webhook_generic","source":"","kind":"WEBHOOK","webhookMode":"REALTIME","tags":[]})";
        // "batched" is accepted on reading but written back as AGGREGATED, so a round trip does
        // not preserve the word itself.
        QTest::newRow("batched is aggregated") << R"({"kind":"WEBHOOK","webhookMode":"batched"})"
                                               << R"({"name":"","provider":"webhook_generic","source":"","kind":"WEBHOOK","webhookMode":"AGGREGATED","tags":[]})";
        // The fraction is cut, not rounded: 30.9 becomes 30, not 31.
        QTest::newRow("fraction cut") << R"({"cadenceMinutes":30.9})"
                                      << R"({"name":"","provider":"webhook_generic","source":"","kind":"POLL","cadenceMinutes":30,"tags":[]})";
    }
    void specWords()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Compared as text after reading and writing, so the order of the keys matters as well as
        // their values.
        QCOMPARE(QString::fromStdString(InputStreamSpec::fromJson(J(in.toUtf8().constData())).toJson().dump()), out);
    }

    void dispositions_data()
    {
        QTest::addColumn<QString>("word"); // "-": absent
        QTest::addColumn<int>("disposition");
        QTest::newRow("UPDATE") << "UPDATE" << int(InputStreamProposalDisposition::update);
        // Both "replace" and a missing word give create, so a proposal changes an existing stream
        // when it says so with a word like UPDATE, not by default.
        QTest::newRow("replace") << "replace" << int(InputStreamProposalDisposition::create);
        QTest::newRow("absent") << "-" << int(InputStreamProposalDisposition::create);
    }
    void dispositions()
    {
        QFETCH(QString, word);
        QFETCH(int, disposition);
        const std::optional<QString> wire = word == QLatin1String("-") ? std::nullopt : std::optional<QString>(word);
        QCOMPARE(int(InputStreamProposalDisposition::fromWire(wire).value()), disposition);
    }

    // A missing cadence passed to copyWith() means "keep", not "clear": 60 stays 60, while 15
    // replaces it. Fields without a parameter, such as the tags, are carried over.
    void copyWithKeepsTheCadenceWithoutOne()
    {
        const InputStreamSpec spec = InputStreamSpec::fromJson(J(R"({"name":"A","source":"a","kind":"POLL","cadenceMinutes":60,"tags":["t"]})"));
        const InputStreamSpec kept = spec.copyWith(QStringLiteral(" New "), QStringLiteral("@b "), std::nullopt);
        QCOMPARE(kept.cadenceMinutes, std::optional<int>(60));
        // Name and source are taken exactly as given, spaces included; a caller who wants them
        // trimmed does that first.
        QCOMPARE(kept.name, QStringLiteral(" New "));
        QCOMPARE(kept.source, QStringLiteral("@b "));
        QCOMPARE(kept.tags, QStringList{"t"});
        QCOMPARE(spec.copyWith(spec.name, spec.source, 15).cadenceMinutes, std::optional<int>(15));
    }

    // One row read from the list, key by key.
    void rowReading_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("status lower case") << R"({"status":"paused"})" << "status" << "paused";
        // An unknown status and a missing one both read as active, so such a row is still listed.
        QTest::newRow("status unknown") << R"({"status":"DELETED"})" << "status" << "active";
        QTest::newRow("status absent") << R"({})" << "status" << "active";
        // An empty name is replaced by provider and source, "twitter: jane". The next row has a
        // name of spaces and no source, and gets the provider alone without a trailing colon.
        QTest::newRow("name built") << R"({"name":"","provider":"twitter","source":"jane"})" << "name" << "twitter: jane";
        QTest::newRow("name without source") << R"({"name":"  ","provider":"twitter"})" << "name" << "twitter";
        QTest::newRow("name trimmed") << R"({"name":" Jane "})" << "name" << "Jane";
        // Unlike the name, a blank display name gets no substitute; it reads as absent.
        QTest::newRow("blank display name") << R"({"displayName":"   "})" << "displayName" << "-";
        QTest::newRow("display name trimmed") << R"({"displayName":" J "})" << "displayName" << "J";
        // Values of the wrong kind inside config are read as absent and the row survives. The keys
        // in strictKeys_data() are treated the opposite way.
        QTest::newRow("mode of the wrong kind") << R"({"config":{"webhookMode":5}})" << "webhookMode" << "-";
        QTest::newRow("mode") << R"({"config":{"webhookMode":"realtime","aggregationWindowMinutes":30.5}})" << "webhookMode" << "realtime";
        // 30.5 is cut to 30, but the text "30" in the next row is not converted and gives no
        // window.
        QTest::newRow("window") << R"({"config":{"aggregationWindowMinutes":30.5}})" << "window" << "30";
        QTest::newRow("window as text") << R"({"config":{"aggregationWindowMinutes":"30"}})" << "window" << "-";
        QTest::newRow("config not a map") << R"({"config":"x"})" << "webhookMode" << "-";
        // The text "true" does not count; it takes a JSON true to switch tracking on.
        QTest::newRow("tracking only for true") << R"({"trackingBehavior":"true"})" << "tracking" << "false";
        QTest::newRow("tracking") << R"({"trackingBehavior":true})" << "tracking" << "true";
        // Each rule that is kept adds its id and a comma. The text "r" is skipped, r1 gives "r1,"
        // and the map without an id gives an empty id and a comma, so "r1,,".
        QTest::newRow("rules skip non-maps") << R"({"boundDecisions":["r",{"id":"r1","summary":"S"},{"scope":"x"}]})" << "rules" << "r1,,";
        QTest::newRow("subject name") << R"({"subjectId":"s","subject":{"name":"  Riverside "}})" << "subject" << "Riverside";
        QTest::newRow("subject not a map") << R"({"subjectId":"s","subject":"Riverside"})" << "subject" << "-";
        // A date that can't be parsed becomes absent and does not fail the row, so "soon" ends as
        // "-".
        QTest::newRow("dates lenient") << R"({"createdAt":"2026-03-01T09:00:00Z","updatedAt":"soon"})" << "dates" << "2026-03-01T09:00:00Z|-";
        // A numeric id is turned into text, 7 into "7", as the record keeps its id as a string.
        QTest::newRow("numeric id") << R"({"id":7})" << "id" << "7";
    }
    void rowReading()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const InputStreamRow r = InputStreamRow::fromJson(J(row.toUtf8().constData()));
        const auto opt = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); };
        // Stays empty when the field column names something no branch below handles. No expected
        // value is empty, so a mistyped field name fails the comparison.
        QString got;
        if (field == QLatin1String("status")) got = r.status.name();
        else if (field == QLatin1String("name")) got = r.name;
        else if (field == QLatin1String("displayName")) got = opt(r.displayName);
        else if (field == QLatin1String("webhookMode")) got = r.webhookMode ? (*r.webhookMode == InputStreamWebhookMode::realtime ? "realtime" : "aggregated") : "-";
        else if (field == QLatin1String("window")) got = r.aggregationWindowMinutes ? QString::number(*r.aggregationWindowMinutes) : "-";
        else if (field == QLatin1String("tracking")) got = r.trackingBehavior ? "true" : "false";
        else if (field == QLatin1String("rules")) {
            for (const StreamBoundRule& rule : r.boundDecisions) got += rule.id + QLatin1Char(',');
        } else if (field == QLatin1String("subject")) got = opt(r.subjectName);
        else if (field == QLatin1String("dates"))
            got = (r.createdAt ? r.createdAt->toUTC().toString(Qt::ISODate) : "-") + QLatin1Char('|') + (r.updatedAt ? "set" : "-");
        else if (field == QLatin1String("id")) got = r.id;
        QCOMPARE(got, value);
    }

    // Values of the wrong kind under the strict keys fail the row.
    void strictKeys_data()
    {
        QTest::addColumn<QString>("row");
        // The same text "30" that config's window quietly ignores throws here.
        QTest::newRow("cadence as text") << R"({"cadenceMinutes":"30"})";
        QTest::newRow("display name a number") << R"({"displayName":5})";
        QTest::newRow("tags a map") << R"({"tags":{}})";
        QTest::newRow("rules a map") << R"({"boundDecisions":{}})";
        QTest::newRow("failure count as text") << R"({"failureCount":"4"})";
        // The name is checked even though the row has no subjectId, so a bad subject fails a row
        // that has no anchor.
        QTest::newRow("subject's name a number") << R"({"subject":{"name":3}})";
    }
    void strictKeys()
    {
        QFETCH(QString, row);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, InputStreamRow::fromJson(J(row.toUtf8().constData())));
    }

    void listSendsItsQuery_data()
    {
        QTest::addColumn<QString>("provider"); // "-": none
        QTest::addColumn<QString>("target");
        QTest::newRow("all") << "-" << "/bios/input-streams?status=ACTIVE,PAUSED&limit=100&offset=0";
        // An empty provider adds no parameter and asks for the same list as no provider at all. In
        // each case the first page of 100 is requested.
        QTest::newRow("empty provider") << "" << "/bios/input-streams?status=ACTIVE,PAUSED&limit=100&offset=0";
        QTest::newRow("reddit") << "reddit" << "/bios/input-streams?status=ACTIVE,PAUSED&limit=100&offset=0&provider=reddit";
    }
    void listSendsItsQuery()
    {
        QFETCH(QString, provider);
        QFETCH(QString, target);
        StreamsRig rig;
        rig.serveList({});
        const std::optional<QString> given = provider == QLatin1String("-") ? std::nullopt : std::optional<QString>(provider);
        QVERIFY(await(rig.streams().listStreams(given, QStringLiteral("ACTIVE,PAUSED"))).ok());
        QCOMPARE(rig.server().requests().size(), 1);
        // Decoded before comparing, so it makes no difference whether the comma between the
        // statuses was sent as it is or escaped.
        QCOMPARE(QUrl::fromPercentEncoding(rig.server().requests().first().target.toUtf8()), target);
    }

    void listReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("total");
        // The server's total wins over the number of rows: 57 with two rows on this page. It may
        // also arrive as 57.0.
        QTest::newRow("ok") << QByteArray(R"({"status":"ok","data":{"items":[{"id":"a"},{"id":"b"}],"total":57.0}})") << 2 << 57;
        // Without a total the number of rows read stands in for it.
        QTest::newRow("success is accepted") << QByteArray(R"({"status":"success","data":{"items":[{"id":"a"}]}})") << 1 << 1;
        // An unexpected or missing status gives an empty list, yet the reply still counts as ok
        // and nothing is logged. A caller can't tell this from a list that is really empty.
        QTest::newRow("another status") << QByteArray(R"({"status":"weird","data":{"items":[{"id":"a"}]}})") << 0 << 0;
        QTest::newRow("no status") << QByteArray(R"({"data":{"items":[{"id":"a"}]}})") << 0 << 0;
        QTest::newRow("data a list") << QByteArray(R"({"status":"ok","data":[{"id":"a"}]})") << 0 << 0;
        // The text and the number are skipped, and the total falls back to the one row kept, not
        // to the three entries sent.
        QTest::newRow("text among maps") << QByteArray(R"({"status":"ok","data":{"items":["x",{"id":"a"},3]}})") << 1 << 1;
        QTest::newRow("null items") << QByteArray(R"({"status":"ok","data":{"items":null}})") << 0 << 0;
        // Shows at list level why config is read leniently: one odd mode would otherwise take the
        // whole list down, as the cadence in listFailures_data() does.
        QTest::newRow("mode of the wrong kind still loads")
            << QByteArray(R"({"status":"ok","data":{"items":[{"id":"a","config":{"webhookMode":5}}]}})") << 1 << 1;
    }
    void listReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(int, total);
        StreamsRig rig;
        // Starts as false, so the check below passes only if listed() really reported success.
        bool ok = false;
        const InputStreamListResult result = listed(rig, body, &ok);
        QVERIFY(ok);
        QCOMPARE(result.items.size(), rows);
        QCOMPARE(result.total, total);
        QVERIFY(streamLogLines().isEmpty());
    }

    void listFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The first row is fine, but the bad cadence in b fails the entire reply; no partial list
        // is handed out.
        QTest::newRow("a row with a cadence as text") << 200 << QByteArray(R"({"status":"ok","data":{"items":[{"id":"a"},{"id":"b","cadenceMinutes":"30"}]}})");
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})");
    }
    void listFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        StreamsRig rig;
        rig.server().route("GET", "/bios/input-streams", loopback::Reply::json(status, body));
        const ClientReply<InputStreamListResult> reply = await(rig.streams().listStreams(std::nullopt, QStringLiteral("ACTIVE,PAUSED")));
        QVERIFY(!reply.ok());
        // Exactly one line per failure, whether the cause was the HTTP status or a row that could
        // not be read.
        QCOMPARE(streamLogLines().size(), 1);
        QVERIFY2(streamLogLines().first().startsWith(QLatin1String("[InputStreamRepository] list failed: ")), qPrintable(streamLogLines().first()));
    }

    void patchSends_data()
    {
        QTest::addColumn<int>("cadence"); // -1: none
        QTest::addColumn<int>("status");  // -1: none
        QTest::addColumn<QString>("body");
        QTest::newRow("pause") << -1 << int(InputStreamRowStatus::paused) << R"({"status":"PAUSED"})";
        // The body holds status before cadenceMinutes although patchStream() takes the cadence
        // first. The comparison is on the raw text, so swapping the keys fails here.
        QTest::newRow("both, status first") << 360 << int(InputStreamRowStatus::active) << R"({"status":"ACTIVE","cadenceMinutes":360})";
        // A value that was not given is left out of the body altogether, not sent as null.
        QTest::newRow("cadence") << 15 << -1 << R"({"cadenceMinutes":15})";
    }
    void patchSends()
    {
        QFETCH(int, cadence);
        QFETCH(int, status);
        QFETCH(QString, body);
        StreamsRig rig;
        rig.servePatch(200);
        // Data columns carry the status as a plain int, and the cast back is unchecked, so a row
        // must use an InputStreamRowStatus value or a negative number for none.
        const std::optional<InputStreamRowStatus> s =
            status < 0 ? std::nullopt : std::optional<InputStreamRowStatus>(static_cast<InputStreamRowStatus::Value>(status));
        QVERIFY(await(rig.streams().patchStream(QStringLiteral("a/b c"), cadence < 0 ? std::nullopt : std::optional<int>(cadence), s)));
        QCOMPARE(rig.server().requests().size(), 1);
        QCOMPARE(rig.server().requests().first().method, QStringLiteral("PATCH"));
        // Compared without decoding, unlike the list's query, because the escaping is the point:
        // the slash and the space in "a/b c" must stay inside one path segment.
        QCOMPARE(rig.server().requests().first().target, QStringLiteral("/bios/input-streams/a%2Fb%20c"));
        QCOMPARE(QString::fromUtf8(rig.server().requests().first().body), body);
    }

    void patchAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        // A 204 carries no body, so success must not depend on reading one.
        QTest::newRow("204 counts as taken") << 204 << true;
        QTest::newRow("500") << 500 << false;
    }
    void patchAnswers()
    {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        StreamsRig rig;
        rig.server().setFallback([status](const loopback::Request&) -> std::optional<loopback::Reply> {
            // The 500 is sent with a body that says ok. It must still be refused, which shows that
            // the HTTP status decides and not the body.
            return status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, R"({"status":"ok"})");
        });
        // A refusal comes back as false here, not as an exception as with the two tracking-health
        // actions, so callers have to look at the result.
        QCOMPARE(await(rig.streams().pauseStream(QStringLiteral("s1"))), accepted);
        QCOMPARE(streamLogLines().size(), accepted ? 0 : 1);
        // The log line names the stream id, s1, which tells failed changes to different streams
        // apart.
        if (!accepted) QVERIFY(streamLogLines().first().startsWith(QLatin1String("[InputStreamRepository] patch s1 failed: ")));
    }

    void patchWithNothingSendsNothing()
    {
        StreamsRig rig;
        // With neither cadence nor status there is nothing to change: the call answers true at
        // once, and the count below confirms that no request with an empty body went out.
        QVERIFY(await(rig.streams().patchStream(QStringLiteral("s1"), std::nullopt, std::nullopt)));
        QCOMPARE(rig.server().requests().size(), 0);
    }
};

MORVANE_TEST(StreamRecordsTests)
#include "stream_records_tests.moc"
