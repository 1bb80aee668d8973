// The walker's client against the loopback server: what each operation sends and what it makes of
// the reply, and which engine an instance keeps.

#include "onboarding/onboarding_rig.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "state/state_error.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

using Call = std::function<QCoro::Task<QString>(OnboardingWalkerApi)>;

// One exchange with the loopback server: the reply is set up for the method and path, the call
// runs one client operation and turns its value into text, and both the request sent and that text
// are compared with the row. The helpers below turn each kind of result into a short string,
// outcome() does the same for failures, and cases() holds the table that requests() walks by
// index.
struct Case {
    const char* name;
    const char* method;
    // The path the reply is registered under, without the query and with escapes decoded: the row
    // for module "a/b" registers ".../a/b/c/commit" while its request carries "a%2Fb". The target
    // exactly as sent is checked through the next text field.
    const char* path;
    loopback::Reply reply;
    Call call;
    const char* sent;   // "<target> <body>" of the one request; the body "-" when none
    const char* result; // what the call gave, or the failure
};

// Keeps "no hint" apart from a hint that lacks a website: the first gives "nothing", the second
// "hint -".
QString shown(const std::optional<IdentityHint>& hint)
{
    return hint ? QStringLiteral("hint ") + hint->website.value_or(QStringLiteral("-")) : QStringLiteral("nothing");
}

QString shown(const SubstepGenerateAsyncResult& result)
{
    if (std::holds_alternative<SubstepGenerateGenerating>(result)) return QStringLiteral("Generating");
    if (const auto* failed = std::get_if<SubstepGenerateFailed>(&result))
        return QStringLiteral("Failed: ") + failed->message;
    // Reached once generating and failed are ruled out. std::get throws for any other alternative,
    // so a new kind of result needs a branch of its own above.
    return QStringLiteral("Ready %1").arg(std::get<SubstepGenerateReady>(result).result.candidates.size());
}

// Each connector as "connector/state/label", space-joined.
QString ingestionRows(const QList<IngestionConnectorStatus>& rows)
{
    QStringList out;
    // Empty fields still leave their slashes, so defaults can be seen: a row with no connector or
    // label and the state "not_started" reads "/not_started/".
    for (const IngestionConnectorStatus& row : rows) out << row.connector + '/' + row.state + '/' + row.label;
    return out.join(' ');
}

// What a call gave, as text; the coroutines take their task and a captureless function by value.
template<typename T>
QCoro::Task<QString> finished(QCoro::Task<T> task)
{
    // The value is dropped, but a failure still passes through the await to outcome(), so "done"
    // means that the operation ended without throwing.
    co_await std::move(task);
    co_return QString::fromLatin1("done");
}

// Both parameters are copies held in the coroutine's frame. A reference to the caller's temporary
// lambda would dangle once the coroutine had suspended and the caller returned.
template<typename T, typename F>
QCoro::Task<QString> mapped(QCoro::Task<T> task, F shownAs)
{
    const T value = co_await std::move(task);
    co_return shownAs(value);
}

