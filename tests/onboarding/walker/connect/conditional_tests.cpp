// The conditional connect page's controller against the loopback server: the gaps of the current
// substep, covered groups and assisted gaps, the confirmed assisted request, the commits (both
// keys always sent) and the walk with nothing to connect.

#include "onboarding/onboarding_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/onboarding/walker/onboarding_conditional_connect_controller.h"

#include <QSignalSpy>
#include <QTest>

using Gaps = OnboardingConditionalConnectController;

namespace {

// Runs the page's controller without a window: each test gives the server a list of gaps and a
// list of connections, opens the controller and reads back its view, tiles, toasts, location and
// commits. GapsRig registers replies for the usual case first; a test that needs another answer
// registers the same route again before the step that asks for it. Most actions return before
// their reply arrives, so a state compared straight after a call is what the call sets itself,
// while the QTRY checks wait for the server's answer.
const char* const kCommit = "/onboarding/substep/conditional-connect/pick/commit";

// The gaps are spliced in as raw JSON text, so they must be a valid value by themselves, such as
// "[]".
QByteArray stateWith(const QByteArray& gaps)
{
    return R"({"currentSubstep":{"moduleId":"conditional-connect","substepId":"pick","kind":"meta","config":{"gaps":)" + gaps
           + R"(}},"progress":{"completed":5,"total":9}})";
}

struct GapsRig : PagesRig {
    std::unique_ptr<Gaps> page;
    explicit GapsRig(const QByteArray& gaps, const char* connections = "[]")
        : PagesRig("/onboarding/conditional-connect")
    {
        server().route("GET", "/onboarding/state", loopback::Reply::json(200, stateWith(gaps)));
        // The list is wrapped in a "data" object here, while connectCoversTheGroup() answers with
        // a bare list; the controller reads both.
        server().route("GET", "/oauth/connections", loopback::Reply::json(200, QByteArray(R"({"data":)") + connections + "}"));
        serve("POST", "/oauth/initiate-connection", 200, R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        serve("POST", kCommit, 200, "{}");
        serve("POST", "/onboarding/assisted-connect", 200, R"({"ok":true})");
        // The window's toast layer: without one the queue drops what it is shown.
        env.services().toasts().attachLayer();
    }
    Gaps& open()
    {
        page = std::make_unique<Gaps>(env.services());
        page->start();
        // With nothing to connect the view stays on the skeleton while the empty commit goes out,
        // so a commit request also ends the wait. Without that second condition such a page would
        // use up the full ten seconds.
        if (!QTest::qWaitFor([this] { return page->view() != Gaps::View::Skeleton || count("POST", kCommit) > 0; }, 10000))
            qWarning("the page stayed loading");
        return *page;
    }
    // Each tile's status, as its enumerator's name.
    QStringList statuses() const
    {
        QStringList out;
        // Names make a failed comparison readable, and they keep the expected lists independent of
        // the enumerators' numeric order.
        const QMetaEnum names = QMetaEnum::fromType<Gaps::Status>();
        for (const QVariant& tile : page->tiles())
            out << QString::fromLatin1(names.valueToKey(int(tile.toMap().value("status").value<Gaps::Status>())));
        return out;
    }
};

} // namespace

class ConditionalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tiles, whether "Continue" is allowed (and the hint shown), and what it commits.
    void gaps_data()
    {
        QTest::addColumn<QByteArray>("gaps");
        QTest::addColumn<QByteArray>("connections");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<QString>("committed");
        // Assisted gaps do not hold the user back: nothing is connected, yet Continue is allowed
        // and commits an empty provider list.
        QTest::newRow("every gap assisted")
            << QByteArray(R"([{"mode":"assisted","category":"crm"},{"mode":"assisted","category":"erp"}])") << QByteArray("[]")
            << QStringList{"RequestSetup", "RequestSetup"} << true << R"({"selectedProviders":[],"skipped":false})";
        // One connection satisfies its whole group: with google_workspace connected, microsoft
        // turns to "Covered" and no longer blocks. The commit names the connected provider alone,
        // not the covered one.
        QTest::newRow("two calendar gaps, one connected")
            << QByteArray(R"([{"provider":"google_workspace","satisfyGroup":"calendar"},{"provider":"microsoft","satisfyGroup":"calendar"},)"
                          R"({"mode":"assisted","category":"crm"}])")
            << QByteArray(R"([{"provider":"google_workspace","connected":true}])")
            << QStringList{"Connected", "Covered", "RequestSetup"} << true
            << R"({"selectedProviders":["google_workspace"],"skipped":false})";
        // The second gap has no category, and its requested flag is enough to show it as on it.
        QTest::newRow("requested already: on it")
            << QByteArray(R"([{"mode":"assisted","category":"pos","requested":true},{"mode":"assisted","requested":true}])")
            << QByteArray("[]") << QStringList{"OnIt", "OnIt"} << true << R"({"selectedProviders":[],"skipped":false})";
        // A gap without a group can be satisfied only by its own provider, so the connected
        // youtube does nothing for reddit. The last column is empty because this row returns
        // before it is compared.
        QTest::newRow("a gap without a group, not connected")
            << QByteArray(R"([{"provider":"reddit"},{"provider":"youtube","satisfyGroup":"video"}])")
            << QByteArray(R"([{"provider":"youtube","connected":true}])") << QStringList{"Connect", "Connected"} << false << "";
        // The string "junk" is not an object and gives no tile. The two linkedin gaps stay
        // separate, and the commit repeats the provider once for each of them.
        QTest::newRow("a provider two gaps share is listed twice")
            << QByteArray(R"([{"provider":"linkedin","achievementTypes":["a"]},{"provider":"linkedin","achievementTypes":["b"]},"junk"])")
            << QByteArray(R"([{"provider":"linkedin","connected":true}])") << QStringList{"Connected", "Connected"} << true
            << R"({"selectedProviders":["linkedin","linkedin"],"skipped":false})";
    }
    void gaps()
    {
        QFETCH(QByteArray, gaps);
        QFETCH(QByteArray, connections);
        QFETCH(QStringList, statuses);
        QFETCH(bool, canContinue);
        QFETCH(QString, committed);
        GapsRig rig(gaps, connections.constData());
        auto& page = rig.open();
        QCOMPARE(page.view(), Gaps::View::List);
        QCOMPARE(rig.statuses(), statuses);
        QCOMPARE(page.canContinue(), canContinue);
        QCOMPARE(page.hintShown(), !canContinue);
        // Called in the blocked row too: the controller itself has to refuse, whatever state a
        // button is in.
        page.continueOnboarding();
        if (!canContinue) {
            // Gives a wrongly sent commit the time to reach the server before the count is
            // compared with zero.
            QVERIFY(settle());
            QCOMPARE(rig.count("POST", kCommit), 0);
            return;
        }
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.lastBody("POST", kCommit), QStringLiteral(R"({"editedOutputs":%1})").arg(committed));
    }

    // What a tile shows: its title, the first two outcomes it serves and its status line.
    void tileText()
    {
        // Five outcomes are given for the first gap to show that the list stops after two. The
        // other gaps cover a given display name, a plain provider id, an assisted gap named by its
        // category and one named by its provider.
        GapsRig rig(R"([{"provider":"google_workspace","rationale":"Your meetings.","achievementTypes":["lead-gen_form","book-demos","x","y","z"]},
            {"provider":"acme_books","displayName":"Acme Books"},{"provider":"zoho"},
            {"mode":"assisted","category":"camera_iot"},{"mode":"assisted","provider":"tally","requested":true}])");
        auto& page = rig.open();
        QStringList shown;
        for (const QVariant& tile : page.tiles()) {
            const QVariantMap map = tile.toMap();
            shown << map.value("title").toString() + QLatin1Char('|') + map.value("neededFor").toStringList().join(QLatin1Char(','))
                         + QLatin1Char('|') + map.value("statusLine").toString();
        }
        // In outcomes both "-" and "_" become spaces, so "lead-gen_form" reads "Lead gen form". A
        // category has just its first letter raised, so "camera_iot" keeps its underscore. Gaps
        // that are not assisted have an empty status line here.
        QCOMPARE(shown, (QStringList{"Google Workspace|Lead gen form,Book demos|", "Acme Books||", "Zoho||",
                                     "Camera_iot||We don't have a one-click connection for this yet. Our team can set it up with you.",
                                     "Tally||A specialist will reach out within a day or two."}));
        // An empty name has no first letter to raise and must come back empty.
        QCOMPARE(conditional_connect::humanize(QString()), QString());
    }

    // "Request setup" asks first: a dismissed or declined dialog sends nothing; a confirmed one
    // sends the category alone and turns the tile to "On it"; a failure says so and offers it again.
    void assisted_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("dismissed") << false << 200 << 0 << "RequestSetup" << QStringList{};
        QTest::newRow("confirmed") << true << 200 << 1 << "OnIt" << QStringList{};
        // A refused request puts the tile back to "RequestSetup", so the user can ask again; the
        // toast is the one sign of the failure.
        QTest::newRow("refused") << true << 500 << 1 << "RequestSetup"
                                 << QStringList{"info|Couldn't send the request. Try again.|"};
    }
    void assisted()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, status);
        QFETCH(int, sent);
        QFETCH(QString, tile);
        QFETCH(QStringList, toasts);
        // The gap also names a provider, so that the body check at the end shows it is left out of
        // the request.
        GapsRig rig(R"([{"mode":"assisted","category":"crm","provider":"salesforce"}])");
        rig.serve("POST", "/onboarding/assisted-connect", status, "{}");
        auto& page = rig.open();
        // The spy has to exist before the question is asked: the signal comes during the call, and
        // its count is compared without waiting.
        QSignalSpy asked(&page, &Gaps::assistedConfirmRequested);
        page.askAssisted(QStringLiteral("crm"));
        QCOMPARE(asked.size(), 1);
        // Time for a request to arrive, so the zero below shows that asking alone sends nothing.
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/assisted-connect"), 0);
        page.answerAssisted(confirmed);
        QTRY_COMPARE(rig.count("POST", "/onboarding/assisted-connect"), sent);
        QTRY_COMPARE(rig.statuses(), QStringList{tile});
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), toasts);
        if (sent) QCOMPARE(rig.lastBody("POST", "/onboarding/assisted-connect"), QStringLiteral(R"({"category":"crm"})"));
    }

    // Connecting a gap: the provider as it is, the list read again, the group then covered.
    void connectCoversTheGroup()
    {
        GapsRig rig(R"([{"provider":"google_workspace","satisfyGroup":"calendar"},{"provider":"microsoft","satisfyGroup":"calendar"}])");
        auto& page = rig.open();
        QVERIFY(!page.canContinue());
        // Replaced after the page has loaded and before the connection starts, so the first read
        // finds nothing connected and the next one finds microsoft. That second read is what moves
        // the tiles.
        rig.server().route("GET", "/oauth/connections", loopback::Reply::json(200, R"([{"provider":"microsoft","connected":true}])"));
        page.connectProvider(QStringLiteral("microsoft"));
        // The spinner is set within the call and on the chosen tile alone; the other member of the
        // group stays open until the list is read again.
        QCOMPARE(rig.statuses(), (QStringList{"Connect", "Spinner"}));
        QTRY_COMPARE(rig.statuses(), (QStringList{"Covered", "Connected"}));
        QVERIFY(page.canContinue());
        const auto body = nlohmann::ordered_json::parse(
            rig.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/oauth/initiate-connection")).last().body.toStdString());
        // The empty default turns a missing key into a failed comparison instead of an exception.
        QCOMPARE(QString::fromStdString(body.value("provider", "")), QStringLiteral("microsoft"));
        QVERIFY(!body.contains("product"));
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{});
    }

    // A skip reports what is connected, with skipped true; a refused commit says so and stays.
    void skip_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("saved") << 200 << "/onboarding/walker" << QStringList{};
        QTest::newRow("refused") << 500 << "/onboarding/conditional-connect"
                                 << QStringList{"info|I couldn't save that. Please try again.|"};
    }
    void skip()
    {
        QFETCH(int, status);
        QFETCH(QString, location);
        QFETCH(QStringList, toasts);
        // One gap is open and one is connected, so Continue would be blocked here; skipping works
        // all the same and still reports reddit.
        GapsRig rig(R"([{"provider":"linkedin"},{"provider":"reddit"}])", R"([{"provider":"reddit","connected":true}])");
        rig.serve("POST", kCommit, status, "{}");
        auto& page = rig.open();
        page.skip();
        QVERIFY(page.submitting());
        // The hint depends on more than the open gap: linkedin is still not connected, but the
        // hint is hidden while a commit is under way.
        QVERIFY(!page.hintShown());
        QTRY_COMPARE(rig.count("POST", kCommit), 1);
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), toasts);
        QTRY_COMPARE(rig.location(), location);
        QCOMPARE(rig.lastBody("POST", kCommit), QStringLiteral(R"({"editedOutputs":{"selectedProviders":["reddit"],"skipped":true}})"));
        // After a saved skip the page stays in its submitting state, since the user has already
        // moved on to the walker. After a refusal it is released, so that the user can press
        // again.
        QCOMPARE(page.submitting(), status == 200);
    }

    // Nothing to connect: the skeleton and the empty commit, then the walker; a refused empty
    // commit shows the error view, whose Retry loads and commits again.
    void noGaps_data()
    {
        // Three shapes of the state lead to the same path: a list with no entries, a substep
        // without a config and a state without a current substep.
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("an empty list") << stateWith("[]");
        QTest::newRow("no list") << QByteArray(R"({"currentSubstep":{"moduleId":"conditional-connect","substepId":"pick"}})");
        QTest::newRow("no substep") << QByteArray(R"({"progress":{"completed":9,"total":9}})");
    }
    void noGaps()
    {
        QFETCH(QByteArray, state);
        GapsRig rig("[]");
        // Takes the place of the state the rig registered, and must do so before open() starts the
        // load.
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, state));
        rig.serve("POST", kCommit, 500, R"({"message":"down"})");
        auto& page = rig.open();
        QTRY_COMPARE(page.view(), Gaps::View::Error);
        // Finding nothing to connect is not a skip, so the automatic commit carries skipped as
        // false.
        QCOMPARE(rig.lastBody("POST", kCommit), QStringLiteral(R"({"editedOutputs":{"selectedProviders":[],"skipped":false}})"));
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/conditional-connect"));
        rig.serve("POST", kCommit, 200, "{}");
        page.retry();
        // Retry leaves the error view at once, before any reply, and starts again from loading the
        // state.
        QCOMPARE(page.view(), Gaps::View::Skeleton);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // The refused commit and the accepted one; a third would mean that the retry committed
        // twice.
        QCOMPARE(rig.count("POST", kCommit), 2);
        // The empty list is not drawn even after success: the skeleton stays until the walker
        // takes over.
        QCOMPARE(page.view(), Gaps::View::Skeleton);
    }

    // A state that does not read is the error view.
    void failedLoad()
    {
        GapsRig rig("[]");
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(503, R"({"message":"down"})"));
        auto& page = rig.open();
        QTRY_COMPARE(page.view(), Gaps::View::Error);
        QVERIFY(!page.errorText().isEmpty());
        // A state that cannot be read must not pass for one without gaps, which would commit an
        // empty answer and move the user on.
        QCOMPARE(rig.count("POST", kCommit), 0);
    }
};

MORVANE_TEST(ConditionalTest)

#include "conditional_tests.moc"
