/*
 * Drives the models behind three header actions directly, without any QML: the list of versions,
 * the manuscript look-up and the map of connected accounts. Each slot sets the server's routes
 * first, then makes the model over the fixture's root and waits for the answer with QTRY checks.
 * Besides the results, the requests are counted, because asking too often or not asking again are
 * both errors here. The look-up stores what it learns in the open buffer, so the tests read the
 * buffer's state as well as the model's.
 */
#include "panel_fixture.h"

#include "support/test_main.h"

#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/panel/panel_header_actions.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

// The three header actions that load something when made: the versions, the manuscript stamp
// and the publish sheet's connected accounts.
class SmallActionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> m_f;

    // Builds a version list reply with v1 to vn in ascending order, each with a download address
    // on this fixture's server. It needs m_f, so it can be called from a test slot but not from a
    // _data slot, which runs before init().
    QByteArray versions(int n)
    {
        QByteArray rows;
        for (int i = 1; i <= n; ++i) {
            if (i > 1) rows += ',';
            rows += QStringLiteral(R"({"artifactId":"v%1","kind":"markdown","fileName":"Plan.md","role":"CREATED","downloadUrl":"%2"})")
                        .arg(i)
                        .arg(m_f->url(QStringLiteral("/docs/v%1").arg(i)))
                        .toUtf8();
        }
        return R"({"status":"success","data":[)" + rows + "]}";
    }