const std::vector<Case>& cases()
{
    using loopback::Reply;
    // Built once, on first use, and unchanged afterwards, so an index or a reference taken from it
    // stays valid for the whole run.
    static const std::vector<Case> all{
        {"connect", "POST", "/onboarding/substep/connect/connect/commit", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.commitConnect({QStringLiteral("gmail")})); },
         R"(/onboarding/substep/connect/connect/commit {"editedOutputs":{"selectedProviders":["gmail"]}})", "done"},
        {"connect skipped", "POST", "/onboarding/substep/connect/connect/commit", Reply::json(200, "[]"),
         [](OnboardingWalkerApi api) { return finished(api.commitConnect({}, true)); },
         R"(/onboarding/substep/connect/connect/commit {"editedOutputs":{"selectedProviders":[],"skipped":true}})",
         "done"},
        {"conditional connect", "POST", "/onboarding/substep/conditional-connect/pick/commit", Reply::empty(204),
         [](OnboardingWalkerApi api) { return finished(api.commitConditionalConnect({QStringLiteral("x")}, false)); },
         R"(/onboarding/substep/conditional-connect/pick/commit {"editedOutputs":{"selectedProviders":["x"],"skipped":false}})",
         "done"},
        {"achievement skip", "POST", "/onboarding/substep/achievement-proposal/pick/commit", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.commitAchievementSkip()); },
         R"(/onboarding/substep/achievement-proposal/pick/commit {"editedOutputs":{"picks":[],"skipped":true}})",
         "done"},
        {"commit without status", "POST", "/onboarding/substep/m/s/commit", Reply::json(200, R"({"ok":1})"),
         [](OnboardingWalkerApi api) {
             // A reply object comes back as it is, even without the fields a commit might carry;
             // the body has no "status" key because none was passed.
             return mapped(api.commitSubstep(J(R"({"text":"hi"})"), QStringLiteral("m"), QStringLiteral("s")),
                           [](const Json& v) { return dumped(v); });
         },
         R"(/onboarding/substep/m/s/commit {"editedOutputs":{"text":"hi"}})", R"({"ok":1})"},
        {"commit skipped, reply no object", "POST", "/onboarding/substep/m/s/commit", Reply::json(200, "[1]"),
         [](OnboardingWalkerApi api) {
             // The status is the fifth argument, so the optional one before it is passed as empty
             // and leaves no trace in the body. A reply that is an array counts as an empty object
             // here, not as an error.
             return mapped(api.commitSubstep(J("{}"), QStringLiteral("m"), QStringLiteral("s"), std::nullopt,
                                             QStringLiteral("SKIPPED")),
                           [](const Json& v) { return dumped(v); });
         },
         R"(/onboarding/substep/m/s/commit {"editedOutputs":{},"status":"SKIPPED"})", "{}"},
        {"module id with a slash", "POST", "/onboarding/substep/a/b/c/commit", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) {
             // The slash inside the module id must be escaped, otherwise "a/b" would become two
             // path segments and address another substep.
             return finished(api.commitSubstep(J("{}"), QStringLiteral("a/b"), QStringLiteral("c")));
         },
         R"(/onboarding/substep/a%2Fb/c/commit {"editedOutputs":{}})", "done"},
        {"commit failing", "POST", "/onboarding/substep/m/s/commit", Reply::json(500, "{}"),
         [](OnboardingWalkerApi api) {
             // A failed commit reaches the caller as an exception, unlike the scrape trigger and
             // the ingestion status further down, which swallow theirs.
             return finished(api.commitSubstep(J("{}"), QStringLiteral("m"), QStringLiteral("s")));
         },
         R"(/onboarding/substep/m/s/commit {"editedOutputs":{}})", "HttpFailure 500"},
        {"async generating", "POST", "/onboarding/substep/research/bio/generate", Reply::empty(202),
         [](OnboardingWalkerApi api) {
             // A 202 has no body to parse, so the status code alone has to give "Generating".
             return mapped(api.generateSubstepAsync(QStringLiteral("bio")), [](const auto& v) { return shown(v); });
         },
         R"(/onboarding/substep/research/bio/generate {"async":true})", "Generating"},
        {"async forced, failed", "POST", "/onboarding/substep/research/bio/generate",
         Reply::json(200, R"({"status":"failed"})"),
         [](OnboardingWalkerApi api) {
             // "force" is added to the body only when asked for; the row above sends "async"
             // alone. The reply has no message, so the client's default text must appear.
             return mapped(api.generateSubstepAsync(QStringLiteral("bio"), true),
                           [](const auto& v) { return shown(v); });
         },
         R"(/onboarding/substep/research/bio/generate {"async":true,"force":true})", "Failed: Generation failed."},
        {"async failed message of wrong kind", "POST", "/onboarding/substep/research/bio/generate",
         Reply::json(200, R"({"status":"failed","message":3})"),
         [](OnboardingWalkerApi api) {
             // The default message stands in for a missing one, not for one of the wrong kind: the
             // number 3 has to surface as a type error.
             return mapped(api.generateSubstepAsync(QStringLiteral("bio")), [](const auto& v) { return shown(v); });
         },
         R"(/onboarding/substep/research/bio/generate {"async":true})", "TypeError"},
        {"async list", "POST", "/onboarding/substep/research/bio/generate", Reply::json(200, "[]"),
         [](OnboardingWalkerApi api) {
             // A reply of the wrong overall shape gives a state error that quotes the reply, so
             // the expected text ends in "[]".
             return mapped(api.generateSubstepAsync(QStringLiteral("bio")), [](const auto& v) { return shown(v); });
         },
         R"(/onboarding/substep/research/bio/generate {"async":true})",
         "StateError: Unexpected POST /onboarding/substep/.../generate shape: []"},
        {"async ready", "POST", "/onboarding/substep/research/bio/generate",
         Reply::json(200, R"({"candidates":[{"id":"a"}]})"),
         [](OnboardingWalkerApi api) {
             // No "status" in this reply: the candidates alone make it ready, and the number shown
             // is how many there are.
             return mapped(api.generateSubstepAsync(QStringLiteral("bio")), [](const auto& v) { return shown(v); });
         },
         R"(/onboarding/substep/research/bio/generate {"async":true})", "Ready 1"},
        {"generate", "POST", "/onboarding/substep/m/s/generate",
         Reply::json(200, R"({"candidates":[{"id":"a"},{"id":"b"}]})"),
         [](OnboardingWalkerApi api) {
             // The plain variant sends an empty object, without the "async" key, and returns the
             // result directly rather than one of several outcomes.
             return mapped(api.generateSubstep(QStringLiteral("m"), QStringLiteral("s")),
                           [](const SubstepGenerateResult& r) { return QString::number(r.candidates.size()); });
         },
         R"(/onboarding/substep/m/s/generate {})", "2"},
        {"back 204", "POST", "/onboarding/walker/back", Reply::empty(204),
         [](OnboardingWalkerApi api) {
             // The three rows for going back cover an empty 204, a 200 with a body and an empty
             // 200. Only the one with a body gives true, so success of the request is not enough
             // by itself.
             return mapped(api.goBack(), [](bool v) { return QString::fromLatin1(v ? "true" : "false"); });
         },
         "/onboarding/walker/back -", "false"},
        {"back with a body", "POST", "/onboarding/walker/back", Reply::json(200, R"({"ok":true})"),
         [](OnboardingWalkerApi api) {
             return mapped(api.goBack(), [](bool v) { return QString::fromLatin1(v ? "true" : "false"); });
         },
         "/onboarding/walker/back -", "true"},
        {"back 200 without a body", "POST", "/onboarding/walker/back", Reply::empty(200),
         [](OnboardingWalkerApi api) {
             return mapped(api.goBack(), [](bool v) { return QString::fromLatin1(v ? "true" : "false"); });
         },
         "/onboarding/walker/back -", "false"},
        {"identity 404", "GET", "/onboarding/identity-hint", Reply::json(404, "{}"),
         [](OnboardingWalkerApi api) { return mapped(api.getIdentityHint(), [](const auto& v) { return shown(v); }); },
         "/onboarding/identity-hint -", "nothing"},
        {"identity empty", "GET", "/onboarding/identity-hint", Reply::json(200, R"({"data":{}})"),
         [](OnboardingWalkerApi api) { return mapped(api.getIdentityHint(), [](const auto& v) { return shown(v); }); },
         "/onboarding/identity-hint -", "nothing"},
        {"identity website", "GET", "/onboarding/identity-hint",
         Reply::json(200, R"({"data":{"website":"w.example"}})"),
         [](OnboardingWalkerApi api) { return mapped(api.getIdentityHint(), [](const auto& v) { return shown(v); }); },
         "/onboarding/identity-hint -", "hint w.example"},
        {"assisted, empty vendors", "POST", "/onboarding/assisted-connect", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.requestAssistedConnect(QStringLiteral("crm"), QString())); },
         R"(/onboarding/assisted-connect {"category":"crm"})", "done"},
        {"assisted with vendors", "POST", "/onboarding/assisted-connect", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) {
             // With a vendor text the key is sent; the row above passes an empty string and must
             // leave the key out instead of sending "".
             return finished(api.requestAssistedConnect(QStringLiteral("crm"), QStringLiteral("Acme")));
         },
         R"(/onboarding/assisted-connect {"category":"crm","vendorNames":"Acme"})", "done"},
        {"intro without data", "PUT", "/onboarding/step/introduction", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.markIntroComplete()); },
         R"(/onboarding/step/introduction {"introductionStatus":"COMPLETED"})", "done"},
        {"intro with data", "PUT", "/onboarding/step/introduction", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.markIntroComplete(J(R"({"a":1})"))); },
         R"(/onboarding/step/introduction {"introduction":{"data":{"a":1}},"introductionStatus":"COMPLETED"})", "done"},
        {"connections", "GET", "/onboarding/persona-connections",
         Reply::json(200, R"({"connections":[1,{"provider":"x"}]})"),
         [](OnboardingWalkerApi api) {
             return mapped(api.listPersonaConnections(QStringLiteral("FOUNDER")),
                           [](const QList<PersonaConnectionEntry>& entries) {
                               // value(0) gives a default entry when the list is empty, so a wrong
                               // count shows up as a text mismatch and not as a crash. The stray 1
                               // in the reply is skipped, which leaves one entry: "1 x".
                               return QString::number(entries.size()) + QLatin1Char(' ') + entries.value(0).provider;
                           });
         },
         "/onboarding/persona-connections?professionType=FOUNDER -", "1 x"},
        {"connections of wrong shape", "GET", "/onboarding/persona-connections",
         Reply::json(200, R"({"connections":{}})"),
         [](OnboardingWalkerApi api) {
             // Entries of the wrong kind are skipped, but "connections" itself being an object
             // instead of a list is an error, not an empty result.
             return mapped(api.listPersonaConnections(QStringLiteral("OTHER")),
                           [](const auto& v) { return QString::number(v.size()); });
         },
         "/onboarding/persona-connections?professionType=OTHER -", "TypeError"},
        {"research substeps not an object", "GET", "/onboarding/config/substeps/research", Reply::json(200, "[]"),
         [](OnboardingWalkerApi api) {
             // The error text names the path without its query, although the request was sent with
             // the profession type.
             return mapped(api.listResearchSubsteps(QStringLiteral("OTHER")),
                           [](const auto& v) { return QString::number(v.size()); });
         },
         "/onboarding/config/substeps/research?professionType=OTHER -",
         "StateError: Unexpected GET /onboarding/config/substeps/research shape: []"},
        {"state of wrong shape", "GET", "/onboarding/state", Reply::json(200, R"("x")"),
         [](OnboardingWalkerApi api) { return finished(api.getState()); }, "/onboarding/state -",
         R"(StateError: Unexpected GET /onboarding/state shape: "x")"},
        {"complete", "POST", "/onboarding/complete",
         Reply::json(200, R"({"modulesActivated":["a"],"subjectsCount":4})"),
         [](OnboardingWalkerApi api) {
             // The text shows the count alone; the activated modules are in the reply but are not
             // checked.
             return mapped(api.complete(), [](const WalkerCompletion& c) { return QString::number(c.subjectsCount); });
         },
         "/onboarding/complete -", "4"},
        {"ingestion failing", "GET", "/onboarding/ingestion-status", Reply::json(500, "{}"),
         [](OnboardingWalkerApi api) { return mapped(api.getIngestionStatus(), ingestionRows); },
         "/onboarding/ingestion-status -", ""},
        {"ingestion", "GET", "/onboarding/ingestion-status",
         Reply::json(200, R"({"connectors":[{"connector":"x","state":"learning","label":"Posts","count":3},2,{"p":1}]})"),
         [](OnboardingWalkerApi api) { return mapped(api.getIngestionStatus(), ingestionRows); },
         "/onboarding/ingestion-status -", "x/learning/Posts /not_started/"},
        {"scrape failing", "POST", "/onboarding/scrape/trigger", Reply::json(503, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.triggerScrape()); }, "/onboarding/scrape/trigger -", "done"},
        {"identity context failing", "PATCH", "/onboarding/research-context/identity", Reply::json(500, "{}"),
         [](OnboardingWalkerApi api) {
             // This operation reports a failed request as false, so a 500 must end in "refused"
             // and not in "HttpFailure 500".
             return mapped(api.patchResearchContextIdentity(QStringLiteral("I run a bakery")),
                           [](bool saved) { return saved ? QStringLiteral("saved") : QStringLiteral("refused"); });
         },
         R"(/onboarding/research-context/identity {"context":"I run a bakery"})", "refused"},
        {"identity context", "PATCH", "/onboarding/research-context/identity", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) {
             return mapped(api.patchResearchContextIdentity(QStringLiteral("I run a bakery")),
                           [](bool saved) { return saved ? QStringLiteral("saved") : QStringLiteral("refused"); });
         },
         R"(/onboarding/research-context/identity {"context":"I run a bakery"})", "saved"},
        {"linkedin companies", "GET", "/onboarding/linkedin/companies",
         Reply::json(200, R"({"options":[{"slug":"a"}]})"),
         [](OnboardingWalkerApi api) {
             // The options sit at the top level of this reply, not under "data" as in the identity
             // hint's.
             return mapped(api.getLinkedInCompanies(),
                           [](const LinkedInCompanyAnchor& a) { return QString::number(a.options.size()); });
         },
         "/onboarding/linkedin/companies -", "1"},
        {"linkedin select", "POST", "/onboarding/linkedin/select-company", Reply::json(200, "{}"),
         [](OnboardingWalkerApi api) { return finished(api.selectLinkedInCompany(QStringLiteral("acme"))); },
         R"(/onboarding/linkedin/select-company {"slug":"acme"})", "done"},
    };
    return all;
}

