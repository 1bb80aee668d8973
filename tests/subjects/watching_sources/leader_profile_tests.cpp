// "Set your priorities": whose profile the page reads (the user's own, or the leader a team
// member works for), the sections the rights allow, the prompt and research-context editors and
// what they send, every way of leaving while an editor is open, the competitors section, the
// decisions card and the swipe, against the loopback server.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/subjects/leader_profile_controller.h"
#include "routing/router.h"
#include "services/team_context_access.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using S = LeaderProfileController;

// The primary flag is a required argument because the tests on choosing the leader turn on it. The
// names go through fromLatin1, so they have to stay plain ASCII or Latin-1.
SessionTeamMembership membership(const char* leaderId, const char* leaderName, bool primary)
{
    SessionTeamMembership m;
    m.leaderId = QString::fromLatin1(leaderId);
    m.leaderName = QString::fromLatin1(leaderName);
    m.isPrimary = primary;
    return m;
}

// Keeps the order given. It is compared with the page's list element by element, so a section in
// the wrong place fails just like a missing one.
QVariantList sectionList(std::initializer_list<S::Section> sections)
{
    QVariantList out;
    for (S::Section s : sections) out << s;
    return out;
}

// A team context with a fixed active team and remembered leader.
struct FixedTeam : TeamContextAccess {
    bool active = true;
    // Left unset, it means that no leader is remembered, which is a different case from an empty
    // id.
    std::optional<QString> leader;
    bool hasCurrentTeam() const override { return active; }
    QString currentLeaderName() const override { return QStringLiteral("Ola"); }
    bool hasPermission(const QString&) const override { return true; }
    std::optional<QString> lastLeaderId() const override { return leader; }
    // Finishes at once and stores nothing, so the team stays as the test set it.
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

} // namespace

class LeaderProfileTests : public QObject {
    Q_OBJECT

    std::unique_ptr<SubjectsRig> m_rig;
    // Becomes null when the page is destroyed, which lets a test prove that the page survived a
    // navigation.
    QPointer<LeaderProfileController> m_page;
    // The navigations in the order they were asked for, as "push /x" or "go /x", so a test can
    // tell a page put on top from a move elsewhere.
    QStringList m_went;

    loopback::Server& server() { return m_rig->server(); }