private Q_SLOTS:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup() { m_f.reset(); }

    void versionRows_data()
    {
        // A count of -1 stands for a server error; the slot then expects an empty list, through
        // max(count, 0).
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("openId");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("one version") << 1 << "v1" << QStringList{};
        // The reply goes from v1 to v3 and the rows the other way, newest first. The number is the
        // place in the reply, and the version whose id is the open document's gets the "(current)"
        // mark.
        QTest::newRow("three, the middle open") << 3 << "v2"
                                                << QStringList{QStringLiteral("Version 3"), QStringLiteral("Version 2 (current)"),
                                                               QStringLiteral("Version 1")};
        QTest::newRow("server failure") << -1 << "v1" << QStringList{};
    }
    void versionRows()
    {
        QFETCH(int, count);
        QFETCH(QString, openId);
        QFETCH(QStringList, rows);
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/documents/") + openId + QStringLiteral("/versions"),
                            count < 0 ? Reply::json(500, "{}") : Reply::json(200, versions(count)));
        PreviousVersionsModel model(m_f->deps(), *m_f->panel);
        model.setBackendArtifactId(openId);
        // The request is awaited first: the list starts out empty, so in the failure row its size
        // alone would match before anything had been asked.
        QTRY_COMPARE(m_f->server().count(QStringLiteral("GET"), QStringLiteral("/documents/") + openId + QStringLiteral("/versions")), 1);
        QTRY_COMPARE(model.versions().size(), std::max(count, 0));
        // A single version is the document itself, so there is nothing to choose from and the
        // action stays hidden.
        QCOMPARE(model.shown(), count > 1);
        QStringList got;
        for (const QVariant& row : model.rows()) got << row.toMap().value(QStringLiteral("label")).toString();
        if (count > 1) QCOMPARE(got, rows);
    }

    // No backend id: nothing asked. Another id: the list empties and loads again; a choice
    // opens that version.
    void versionsFollowTheDocument()
    {
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/documents/a/versions"), Reply::json(200, versions(3)));
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/documents/b/versions"), Reply::json(200, versions(2)));
        // The address the helper gives v1, needed when choose() opens that version further down.
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/docs/v1"), Reply::text(200, "# First\n", "text/markdown"));
        PreviousVersionsModel model(m_f->deps(), *m_f->panel);
        model.setBackendArtifactId(QString());
        QCOMPARE(model.requests(), 0);
        model.setBackendArtifactId(QStringLiteral("a"));
        QTRY_COMPARE(model.versions().size(), 3);
        model.setBackendArtifactId(QStringLiteral("b"));
        // Checked without waiting: the versions of the old document must be gone at once, not only
        // when the reply for the new one arrives.
        QVERIFY(model.versions().isEmpty());
        QTRY_COMPARE(model.versions().size(), 2);
        // One for "a" and one for "b"; the empty id added none.
        QCOMPARE(model.requests(), 2);
        // The index counts in the order of the reply, not of the rows: 0 opens v1, although the
        // rows begin with the newest version.
        model.choose(0);
        QTRY_COMPARE(m_f->panel->artifactTitle(), QStringLiteral("Plan.md"));
        QCOMPARE(m_f->panel->openArtifact()->backendArtifactId.value_or(QString()), QStringLiteral("v1"));
    }

    void manuscriptStamp_data()
    {
        QTest::addColumn<int>("known"); // -1 unknown, 0 no, 1 yes
        QTest::addColumn<QString>("reply"); // "" 404
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("manuscript");
        // %1 takes raw JSON, so a row can put in the bare true or the quoted text "true".
        const QString record = QStringLiteral(R"({"status":"success","data":{"id":"m1","createdAt":"2026-03-01T09:00:00Z","metadata":{"manuscript":%1}}})");
        QTest::newRow("a manuscript") << -1 << record.arg(QLatin1String("true")) << true << true;
        // The text is not taken for a true. The look-up still counts as answered, and the buffer
        // leaves the unknown state.
        QTest::newRow("manuscript given as text") << -1 << record.arg(QLatin1String("\"true\"")) << true << false;
        // A 404 is an answer too: the buffer leaves the unknown state and is not a manuscript,
        // while a 500 leaves it unknown, as the next test shows.
        QTest::newRow("no record") << -1 << "" << true << false;
        // The server would say false, but what the buffer already knows stands and no request goes
        // out.
        QTest::newRow("already known") << 1 << record.arg(QLatin1String("false")) << false << true;
    }
    void manuscriptStamp()
    {
        QFETCH(int, known);
        QFETCH(QString, reply);
        QFETCH(bool, asked);
        QFETCH(bool, manuscript);
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/documents/m1"),
                            reply.isEmpty() ? Reply::json(404, R"({"message":"Document not found"})") : Reply::json(200, reply.toUtf8()));
        MarkdownBuffer* buffer = m_f->openInline(QStringLiteral("Novel.md"), "# One\n", QStringLiteral("m1"));
        if (known >= 0) buffer->markManuscript(known == 1);
        OpenStudioStamp stamp(m_f->deps(), *m_f->panel);
        stamp.setBuffer(buffer);
        stamp.setDocumentId(QStringLiteral("m1"));
        // The same id a second time, while the first look-up may still be running, must not start
        // another; the count below stays at 1.
        stamp.setDocumentId(QStringLiteral("m1"));
        if (asked) QTRY_VERIFY(buffer->manuscript() != MarkdownBuffer::Manuscript::unknown);
        QCOMPARE(stamp.lookups(), asked ? 1 : 0);
        QCOMPARE(m_f->server().count(QStringLiteral("GET"), QStringLiteral("/documents/m1")), asked ? 1 : 0);
        QCOMPARE(stamp.isManuscript(), manuscript);
    }

    // A look-up that could not read the record (a server error, a refused connection) is not
    // "no manuscript": the buffer stays unknown and the action hidden only until the next open,
    // which asks again and shows it. Nothing but the reads goes out.
    void aFailedStampLookUpAsksAgain_data()
    {
        QTest::addColumn<QString>("answer"); // a status, or "refused": nothing listens
        QTest::newRow("server error") << "500";
        QTest::newRow("refused connection") << "refused";
    }
    void aFailedStampLookUpAsksAgain()
    {
        QFETCH(QString, answer);
        loopback::Server& server = m_f->server();
        const QString record = QStringLiteral("/documents/m1");
        // Kept from before the server stops, because it has to come back on the same port for the
        // next look-up to reach it.
        const quint16 port = server.port();
        MarkdownBuffer* buffer = m_f->openInline(QStringLiteral("Novel.md"), "# One\n", QStringLiteral("m1"));
        if (answer == QLatin1String("refused")) server.stopListening();
        else server.enqueue(QStringLiteral("GET"), record, Reply::json(answer.toInt(), R"({"message":"down"})"));
        server.route(QStringLiteral("GET"), record,
                     Reply::json(200, R"({"status":"success","data":{"id":"m1","createdAt":"2026-03-01T09:00:00Z","metadata":{"manuscript":true}}})"));
        OpenStudioStamp stamp(m_f->deps(), *m_f->panel);
        stamp.setOpenId(m_f->panel->openArtifact()->id);
        stamp.setBuffer(buffer);
        stamp.setDocumentId(QStringLiteral("m1"));
        QCOMPARE(stamp.lookups(), 1);
        // A failed look-up leaves the buffer as it was, so its end can be seen only here. The
        // limit is 15 seconds, above the default of QTRY_VERIFY.
        QTRY_VERIFY_WITH_TIMEOUT(!stamp.lookingUp(), 15000);
        // Has to listen again before the next open, or the second look-up would be refused as
        // well.
        if (answer == QLatin1String("refused")) QVERIFY(server.listen(port));
        QCOMPARE(int(buffer->manuscript()), int(MarkdownBuffer::Manuscript::unknown));
        QVERIFY(!stamp.isManuscript());
        // The same stamp, nothing new: not asked again.
        stamp.setDocumentId(QStringLiteral("m1"));
        QCOMPARE(stamp.lookups(), 1);

        // The document opened again.
        stamp.setOpenId(QStringLiteral("the next open"));
        // The new open id alone starts the second look-up; buffer and document id are unchanged.
        QCOMPARE(stamp.lookups(), 2);
        QTRY_VERIFY(stamp.isManuscript());
        QCOMPARE(int(buffer->manuscript()), int(MarkdownBuffer::Manuscript::yes));
        // A refused connection never reached the server, so only the second look-up is counted
        // there; after a 500 both are.
        QCOMPARE(server.count(QStringLiteral("GET"), record), answer == QLatin1String("refused") ? 1 : 2);
        for (const loopback::Request& sent : server.requests()) QCOMPARE(sent.method, QStringLiteral("GET"));
    }

    void connectionsMap_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QVariantMap>("map");
        // "X" and "x" fall on the same key, and the later entry replaces the earlier: true, then
        // false, leaves x as false.
        QTest::newRow("lower-cased, the later wins")
            << 200 << R"({"data":[{"provider":"LinkedIn","connected":true},{"provider":"X","connected":true},{"provider":"x","connected":false}]})"
            << QVariantMap{{QStringLiteral("linkedin"), true}, {QStringLiteral("x"), false}};
        QTest::newRow("failure: empty") << 500 << "{}" << QVariantMap{};
    }
    void connectionsMap()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QVariantMap, map);
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/oauth/connections"), Reply::json(status, body.toUtf8()));
        PublishConnections connections(OAuthRoot::of(m_f->env->services()));
        // Loading begins with the construction, which is why the route has to be set before it.
        QVERIFY(connections.loading());
        connections.load();
        QTRY_VERIFY(!connections.loading());
        QCOMPARE(connections.connected(), map);
        // The question may be in any case, as the keys are lower-cased. After a failure the map
        // has no such key, and the missing value reads as false.
        QCOMPARE(connections.isConnected(QStringLiteral("LINKEDIN")), map.value(QStringLiteral("linkedin")).toBool());
    }
};

MORVANE_TEST(SmallActionsTest)
#include "small_actions_test.moc"