// Runs one call and turns what it gives or throws into the text a row expects. The function and
// the client are taken by value, so the coroutine's frame keeps them alive while the request is
// under way.
QCoro::Task<QString> outcome(Call call, OnboardingWalkerApi api)
{
    try {
        // The await has to happen inside the try block: a failure is thrown when the task is
        // awaited, and only here do the handlers see it.
        co_return co_await call(api);
    } catch (const StateError& e) {
        co_return QStringLiteral("StateError: ") + QString::fromUtf8(e.what());
    } catch (const json::TypeError&) {
        co_return QStringLiteral("TypeError");
    } catch (const HttpFailure& e) {
        // A failure without a status code reads "HttpFailure 0", so it cannot be mistaken for a
        // reply from the server.
        co_return QStringLiteral("HttpFailure ") + QString::number(e.statusCode().value_or(0));
    }
}

} // namespace

// Runs the table of exchanges, one fresh environment per row, and separately checks which engine a
// client instance goes on using.
class WalkerApiTest : public QObject {
    Q_OBJECT
private slots:
    void requests_data()
    {
        // The rows carry an index, not the case itself, because Qt Test columns need a type known
        // to the meta-type system and an int already is one.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(cases().size()); ++i) QTest::newRow(cases()[size_t(i)].name) << i;
    }