    // The page as its route makes it; the page's view starts it.
    LeaderProfileController& open(std::optional<SessionContext> session = std::nullopt, bool teamMember = false,
                                  QStringList granted = {}, QString actingFor = {}, bool recordNavigation = true)
    {
        m_page = m_rig->open<LeaderProfileController>(QStringLiteral("/unified-home/profile"));
        Q_ASSERT(m_page);
        // The rights and the session are supplied as functions with fixed answers. They capture
        // copies, so they stay valid after open() has returned and the page calls them later.
        LeaderProfileController::Access access;
        access.teamMember = [teamMember] { return teamMember; };
        access.hasPermission = [granted](const QString& key) { return granted.contains(key); };
        access.actingFor = [actingFor] { return actingFor; };
        // No session context, the default, makes the page read the user's own "/user/profile", as
        // a workspace of one's own does.
        access.sessionContext = [session]() -> QCoro::Task<std::optional<SessionContext>> { co_return session; };
        access.homeRoute = [] { return QStringLiteral("/unified-home"); };
        m_page->setAccess(access);
        // With the recorder in place a navigation ends up in m_went and the router does not move.
        // Tests that watch the router's address have to pass false.
        if (recordNavigation)
            m_page->setNavigation([this](const QString& to, bool push) { m_went << (push ? "push " : "go ") + to; });
        // Comes last: the load it begins asks the access functions whose profile to read, so they
        // have to be set by then.
        m_page->start();
        return *m_page;
    }
    // The profile and the decisions finish separately, so both flags are awaited. Tests that need
    // no loaded data still call this, so that their requests are over before cleanup() takes the
    // rig away.
    void waitLoaded()
    {
        QTRY_VERIFY(!m_page->loading());
        QTRY_VERIFY(!m_page->decisionsLoading());
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each test function and each data row, so every row gets a
        // server, a router and request counts of its own.
        m_rig = std::make_unique<SubjectsRig>();
        startSignedInClient(m_rig->env());
        m_rig->core().toasts().attachLayer();
        // The test object lives through the whole run, unlike the rig, so navigations recorded by
        // an earlier test have to be dropped by hand.
        m_went.clear();
        // These are the default replies. A test that needs another one routes the same method and
        // path again, mostly before open(), since the page sends its requests on start.
        server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"),
                       loopback::Reply::json(200, R"({"name":"Mira Sol","introduction":"Runs two salons.","researchContext":"Known for colour."})"));
        // "other" is not one of the page's prompts and is there to be ignored; four of the six
        // prompts the page knows are absent.
        server().route(QStringLiteral("GET"), QStringLiteral("/user/prompts"),
                       loopback::Reply::json(200, R"({"relevancePrompt":"Salon news only","tweetCreationPrompt":"Short","other":"x"})"));
        server().route(QStringLiteral("PUT"), QStringLiteral("/user/prompts"), loopback::Reply::json(200, R"({"status":"success"})"));
        // Three decisions are served although the card shows two, and the first two differ in
        // status and priority so that their labels can be told apart.
        server().route(QStringLiteral("GET"), QStringLiteral("/decisions"),
                       loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                         {"id":"d1","condition":"A review mentions a stylist","action":"Thank them","description":"Thank reviewers","status":"ACTIVE","priority":"CRITICAL"},
                         {"id":"d2","condition":"c2","action":"a2","description":"Second","status":"PAUSED","priority":"LOW"},
                         {"id":"d3","condition":"c3","action":"a3","description":"Third"}],
                         "pagination":{"page":1,"limit":3,"total":3,"totalPages":1}}})"));
    }
    void cleanup() { m_rig.reset(); }

    void sections_data()
    {
        QTest::addColumn<bool>("teamMember");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QString>("actingFor");
        QTest::addColumn<QVariantList>("sections");
        // The full page in its order from top to bottom; the rows for team members are this list
        // with sections taken out, plus the banner where it applies.
        const QVariantList all = sectionList({S::LeaderCard, S::ResearchCard, S::TrackGrid, S::ContentGrid, S::MattersDivider,
                                              S::DecisionsCard, S::Competitors, S::ArchivedDivider, S::RelevanceCard, S::Footer});
        QTest::newRow("own workspace") << false << QStringList{} << QString() << all;
        // A leader is never shown the banner, whatever the team context says.
        QTest::newRow("leader with a stale team") << false << QStringList{} << QStringLiteral("Ola") << all;
        // Without grants the research card, both grids, the decisions card and the relevance card
        // go. The "archived" divider goes with the relevance card it introduces, while the
        // competitors stay under theirs.
        QTest::newRow("member granted nothing")
            << true << QStringList{} << QStringLiteral("Ola")
            << sectionList({S::ActingForBanner, S::LeaderCard, S::MattersDivider, S::Competitors, S::Footer});
        // The two grants bring back the research card, the relevance card and its divider, but
        // neither the grids nor the decisions. There is no banner, because the name of the leader
        // acted for is empty.
        QTest::newRow("member of the own team")
            << true << QStringList{"research_view", "prompts_view"} << QString()
            << sectionList({S::LeaderCard, S::ResearchCard, S::MattersDivider, S::Competitors, S::ArchivedDivider,
                            S::RelevanceCard, S::Footer});
    }
    void sections()
    {
        QFETCH(bool, teamMember);
        QFETCH(QStringList, granted);
        QFETCH(QString, actingFor);
        QFETCH(QVariantList, sections);
        LeaderProfileController& page = open(std::nullopt, teamMember, granted, actingFor);
        // Compared before the load has ended: the list follows from the rights alone and does not
        // wait for a reply.
        QCOMPARE(page.sections(), sections);
        waitLoaded();
    }

    void actingForLeaderName_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("leader"); // "-": none remembered
        QTest::addColumn<QString>("user");   // "-": nobody signed in
        QTest::addColumn<QString>("name");
        // The name appears when a team is active, a leader is remembered, somebody is signed in
        // and the two ids differ. The other rows each break one of these conditions and expect an
        // empty name.
        QTest::newRow("another leader") << true << "l1" << "u1" << "Ola";
        QTest::newRow("the user's own team") << true << "u1" << "u1" << "";
        QTest::newRow("no active team") << false << "l1" << "u1" << "";
        QTest::newRow("no leader remembered") << true << "-" << "u1" << "";
        QTest::newRow("nobody signed in") << true << "l1" << "-" << "";
    }
    void actingForLeaderName()
    {
        QFETCH(bool, active);
        QFETCH(QString, leader);
        QFETCH(QString, user);
        QFETCH(QString, name);
        FixedTeam team;
        team.active = active;
        // The "-" of the table is turned into a missing value here, since a QString column cannot
        // hold an optional.
        if (leader != QLatin1String("-")) team.leader = leader;
        const std::optional<QString> userId = user == QLatin1String("-") ? std::nullopt : std::optional<QString>(user);
        QCOMPARE(TeamContextAccess::actingForLeaderName(&team, userId), name);
        // Without a team context there is nobody to act for, whoever is signed in.
        QCOMPARE(TeamContextAccess::actingForLeaderName(nullptr, userId), QString());
    }

    void ownWorkspaceReadsTheProfile()
    {
        SessionContext own;
        own.hasOwnWorkspace = true;
        // The user is also a member of somebody's team, and a primary one at that. The workspace
        // of one's own still wins, so the leader's context must not be requested.
        own.teamMemberships = QList<SessionTeamMembership>{membership("l1", "Ola", true)};
        LeaderProfileController& page = open(own);
        // True straight after start(), before a reply can have arrived, so the view has a loading
        // state to show from the beginning.
        QVERIFY(page.loading());
        waitLoaded();
        QCOMPARE(page.name(), QStringLiteral("Mira Sol"));
        QCOMPARE(page.initial(), QStringLiteral("M"));
        QCOMPARE(page.introduction(), QStringLiteral("Runs two salons."));
        QCOMPARE(page.researchText(), QStringLiteral("Known for colour."));
        // The map holds the page's six prompts whatever the server sends. Of the three keys in the
        // reply two are taken over, the four prompts without a reply read as empty, and "other" is
        // left out.
        QCOMPARE(page.prompts().keys().size(), 6);
        QCOMPARE(page.prompts().value("relevancePrompt"), QStringLiteral("Salon news only"));
        QCOMPARE(page.prompts().value("memeCreationPrompt"), QString());
        QVERIFY(!page.prompts().contains("other"));
        QVERIFY(server().requestsTo("GET", "/user/context-for-llm").isEmpty());
        const auto decisions = server().requestsTo("GET", "/decisions");
        // The card asks once for a first page of three, one more than it shows.
        QCOMPARE(decisions.size(), 1);
        QCOMPARE(decisions.first().queryValue("page"), QStringLiteral("1"));
        QCOMPARE(decisions.first().queryValue("limit"), QStringLiteral("3"));
    }

    void delegatedReadsTheLeadersContext_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("research");
        // Both objects carry a name and a research text, so this row settles the precedence: the
        // user's values win over the profile's.
        QTest::newRow("user over profile")
            << QByteArray(R"({"data":{"user":{"name":"Lead One","researchContext":"From user"},"profile":{"name":"Old","researchContext":"From profile","introduction":"Intro"}}})")
            << "Lead One" << "From user";
        // This reply has no "data" wrapper, so it also shows that the bare form is read. The user
        // object is there but has no name, and the profile fills in for that one field.
        QTest::newRow("profile name when the user has none")
            << QByteArray(R"({"user":{"email":"l@x"},"profile":{"name":"Profile Name"}})") << "Profile Name" << "";
        // Nothing names the leader: the chosen membership does.
        QTest::newRow("membership name") << QByteArray(R"({"data":{}})") << "Second Leader" << "";
    }
    void delegatedReadsTheLeadersContext()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, name);
        QFETCH(QString, research);
        server().route("GET", "/user/context-for-llm", loopback::Reply::json(200, reply));
        SessionContext member;
        member.hasOwnWorkspace = false;
        // No primary membership: the first one is the leader.
        member.teamMemberships = QList<SessionTeamMembership>{membership("l2", "Second Leader", false), membership("l3", "Third", false)};
        // Granted "research_view", as the row compares the research text of the leader too.
        LeaderProfileController& page = open(member, true, {"research_view"});
        waitLoaded();
        // Neither membership is primary, so l2 is taken for being first in the list. The id is
        // checked by itself, because in the first two rows the name comes from the reply.
        QCOMPARE(page.delegatedLeader()->leaderId, QStringLiteral("l2"));
        QCOMPARE(page.name(), name);
        QCOMPARE(page.researchContext(), research);
        // A member without a workspace reads the leader's context in place of the own profile, not
        // in addition to it.
        QVERIFY(server().requestsTo("GET", "/user/profile").isEmpty());
        QCOMPARE(server().requestsTo("GET", "/user/context-for-llm").size(), 1);
    }

    void primaryMembershipIsTheLeader()
    {
        // The reply names nobody, so the name shown has to come from the membership and thereby
        // reveals which one was chosen.
        server().route("GET", "/user/context-for-llm", loopback::Reply::json(200, R"({"data":{}})"));
        SessionContext member;
        // The primary membership stands second on purpose: taking the first in the list would show
        // "Second".
        member.teamMemberships = QList<SessionTeamMembership>{membership("l2", "Second", false), membership("l3", "Third", true)};
        LeaderProfileController& page = open(member, true);
        waitLoaded();
        QCOMPARE(page.name(), QStringLiteral("Third"));
    }

    void failuresLeaveAnEmptyProfile()
    {
        // All three requests fail in one go, and loading still has to end for each of them, or
        // waitLoaded() would run out of time.
        server().route("GET", "/user/profile", loopback::Reply::json(500, R"({"message":"down"})"));
        server().route("GET", "/user/prompts", loopback::Reply::json(500, R"({"message":"down"})"));
        server().route("GET", "/decisions", loopback::Reply::json(500, R"({"message":"down"})"));
        LeaderProfileController& page = open();
        waitLoaded();
        // With neither a profile nor a membership to name the leader, a fixed word stands in.
        QCOMPARE(page.name(), QStringLiteral("Leader"));
        QVERIFY(page.researchEmpty());
        QVERIFY(!page.hasDecisions());
        // A failed load is silent: the page shows its empty state and raises no toast, unlike a
        // failed save.
        QVERIFY(toastLines(m_rig->core().toasts()).isEmpty());
    }

    void researchPreview_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("200 whole") << 200 << 200;
        // The limit is 200 characters: 200 pass unchanged, while 201 are cut to 200 and followed
        // by three dots, which makes 203. The result is therefore longer than the text it
        // shortens.
        QTest::newRow("201 cut") << 201 << 203;
    }
    void researchPreview()
    {
        QFETCH(int, length);
        QFETCH(int, shown);
        const QString text = S::researchPreview(QString(length, QLatin1Char('a')));
        QCOMPARE(text.size(), shown);
        QCOMPARE(text.endsWith(QLatin1String("...")), length > 200);
    }

    void decisionsCardShowsTwo()
    {
        LeaderProfileController& page = open();
        waitLoaded();
        const QVariantList previews = page.decisionPreviews();
        // Two of the three decisions served are previewed; the third is not shown.
        QCOMPARE(previews.size(), 2);
        const QVariantMap first = previews.first().toMap();
        // The server's words are turned into labels: "ACTIVE" reads "Active" and "CRITICAL" reads
        // "Urgent". The separate flag lets the view tell an active rule without comparing the
        // label.
        QCOMPARE(first.value("status").toString(), QStringLiteral("Active"));
        QCOMPARE(first.value("statusActive").toBool(), true);
        QCOMPARE(first.value("priority").toString(), QStringLiteral("Urgent"));
        QCOMPARE(previews.at(1).toMap().value("status").toString(), QStringLiteral("Paused"));
        QCOMPARE(previews.at(1).toMap().value("statusActive").toBool(), false);
        page.openDecision(first.value("id").toString());
        page.openAllDecisions();
        // A rule id is one path segment of the route, whatever it holds.
        page.openDecision(QStringLiteral("a/b?c"));
        // In the last entry "/" has become %2F and "?" has become %3F; left as they are, they
        // would split the path or start a query. All three are pushes, so going back returns to
        // this page.
        QCOMPARE(m_went, (QStringList{"push /decisions/d1", "push /decisions", "push /decisions/a%2Fb%3Fc"}));
    }

    void noDecisions()
    {
        // A successful reply with an empty list and no pagination counts as having no decisions,
        // the same as a failed one.
        server().route("GET", "/decisions", loopback::Reply::json(200, R"({"status":"success","data":{"items":[]}})"));
        LeaderProfileController& page = open();
        waitLoaded();
        QVERIFY(!page.hasDecisions());
    }

    void promptEditor_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("putStatus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("left without saving") << false << 200 << "Salon news only" << QStringList{};
        QTest::newRow("saved") << true << 200 << "Local only" << QStringList{};
        // A refused save ends with the old text on the page and an error toast; a successful one
        // changes the text and raises none.
        QTest::newRow("refused") << true << 500 << "Salon news only" << QStringList{"error|Failed to update|Please try again."};
    }
    void promptEditor()
    {
        QFETCH(bool, save);
        QFETCH(int, putStatus);
        QFETCH(QString, shown);
        QFETCH(QStringList, toasts);
        // Replaces the default reply from init() with the status of the row.
        server().route("PUT", "/user/prompts", loopback::Reply::json(putStatus, R"({"status":"x"})"));
        LeaderProfileController& page = open();
        waitLoaded();
        page.openInstructions(QStringLiteral("relevancePrompt"));
        InstructionsEditor* editor = page.instructionsEditor();
        QVERIFY(editor);
        QCOMPARE(editor->title(), QStringLiteral("Relevance Prompt"));
        QCOMPARE(editor->text(), QStringLiteral("Salon news only"));
        editor->setText(QStringLiteral("Local only"));
        QSignalSpy asked(editor, &InstructionsEditor::unsavedChangesAsked);
        editor->backPressed();
        QCOMPARE(asked.size(), 1);
        QVERIFY(page.instructionsEditor()); // still open: the question is up
        if (save) editor->save();
        else editor->discard();
        // Checked without waiting: here the editor closes as soon as save() is called, before the
        // server has answered, so a refusal is reported by the page's toast and not in the editor.
        QVERIFY(!page.instructionsEditor());
        if (save) {
            QTRY_COMPARE(server().requestsTo("PUT", "/user/prompts").size(), 1);
            const auto body = json::parse(server().requestsTo("PUT", "/user/prompts").first().body);
            QVERIFY(body);
            // Parsed and written out again, so spacing in the body does not matter. It holds the
            // edited prompt alone; the other five are not sent.
            QCOMPARE(QString::fromStdString(body->dump()), QStringLiteral(R"({"relevancePrompt":"Local only"})"));
        }
        // The text and the toasts are polled because the server's answer arrives after the editor
        // has closed.
        QTRY_COMPARE(page.relevanceText(), shown);
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), toasts);
        if (!save) QVERIFY(server().requestsTo("PUT", "/user/prompts").isEmpty());
    }

    void unchangedEditorLeavesAtOnce()
    {
        LeaderProfileController& page = open();
        waitLoaded();
        // This prompt is missing from the reply, so the editor opens on an empty text, and leaving
        // it untouched must not count as an edit.
        page.openInstructions(QStringLiteral("memeCreationPrompt"));
        QCOMPARE(page.instructionsEditor()->title(), QStringLiteral("Meme Creation"));
        page.instructionsEditor()->backPressed();
        QVERIFY(!page.instructionsEditor());
    }

    void researchEditorSavesAndThePageReloads()
    {
        server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})"));
        LeaderProfileController& page = open();
        waitLoaded();
        // The count before the edit. The reload at the end is recognised by its rising to 2.
        QCOMPARE(server().requestsTo("GET", "/user/profile").size(), 1);
        page.openResearchContext();
        ResearchContextEditor* editor = page.researchEditor();
        QVERIFY(editor);
        QVERIFY(!editor->loading()); // opened with the text the page knows
        QCOMPARE(editor->text(), QStringLiteral("Known for colour."));
        editor->setText(QStringLiteral("Known for colour and cuts."));
        editor->save();
        editor->save(); // ignored while the first runs
        QTRY_VERIFY(!editor->saving());
        QCOMPARE(server().requestsTo("PUT", "/user/profile").size(), 1);
        QCOMPARE(server().requestsTo("PUT", "/user/profile").first().body,
                 QByteArray(R"({"researchContext":"Known for colour and cuts."})"));
        // Unlike the prompt editor, this one stays open after a save, with the new text as the one
        // it compares against. The back control below therefore closes it without a question.
        QVERIFY(!editor->hasUnsavedChanges());
        // A toast is written as kind, title and message with bars between them; the closing bar
        // stands before an empty message.
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{"success|Research context saved|"});
        editor->backPressed();
        QVERIFY(!page.researchEditor());
        // The cached profile was dropped, so the reload asks the server again.
        QTRY_COMPARE(server().requestsTo("GET", "/user/profile").size(), 2);
        QTRY_VERIFY(!page.loading());
    }

    void researchEditorLoadsWhenOpenedEmpty()
    {
        // The profile has no research text, so the page has nothing to hand to the editor.
        server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"name":"Mira"})"));
        LeaderProfileController& page = open();
        waitLoaded();
        // Changed after the page has loaded, so "Fresh" can reach the editor through a new request
        // and in no other way.
        server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"researchContext":"Fresh"})"));
        page.openResearchContext();
        ResearchContextEditor* editor = page.researchEditor();
        // Without a text from the page the editor fetches one itself, and says so from the moment
        // it opens.
        QVERIFY(editor->loading());
        QTRY_VERIFY(!editor->loading());
        QCOMPARE(editor->text(), QStringLiteral("Fresh"));
        // The load is over by now, so this affects the saves that follow.
        server().route("PUT", "/user/profile", loopback::Reply::json(500, R"({"message":"no"})"));
        editor->setText(QStringLiteral("Mine"));
        QSignalSpy asked(editor, &ResearchContextEditor::unsavedChangesAsked);
        editor->backPressed();
        QCOMPARE(asked.size(), 1);
        editor->saveAndLeave();
        // A failed save stays with the typed text and the error toast.
        QTRY_COMPARE(toastLines(m_rig->core().toasts()), QStringList{"error|Failed to save|Please try again."});
        // A late close would follow the failed reply, so it is given time to happen before the
        // editor is found still open.
        QVERIFY(settle());
        QCOMPARE(page.researchEditor(), editor);
        QCOMPARE(editor->text(), QStringLiteral("Mine"));
        QVERIFY(!editor->saving());
        // Once the server takes it, the same answer leaves.
        server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})"));
        editor->saveAndLeave();
        QTRY_VERIFY(!page.researchEditor());
    }

    // With an editor open over the page, the system's back is the editor's back (it closes at
    // once without changes, else asks, and never pops the page), and a navigation elsewhere waits
    // for the question's answer: "Discard" and "Save" carry it out, "Cancel" stays.
    void openEditorGuardsThePage_data()
    {
        QTest::addColumn<bool>("research");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("elsewhere"); // else the system's back
        QTest::addColumn<QString>("answer");  // "discard", "save", "cancel"
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<QString>("endsAt");
        // The address to expect when the page stays. Whether the editor is still open is a column
        // of its own, since back may close the editor while the page remains.
        const QString page = QStringLiteral("/unified-home/profile");
        // An unchanged editor uses up the system's back by closing itself: no question is asked
        // and the address does not change.
        QTest::newRow("back, unchanged") << false << false << false << "" << false << page;
        QTest::newRow("back, cancel") << false << true << false << "cancel" << true << page;
        QTest::newRow("back, discard") << false << true << false << "discard" << false << page;
        QTest::newRow("elsewhere, unchanged") << false << false << true << "" << false << "/decisions";
        // Cancelling leaves the page and the editor as they were, so "Local only" would still be
        // there to save.
        QTest::newRow("elsewhere, cancel") << false << true << true << "cancel" << true << page;
        QTest::newRow("elsewhere, save") << false << true << true << "save" << false << "/decisions";
        QTest::newRow("research, elsewhere, discard") << true << true << true << "discard" << false << "/decisions";
        QTest::newRow("research, elsewhere, save") << true << true << true << "save" << false << "/decisions";
    }
    void openEditorGuardsThePage()
    {
        QFETCH(bool, research);
        QFETCH(bool, edited);
        QFETCH(bool, elsewhere);
        QFETCH(QString, answer);
        QFETCH(bool, editorOpen);
        QFETCH(QString, endsAt);
        server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})"));
        // No recorder here: the router itself has to move, or to be held, for the addresses below
        // to mean anything.
        LeaderProfileController& page = open(std::nullopt, false, {}, {}, false);
        waitLoaded();
        Router& router = m_rig->router();
        const QString location = router.currentPath();
        // Both kinds of editor share this base, which is enough for editing, watching for the
        // question and saving a prompt.
        ProfileTextSession* editor = nullptr;
        if (research) {
            page.openResearchContext();
            editor = page.researchEditor();
        } else {
            page.openInstructions(QStringLiteral("relevancePrompt"));
            editor = page.instructionsEditor();
        }
        QVERIFY(editor);
        if (edited) editor->setText(QStringLiteral("Local only"));
        QSignalSpy asked(editor, &ProfileTextSession::unsavedChangesAsked);
        // The system's back is expected to return false, because the open editor takes it for
        // itself and the page is not popped.
        if (elsewhere) router.go(QStringLiteral("/decisions"));
        else QVERIFY(!router.pop());
        // The question comes up within the navigation call itself, so the count is exact here
        // without waiting.
        QCOMPARE(asked.size(), edited ? 1 : 0);
        if (answer == QLatin1String("discard")) {
            // The base pointer does not offer these methods, so they are called by name. The names
            // differ between the editors: "leave" for the research text, "discard" for a prompt.
            if (research) QMetaObject::invokeMethod(editor, "leave");
            else QMetaObject::invokeMethod(editor, "discard");
        } else if (answer == QLatin1String("save")) {
            // The research editor's plain save() would keep it open, hence saveAndLeave. A
            // prompt's save() closes the editor itself and so releases the navigation. "Cancel"
            // has no branch, as it means giving no answer.
            if (research) QMetaObject::invokeMethod(editor, "saveAndLeave");
            else editor->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(router.currentPath(), endsAt, 10000);
        // In the rows that stay, the address is right from the start and the wait above passes at
        // once. Checking again after settling catches a navigation that comes late.
        QVERIFY(settle());
        QCOMPARE(router.currentPath(), endsAt);
        if (endsAt == location) {
            // The address alone would not show that the page object is still the same one; the
            // guarded pointer does, as it turns null on destruction.
            QVERIFY(m_page);
            QCOMPARE(m_page->instructionsEditor() != nullptr || m_page->researchEditor() != nullptr, editorOpen);
        }
        // Both endpoints are counted together: one PUT when the answer was "save", none for a
        // discard, a cancel or an unchanged text.
        auto puts = [this] { return server().count("PUT", "/user/prompts") + server().count("PUT", "/user/profile"); };
        QTRY_COMPARE_WITH_TIMEOUT(puts(), answer == QLatin1String("save") ? 1 : 0, 10000);
        // Once the editor has closed, nothing guards the page any more.
        if (endsAt == location && !editorOpen) {
            // If the closed editor still held the page, this move would be refused and the address
            // would stay; it has to change within the call.
            router.go(QStringLiteral("/decisions"));
            QCOMPARE(router.currentPath(), QStringLiteral("/decisions"));
        }
    }

    void trackerTilesPushTheirLists()
    {
        LeaderProfileController& page = open();
        waitLoaded();
        const QVariantList tiles = S::trackTiles();
        QCOMPARE(tiles.size(), 5);
        // The tile carries the last part of the path: the second one's target is "twitter", which
        // gives "/profile/track/twitter".
        page.openTracker(tiles.at(1).toMap().value("target").toString());
        QCOMPARE(m_went, QStringList{"push /profile/track/twitter"});
        // The targets of the content tiles are prompt keys, the form openInstructions() takes, and
        // not parts of a path.
        QCOMPARE(S::contentTiles().at(2).toMap().value("target").toString(), QStringLiteral("posterCreationPrompt"));
    }

    void swipe_data()
    {
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("home");
        QTest::newRow("fling left") << -501.0 << 390.0 << true;
        // The limit is strict: -501 goes home, -500 does not. A fling to the right is positive and
        // never gets there.
        QTest::newRow("exactly -500") << -500.0 << 390.0 << false;
        QTest::newRow("fling right") << 900.0 << 390.0 << false;
        // The fling is faster than the first row's, yet at a width of 840 it does nothing: the
        // swipe belongs to narrow windows.
        QTest::newRow("wide window") << -900.0 << 840.0 << false;
    }
    void swipe()
    {
        QFETCH(qreal, velocity);
        QFETCH(qreal, width);
        QFETCH(bool, home);
        LeaderProfileController& page = open();
        // Called while the page is still loading, as the swipe does not depend on loaded data.
        page.dragEnded(velocity, width);
        // Going home is a "go" and not a push, so home is not stacked on top of the profile page.
        QCOMPARE(m_went, home ? QStringList{"go /unified-home"} : QStringList{});
        waitLoaded();
    }
};

MORVANE_TEST(LeaderProfileTests)
#include "leader_profile_tests.moc"
