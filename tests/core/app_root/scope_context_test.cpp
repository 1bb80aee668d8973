/*
 * Runs ScopeContextViewModel and ScopeService against a local test server and follows a chosen
 * subject to the places it must reach: the view model, the preferences and the orchestrator. The
 * tests share the Scope fixture, which holds the environment and a fake orchestrator and is built
 * anew for each run. Preferences and routes are set before the call that reads them, then the call
 * is awaited and stored values, recorded scopes and received requests are compared.
 */
#include "support/test_main.h"
#include "support/test_env.h"

#include "net/dio_client.h"
#include "view_models/scope_context_view_model.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

// Stands in for the real orchestrator and keeps every scope it is given, in order. The view model
// gets it as a plain QObject pointer, so setScope has to be invokable through the meta-object
// system.
class FakeOrchestrator : public QObject {
    Q_OBJECT
public:
    QStringList scopes; // "<none>" for a cleared scope
    Q_INVOKABLE void setScope(const QString& id) { scopes << (id.isEmpty() ? QStringLiteral("<none>") : id); }
};

namespace {
// Three elements but two subjects: the bare 7 is not an object, and the last one has a numeric id,
// which must come out as the string 2.
const QByteArray kTwoSubjects =
    "{\"data\":[{\"id\":\"s1\",\"name\":\"North\",\"category\":\"CONSTITUENCY\"},7,{\"id\":2,\"name\":\"Farm\"}]}";

// Declare it before the view model in a test: locals are destroyed in reverse order, so the view
// model goes first, while the services, preferences and orchestrator it was given still exist.
struct Scope {
    TestEnv env;
    FakeOrchestrator orchestrator;
    bool withOrchestrator;
    Scope(bool withOrchestrator = true)
        : withOrchestrator(withOrchestrator)
    {
        env.services().http().init();
    }
    // What the scope is passed on to: the fake, unless the modules are not set up.
    ScopeContextViewModel::OrchestratorSource orchestratorSource()
    {
        // The lambda captures this, so the fixture must stay in place for as long as a view model
        // holds the source.
        return [this]() -> QObject* { return withOrchestrator ? &orchestrator : nullptr; };
    }
};
} // namespace

class ScopeContextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyFollowsLeader_data()
    {
        QTest::addColumn<QVariant>("leader");
        QTest::addColumn<QString>("key");
        // The leader id becomes the middle part of the key: L7 gives scope.L7.currentSubjectId. An
        // empty id and a missing one both fall back to the key without that part, so no key with
        // two adjacent dots arises.
        QTest::newRow("leader") << QVariant(QStringLiteral("L7")) << QStringLiteral("scope.L7.currentSubjectId");
        QTest::newRow("empty leader") << QVariant(QString()) << QStringLiteral("scope.currentSubjectId");
        QTest::newRow("no leader") << QVariant() << QStringLiteral("scope.currentSubjectId");
    }
    void keyFollowsLeader()
    {
        QFETCH(QVariant, leader);
        QFETCH(QString, key);
        Scope s;
        // An invalid QVariant leaves lastLeaderId unwritten, which keeps the missing leader apart
        // from the row that stores an empty one.
        if (leader.isValid()) s.env.preferences().setString(QStringLiteral("lastLeaderId"), leader.toString());
        ScopeContextViewModel vm(s.env.services().http(), s.env.preferences(), s.orchestratorSource());
        QSignalSpy spy(&vm, &ScopeContextViewModel::changed);
        await(vm.setCurrent(QStringLiteral("s1")));
        QCOMPARE(s.env.preferences().getString(key).value_or(QString()), QStringLiteral("s1"));
        // Read before the scope is cleared below, so it counts the first setCurrent alone: one
        // change, one signal.
        QCOMPARE(spy.count(), 1);
        await(vm.setCurrent(QString()));
        // Clearing must remove the key. An empty string left behind would pass a check on the
        // value but not this one.
        QVERIFY(!s.env.preferences().contains(key));
        QVERIFY(!vm.currentSubjectId());
        QCOMPARE(s.orchestrator.scopes, (QStringList{"s1", "<none>"}));
    }

    void restoreKeepsListedAndClearsStale_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("scopes");
        QTest::newRow("listed") << QStringLiteral("s1") << QStringLiteral("s1") << QStringList{"s1"};
        QTest::newRow("numeric id listed") << QStringLiteral("2") << QStringLiteral("2") << QStringList{"2"};
        // The id gone must not be passed on even for a moment: the orchestrator hears two clears
        // here, against a single one when nothing is stored. The lists therefore fix the number of
        // calls as well as their values.
        QTest::newRow("stale") << QStringLiteral("gone") << QString() << QStringList{"<none>", "<none>"};
        QTest::newRow("nothing stored") << QString() << QString() << QStringList{"<none>"};
    }
    void restoreKeepsListedAndClearsStale()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(QStringList, scopes);
        Scope s;
        s.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        // The last row skips this write, so it tests a key that is absent and not one holding an
        // empty string.
        if (!stored.isEmpty()) s.env.preferences().setString(QStringLiteral("scope.L1.currentSubjectId"), stored);
        s.env.server().route(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), Reply::json(200, kTwoSubjects));
        ScopeContextViewModel vm(s.env.services().http(), s.env.preferences(), s.orchestratorSource());
        await(vm.restoreFromStorage());
        QCOMPARE(vm.availableSubjects().size(), 2); // the non-object element is skipped
        // The same expectation is checked in the id, the resolved subject and the preferences. A
        // stale id therefore has to vanish from storage too, or it would return at the next
        // restore.
        QCOMPARE(vm.currentSubjectId().value_or(QString()), expected);
        QCOMPARE(vm.currentSubject() ? vm.currentSubject()->id : QString(), expected);
        QCOMPARE(s.env.preferences().getString(QStringLiteral("scope.L1.currentSubjectId")).value_or(QString()), expected);
        QCOMPARE(s.orchestrator.scopes, scopes);
        QVERIFY(!vm.isRestoring());
    }

    // A failed fetch must not be read as "the user operates nothing" and wipe the scope.
    void failedFetchKeepsScope()
    {
        Scope s;
        // No leader is stored in this test, so the scope sits under the key without a leader part.
        s.env.preferences().setString(QStringLiteral("scope.currentSubjectId"), QStringLiteral("s1"));
        s.env.server().route(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), Reply::json(500, "{}"));
        ScopeContextViewModel vm(s.env.services().http(), s.env.preferences(), s.orchestratorSource());
        await(vm.restoreFromStorage());
        QCOMPARE(vm.currentSubjectId().value_or(QString()), QStringLiteral("s1"));
        QCOMPARE(s.env.preferences().getString(QStringLiteral("scope.currentSubjectId")).value_or(QString()), QStringLiteral("s1"));
        // The stored id is still passed on once although the list could not be fetched; no clear
        // may follow it.
        QCOMPARE(s.orchestrator.scopes, QStringList{"s1"});
    }

    void withoutOrchestratorStillStores()
    {
        // The source now returns a null pointer. setCurrent has to finish and write the preference
        // all the same.
        Scope s(false);
        ScopeContextViewModel vm(s.env.services().http(), s.env.preferences(), s.orchestratorSource());
        await(vm.setCurrent(QStringLiteral("s9")));
        QCOMPARE(s.env.preferences().getString(QStringLiteral("scope.currentSubjectId")).value_or(QString()), QStringLiteral("s9"));
    }

    void changesReloadOnlyOnSuccess_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("ok") << QByteArray("{\"data\":{\"id\":\"s3\",\"name\":\"New\"}}") << QString();
        // The status is still 201 here; what fails is the shape, an array where one object is
        // expected. That alone must raise the error.
        QTest::newRow("no data object") << QByteArray("{\"data\":[]}")
                                        << QStringLiteral("ScopeService.addOperates: malformed response");
    }
    void changesReloadOnlyOnSuccess()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        Scope s;
        s.env.server().route(QStringLiteral("POST"), QStringLiteral("/user/operates-subjects"), Reply::json(201, body));
        s.env.server().route(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), Reply::json(200, kTwoSubjects));
        ScopeContextViewModel vm(s.env.services().http(), s.env.preferences(), s.orchestratorSource());
        QString thrown;
        // The exception text is kept and compared after the block, so both rows share the later
        // checks. In the good row it stays empty and matches the empty expected error.
        try {
            const Subject added = await(vm.addOperates(QStringLiteral("c1"), std::nullopt, QStringLiteral("New")));
            QCOMPARE(added.id, QStringLiteral("s3"));
        } catch (const std::exception& e) {
            thrown = QString::fromUtf8(e.what());
        }
        QCOMPARE(thrown, error);
        // The list is fetched again once after a successful add and not at all after a malformed
        // answer.
        QCOMPARE(s.env.server().count(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects")), error.isEmpty() ? 1 : 0);
        const auto sent = s.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/user/operates-subjects"));
        QCOMPARE(sent.size(), 1);
        // The second argument was std::nullopt and leaves no trace in the body, not even a null
        // member.
        QCOMPARE(sent.first().body, QByteArray("{\"canonicalId\":\"c1\",\"name\":\"New\"}"));
    }

    void renameAndRemoveEncodeTheId()
    {
        Scope s;
        // Replies by method, whatever the path, so a wrongly encoded target is still answered and
        // shows up in the comparison at the end.
        s.env.server().setFallback([](const loopback::Request& r) -> std::optional<Reply> {
            if (r.method == QLatin1String("GET")) return Reply::json(200, "{\"data\":[]}");
            return Reply::json(200, "{\"data\":{\"id\":\"a/b\",\"name\":\"R\"}}");
        });
        ScopeContextViewModel vm(s.env.services().http(), s.env.preferences(), s.orchestratorSource());
        await(vm.renameOperates(QStringLiteral("a/b"), QStringLiteral("R")));
        await(vm.removeOperates(QStringLiteral("a/b")));
        QStringList targets;
        for (const auto& r : s.env.server().requests())
            if (r.method != QLatin1String("GET")) targets << r.method + QLatin1Char(' ') + r.target;
        // The slash in a/b must be sent as %2F, or the id would split into two path segments. GET
        // requests are filtered out above, since reloads are not the subject here.
        QCOMPARE(targets, (QStringList{"PATCH /user/operates-subjects/a%2Fb", "DELETE /user/operates-subjects/a%2Fb"}));
    }

    void searchSendsOnlyGivenParameters()
    {
        Scope s;
        s.env.server().route(QStringLiteral("GET"), QStringLiteral("/catalog/constituencies"),
                             Reply::json(200, "{\"data\":[{\"id\":5,\"name\":\"A\",\"district\":\"D\"},\"x\"]}"));
        ScopeService service(s.env.services().http());
        const auto found = await(service.searchConstituencies(QStringLiteral("IN"), std::nullopt, QStringLiteral("ab")));
        // Of the two elements the string x is dropped. The other shows the conversions: numeric id
        // 5 becomes text, and the missing state becomes an empty string.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, QStringLiteral("5"));
        QCOMPARE(found.first().district.value_or(QString()), QStringLiteral("D"));
        QCOMPARE(found.first().state, QString());
        const auto request = s.env.server().requests().last();
        // The omitted second argument adds no parameter, while the limit of 50 is added by the
        // service without being asked for.
        QCOMPARE(request.query.query(), QStringLiteral("country=IN&q=ab&limit=50"));

        // Replaces the reply for the same route. A 503 must give an empty result here, not an
        // exception, unlike the malformed add above.
        s.env.server().route(QStringLiteral("GET"), QStringLiteral("/catalog/constituencies"), Reply::json(503, "{}"));
        QVERIFY(await(service.searchConstituencies(QStringLiteral("IN"))).isEmpty());
    }
};

MORVANE_TEST(ScopeContextTest)
#include "scope_context_test.moc"