    void requests()
    {
        QFETCH(int, index);
        const Case& c = cases()[size_t(index)];
        // A new environment for each row starts with no recorded requests, which lets the count
        // and the first request below belong to this call alone.
        TestEnv env;
        env.services().http().init();
        // The reply is registered before the call starts, as the request may go out as soon as the
        // coroutine runs.
        env.server().route(QString::fromLatin1(c.method), QString::fromLatin1(c.path), c.reply);
        const QString got = await(outcome(c.call, OnboardingWalkerApi(env.services())));
        QCOMPARE(got, QString::fromUtf8(c.result));
        // Exactly one request, for the failing rows too, so a silent retry would be caught. It
        // also makes sure there is a first request to take on the next line.
        QCOMPARE(env.server().requests().size(), 1);
        const loopback::Request& sent = env.server().requests().constFirst();
        QCOMPARE(sent.method, QString::fromLatin1(c.method));
        // The body is parsed and written out again, so the comparison is about the JSON it holds
        // and not its spacing; an empty body becomes "-", which keeps it distinct from "{}".
        const QString body = sent.body.isEmpty() ? QStringLiteral("-") : dumped(requestJson(sent));
        QCOMPARE(sent.target + QLatin1Char(' ') + body, QString::fromUtf8(c.sent));
    }

    // An instance keeps the engine it took when it was made: the simulated backend's while one
    // was installed, the shared one's otherwise, whatever the slot holds later.
    void keepsItsEngine()
    {
        TestEnv env;
        env.services().http().init();
        loopback::Server simulated;
        QVERIFY(simulated.listen());
        // Both servers answer the same request alike, so the result says nothing about the engine
        // used; the request counts do.
        const auto route = [](loopback::Server& s) {
            s.route(QStringLiteral("GET"), QStringLiteral("/onboarding/state"), loopback::Reply::json(200, "{}"));
        };
        route(env.server());
        route(simulated);
        // Taken by reference, so that setting or clearing the engine below changes the slot the
        // clients made from these services look at.
        auto& slot = env.services().made<SimulatedOnboardingDio>();

        // Made while the slot is empty and first used after it is filled: if the engine were
        // looked up at each call, this request would go to the simulated server.
        const OnboardingWalkerApi shared(env.services());
        slot.active = engineOver(simulated);
        const OnboardingWalkerApi overSimulated(env.services());
        await(shared.getState());
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/onboarding/state")), 1);
        QCOMPARE(simulated.count(QStringLiteral("GET"), QStringLiteral("/onboarding/state")), 0);

        // The reverse case: the slot has let go of the engine, and the instance made earlier must
        // still reach the simulated server through its own hold on it.
        slot.active.reset();
        await(overSimulated.getState());
        QCOMPARE(simulated.count(QStringLiteral("GET"), QStringLiteral("/onboarding/state")), 1);
        // The counts add up over the test, so still 1 here means that the second call did not
        // touch the shared server.
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/onboarding/state")), 1);

        // A given engine wins over the slot.
        slot.active = engineOver(env.server());
        // The slot now points at the shared server and the argument at the simulated one, so the
        // two disagree. The simulated count going from 1 to 2 shows that the argument decided.
        const OnboardingWalkerApi given(env.services(), engineOver(simulated));
        await(given.getState());
        QCOMPARE(simulated.count(QStringLiteral("GET"), QStringLiteral("/onboarding/state")), 2);
    }
};

MORVANE_TEST(WalkerApiTest)

#include "walker_api_tests.moc"
