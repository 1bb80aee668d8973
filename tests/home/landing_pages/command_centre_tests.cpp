// The command centre: which cards and rows it shows for a leader and a team member, the
// "RIGHT NOW" rows from the counts, the platform rows, the audit card's record, and the page's
// loads, taps, flows and swipe against the loopback server.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "models/audit_report.h"
#include "features/home/landing/command_centre_cards.h"
#include "features/home/landing/command_centre_controller.h"
#include "view_models/team_context_view_model.h"
#include "widgets/diagnostics/copy_options_controller.h"
#include "utils/secret_mask.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Checks the command centre on two levels: the ccc functions get hand-made inputs and their cards
// and rows are compared as plain values, and a CommandCentreController runs against replies from
// the loopback server. init() gives every test and data row a fresh signed-in environment with
// default routes; a test that needs another reply sets its route before calling open(), because
// open() starts the page and its loads. Navigation and sign-out are recorded in m_went and
// m_signOuts instead of being carried out. The token mask and the copy sheet are tested without
// the page.
QStringList titles(const QList<ccc::Card>& cards)
{
    QStringList out;
    for (const ccc::Card& card : cards) out << card.title;
    return out;
}

QStringList labels(const QList<ccc::Row>& rows)
{
    QStringList out;
    for (const ccc::Row& row : rows) out << row.label;
    return out;
}

// The result points into the caller's list, so that list must outlive it; a temporary list would
// leave it dangling. The first card with the title wins, and nullptr means there is none.
const ccc::Card* cardTitled(const QList<ccc::Card>& cards, const QString& title)
{
    for (const ccc::Card& card : cards) {
        if (card.title == title) return &card;
    }
    return nullptr;
}

// The tables filtered as a team granting the given keys would see them (null: everything).
ccc::Inputs inputsFor(bool teamMember, const std::optional<QStringList>& granted)
{
    // The check holds its own copy of the list. No list at all grants every key, while an empty
    // list grants none.
    const menu_tables::PermissionCheck check = [granted](const QString& key) { return !granted || granted->contains(key); };
    ccc::Inputs in;
    in.commandSections = menu_tables::filterMenuSectionsByPermission(menu_tables::commandCenterMenuSections(), check);
    in.settingsSections = menu_tables::filterMenuSectionsByPermission(menu_tables::settingsMenuSections(std::nullopt), check);
    in.teamMember = teamMember;
    // The flag comes from the same check as the filtered tables, so withholding "analytics_access"
    // changes both together.
    in.analyticsAccess = check(QStringLiteral("analytics_access"));
    return in;
}

// Every permission key of both tables.
QStringList allKeys()
{
    // This key is put in first because inputsFor() asks for it directly, whether or not a menu
    // item carries it.
    QStringList keys{QStringLiteral("analytics_access")};
    auto add = [&keys](const QList<MenuSection>& sections) {
        for (const MenuSection& section : sections) {
            for (const MenuItem& item : section.items) {
                // Items without a permission key add nothing, and a key used by several items is
                // listed once.
                if (item.permissionKey && !keys.contains(*item.permissionKey)) keys << *item.permissionKey;
            }
        }
    };
    add(menu_tables::commandCenterMenuSections());
    add(menu_tables::settingsMenuSections(std::nullopt));
    return keys;
}

} // namespace

class CommandCentreTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // The page is built on the services of m_env, so it has to be destroyed before m_env.
    std::unique_ptr<CommandCentreController> m_page;
    QStringList m_went; // "push <location>" or "go <location>"
    // The reasons handed to the sign-out callback, in call order.
    QStringList m_signOuts;

    loopback::Server& server() { return m_env->server(); }
    // Builds, wires and starts a new page, by default for a leader who acts for nobody. The
    // reference is good until the next open() or cleanup().
    CommandCentreController& open(bool teamMember = false, QString actingFor = {})
    {
        m_page = std::make_unique<CommandCentreController>(m_env->services());
        CommandCentreController::Access access;
        // The access callbacks capture by copy, since the page can still call them after open()
        // has returned and its parameters are gone.
        access.teamMember = [teamMember] { return teamMember; };
        // Every permission is granted here, so pages from open() differ only in teamMember and
        // actingFor. Withheld keys are covered by cardOrder() through inputsFor().
        access.hasPermission = [](const QString&) { return true; };
        access.actingFor = [actingFor] { return actingFor; };
        access.commandSections = [] { return menu_tables::commandCenterMenuSections(); };
        access.settingsSections = [] { return menu_tables::settingsMenuSections(std::nullopt); };
        access.homeRoute = [] { return QStringLiteral("/unified-home"); };
        m_page->setAccess(access);
        m_page->setNavigation([this](const QString& to, bool push) { m_went << (push ? "push " : "go ") + to; });
        m_page->setSignOut([this](QString reason) -> QCoro::Task<void> {
            m_signOuts << reason;
            co_return;
        });
        // Started last, so that access, navigation and sign-out are in place before the page can
        // use them.
        m_page->start();
        return *m_page;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each of its data rows.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        m_env->services().toasts().attachLayer();
        // One test object serves all the rows, so records left by the previous row would otherwise
        // show up in the next.
        m_went.clear();
        m_signOuts.clear();
        server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                       loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        // The mixed case and the expired account are deliberate inputs: loadsPlatformsAndAudit()
        // expects just "twitter" from this reply, lower-cased and without TikTok.
        server().route(QStringLiteral("GET"), QStringLiteral("/user/social-media-accounts"),
                       loopback::Reply::json(200, R"({"status":"success","data":{"accounts":[
                         {"platform":"Twitter","accountStatus":"active"},{"platform":"tiktok","accountStatus":"EXPIRED"}]}})"));
        // A successful reply with no audit in it. Tests that need a report or a failure route this
        // path again.
        server().route(QStringLiteral("GET"), QStringLiteral("/sm-audit/latest"),
                       loopback::Reply::json(200, R"({"status":"success","data":null})"));
    }
    // The page goes first because it was built with the services of the environment.
    void cleanup()
    {
        m_page.reset();
        m_env.reset();
    }

    void cardOrder_data()
    {
        QTest::addColumn<bool>("teamMember");
        QTest::addColumn<QStringList>("withheld"); // keys the team lacks; empty with a leader
        QTest::addColumn<bool>("analyticsSection");
        QTest::addColumn<bool>("analyticsCards");
        QTest::addColumn<bool>("onboardingRow");
        QTest::newRow("leader") << false << QStringList{} << true << true << true;
        // Holding every key does not bring back "Onboarding": that row depends on being the
        // leader, not on a permission.
        QTest::newRow("member with every key") << true << QStringList{} << true << true << false;
        // Without the key the "ANALYTICS" section stays, but the two cards that follow it go.
        QTest::newRow("member without analytics_access") << true << QStringList{"analytics_access"} << true << false << false;
        // "ANALYTICS" is a section title here, which cardOrder() uses to remove the whole section.
        // Analytics access itself is still granted, so the row shows that the two extra cards need
        // the section as well as the access.
        QTest::newRow("filter empties ANALYTICS") << true << QStringList{"ANALYTICS"} << false << false << false;
    }
    void cardOrder()
    {
        QFETCH(bool, teamMember);
        QFETCH(QStringList, withheld);
        QFETCH(bool, analyticsSection);
        QFETCH(bool, analyticsCards);
        QFETCH(bool, onboardingRow);
        QStringList granted = allKeys();
        for (const QString& key : withheld) granted.removeAll(key);
        ccc::Inputs in = inputsFor(teamMember, granted);
        // The section the permission filter emptied is gone from the filtered table.
        if (withheld.contains(QStringLiteral("ANALYTICS")))
            in.commandSections.removeIf([](const MenuSection& s) { return s.title == QLatin1String("ANALYTICS"); });
        const QList<ccc::Card> cards = ccc::cards(in);
        const QStringList t = titles(cards);
        QCOMPARE(t.contains(QStringLiteral("ANALYTICS")), analyticsSection);
        QCOMPARE(t.contains(QStringLiteral("ANALYTICS BY PLATFORM")), analyticsCards);
        QCOMPARE(t.contains(QStringLiteral("AUDIT & COMPETITIVE INTELLIGENCE")), analyticsCards);
        if (analyticsCards) {
            const int at = int(t.indexOf(QStringLiteral("ANALYTICS")));
            // Taking three titles from the position of "ANALYTICS" proves that the cards are
            // neighbours and in this order, not merely present.
            QCOMPARE(t.mid(at, 3), (QStringList{"ANALYTICS", "ANALYTICS BY PLATFORM", "AUDIT & COMPETITIVE INTELLIGENCE"}));
        }
        // "ACCOUNT" follows the command-centre cards, then the other settings sections.
        const int account = int(t.indexOf(QStringLiteral("ACCOUNT")));
        // Above zero rules out both a missing card, where indexOf() gives -1, and an "ACCOUNT"
        // card with nothing before it.
        QVERIFY(account > 0);
        QCOMPARE(t.count(QStringLiteral("ACCOUNT")), 1);
        QCOMPARE(labels(cardTitled(cards, QStringLiteral("ACCOUNT"))->rows).contains(QStringLiteral("Onboarding")), onboardingRow);
        // "Logout" closes the card for leaders and members alike, whatever the filter left in the
        // section.
        QCOMPARE(labels(cardTitled(cards, QStringLiteral("ACCOUNT"))->rows).last(), QStringLiteral("Logout"));
    }

    // Takes the "ACCOUNT" section out of the settings table before the cards are built. The card
    // must still appear with five rows in a fixed order, so those rows cannot depend on the
    // section being there.
    void emptiedAccountSectionKeepsOwnRows()
    {
        ccc::Inputs in = inputsFor(false, std::nullopt);
        in.settingsSections.removeIf([](const MenuSection& s) { return s.title == QLatin1String("ACCOUNT"); });
        const QList<ccc::Card> cards = ccc::cards(in);
        QCOMPARE(labels(cardTitled(cards, QStringLiteral("ACCOUNT"))->rows),
                 (QStringList{"Setup", "Connected Accounts", "Onboarding", "Delete Account", "Logout"}));
    }

    void rightNow_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("stalled");
        QTest::addColumn<QStringList>("rows");
        // Counts of 3 and 2 are given but not marked as loaded, so no row may appear.
        QTest::newRow("not loaded") << false << 3 << 2 << QStringList{};
        QTest::newRow("all zero") << true << 0 << 0 << QStringList{};
        QTest::newRow("only unread") << true << 3 << 0 << QStringList{"3 unread"};
        // The stalled row leads whatever the numbers are, and neither label changes its wording
        // for a count of 1. A zero count gives no row, as the two rows above show.
        QTest::newRow("stalled first") << true << 1 << 12 << QStringList{"12 waiting too long", "1 unread"};
    }
    void rightNow()
    {
        QFETCH(bool, loaded);
        QFETCH(int, unread);
        QFETCH(int, stalled);
        QFETCH(QStringList, rows);
        MenuCounts counts;
        counts.notificationsUnread = unread;
        counts.stalled = stalled;
        const QList<ccc::Row> got = ccc::rightNowRows(loaded, counts);
        QCOMPARE(labels(got), rows);
        for (const ccc::Row& row : got) {
            // The label's ending tells the two kinds of row apart; whatever does not end in "
            // unread" is taken as the stalled row and must have the red dot.
            if (row.label.endsWith(QLatin1String(" unread"))) {
                QVERIFY(!row.dot);
                QCOMPARE(row.route, QStringLiteral("/notifications?tab=activity"));
            } else {
                QCOMPARE(row.dotColor, QStringLiteral("#E53E3E"));
            }
        }
    }

    void auditRecord_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("summary"); // "-": none
        // Dates read month/day/year without leading zeros, so 2026-03-05 becomes 3/5/2026. The
        // teaser wins over the briefing when both have text.
        QTest::newRow("teaser") << R"({"startDate":"2026-03-05T00:00:00Z","endDate":"2026-04-04T00:00:00Z","dashboardTeaser":"Up","executiveBriefing":"B"})"
                                << "3/5/2026 - 4/4/2026" << "Up";
        // An empty teaser counts as missing, so the briefing "B" is shown. The range also crosses
        // a year, and each end prints its own.
        QTest::newRow("empty teaser, briefing") << R"({"startDate":"2026-12-25T00:00:00Z","endDate":"2027-01-02T00:00:00Z","dashboardTeaser":"","executiveBriefing":"B"})"
                                                << "12/25/2026 - 1/2/2027" << "B";
        // A range of one day still prints both ends. With an empty teaser and a null briefing the
        // summary has no value, which auditRecord() turns into "-".
        QTest::newRow("neither") << R"({"startDate":"2026-03-05T00:00:00Z","endDate":"2026-03-05T00:00:00Z","dashboardTeaser":"","executiveBriefing":null})"
                                 << "3/5/2026 - 3/5/2026" << "-";
    }
    void auditRecord()
    {
        QFETCH(QString, report);
        QFETCH(QString, range);
        QFETCH(QString, summary);
        const AuditReport r = AuditReport::fromJson(J(report.toUtf8().constData()), QDateTime::currentDateTimeUtc());
        QCOMPARE(r.dateRangeLabel(), range);
        QCOMPARE(r.displaySummary().value_or(QStringLiteral("-")), summary);
        // One entry of the wrong type in "platforms" makes the whole report throw; the 3 is not
        // skipped in favour of the valid "x".
        QVERIFY_THROWS_EXCEPTION(json::TypeError, AuditReport::fromJson(J(R"({"platforms":["x",3]})"), QDateTime()));
    }

    // Follows one page from its first loads to taps on its platform rows, with an audit that names
    // three platforms in mixed case.
    void loadsPlatformsAndAudit()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/sm-audit/latest"),
                       loopback::Reply::json(200, R"({"status":"success","data":{"startDate":"2026-03-05T00:00:00Z",
                         "endDate":"2026-04-04T00:00:00Z","platforms":["TWITTER","YouTube","facebook"]}})"));
        CommandCentreController& page = open();
        // Read straight after open(), before a reply has been handled, so the page must already
        // say that it is loading.
        QCOMPARE(page.auditState(), CommandCentreController::AuditLoading);
        QTRY_COMPARE(page.auditState(), CommandCentreController::LatestAudit);
        QTRY_COMPARE(page.connectedPlatforms(), QSet<QString>{QStringLiteral("twitter")});
        QCOMPARE(server().requestsTo(QStringLiteral("GET"), QStringLiteral("/user/social-media-accounts")).first().queryValue("category"),
                 QStringLiteral("SOCIAL"));
        // The names are lower-cased and "facebook" is left out, although the report lists it.
        QCOMPARE(page.auditPlatforms(), (QStringList{"twitter", "youtube"}));
        // The report has neither teaser nor briefing, which the page gives as an empty text.
        QCOMPARE(page.auditSummary(), QString());
        // Only Twitter and the overview without a dot; a tap on TikTok warns.
        const QList<ccc::Row> rows = ccc::analyticsRows(page.connectedPlatforms());
        QStringList dotted;
        for (const ccc::Row& row : rows) {
            if (row.dot) dotted << row.label;
        }
        QCOMPARE(dotted, (QStringList{"YouTube", "Facebook", "Instagram", "LinkedIn", "Snapchat", "TikTok"}));
        const QVariantList cards = page.cards();
        int platformCard = -1;
        // tapRow() takes positions, so the card is looked up by title and the test does not depend
        // on how many cards come before it.
        for (int i = 0; i < cards.size(); ++i) {
            if (cards[i].toMap().value("title").toString() == QLatin1String("ANALYTICS BY PLATFORM")) platformCard = i;
        }
        QVERIFY(platformCard >= 0);
        // The overview is row 0, Twitter row 1 and TikTok row 7, the last one.
        page.tapRow(platformCard, 7);
        QCOMPARE(toastLines(m_env->services().toasts()), QStringList{"warning|Not connected|Connect your TikTok account to see analytics."});
        page.tapRow(platformCard, 1);
        // A single entry after both taps also proves that the TikTok tap led nowhere.
        QCOMPARE(m_went, QStringList{"push /analytics?platform=twitter"});
    }

    // A server error ends the loading state in the same way as having no audit; the page does not
    // stay at AuditLoading.
    void failedAuditShowsNoAudit()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/sm-audit/latest"), loopback::Reply::json(500, "{}"));
        CommandCentreController& page = open();
        QTRY_COMPARE(page.auditState(), CommandCentreController::NoAudit);
    }

    void banner_data()
    {
        QTest::addColumn<bool>("teamMember");
        QTest::addColumn<QString>("actingFor");
        QTest::newRow("leader") << false << "";
        // A member with no name to act for still gets the gap: it follows teamMember alone, while
        // the name is passed through separately.
        QTest::newRow("member of own team") << true << "";
        QTest::newRow("member for another") << true << "Alex Leader";
    }
    void banner()
    {
        QFETCH(bool, teamMember);
        QFETCH(QString, actingFor);
        CommandCentreController& page = open(teamMember, actingFor);
        QCOMPARE(page.showsBannerGap(), teamMember);
        QCOMPARE(page.actingFor(), actingFor);
    }

    void flows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("resetStatus");
        QTest::addColumn<QStringList>("went");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("logout") << "Logout" << 0 << QStringList{"go /login"} << QStringList{};
        QTest::newRow("restart") << "Onboarding" << 200 << QStringList{"go /onboarding"} << QStringList{};
        // An empty "went" makes flows() wait for the toast instead of a navigation.
        QTest::newRow("failed restart") << "Onboarding" << 500 << QStringList{} << QStringList{"error|Failed to restart onboarding|"};
    }
    // Finds a row by its label, taps it, and confirms only after checking that the tap alone had
    // no effect. The flow to confirm is taken from the signal, so the table needs no knowledge of
    // which flow a row starts.
    void flows()
    {
        QFETCH(QString, row);
        QFETCH(int, resetStatus);
        QFETCH(QStringList, went);
        QFETCH(QStringList, toasts);
        server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/reset"),
                       loopback::Reply::json(resetStatus, R"({"status":"success","message":"down"})"));
        CommandCentreController& page = open();
        QSignalSpy asked(&page, &CommandCentreController::confirmRequested);
        const QVariantList cards = page.cards();
        int card = -1, at = -1;
        for (int i = 0; i < cards.size(); ++i) {
            const QVariantList rows = cards[i].toMap().value("rows").toList();
            for (int j = 0; j < rows.size(); ++j) {
                // Card and row positions are kept together, because tapRow() needs both.
                if (rows[j].toMap().value("label").toString() == row) card = i, at = j;
            }
        }
        QVERIFY(card >= 0);
        page.tapRow(card, at);
        QCOMPARE(asked.size(), 1);
        // Asking alone changes nothing (a cancelled dialog never confirms).
        QVERIFY(settle());
        QVERIFY(m_went.isEmpty() && m_signOuts.isEmpty());
        page.confirm(asked.first().first().value<CommandCentreController::Flow>());
        if (went.isEmpty()) {
            // The toast marks the end of the failed request, so the check below that nothing was
            // navigated is made after the outcome is known.
            QTRY_VERIFY(!toastLines(m_env->services().toasts()).isEmpty());
            // Only the first two fields, kind and title, are compared; section() leaves out the
            // detail after the second bar.
            QCOMPARE(toastLines(m_env->services().toasts()).first().section(QLatin1Char('|'), 0, 1), toasts.first().section(QLatin1Char('|'), 0, 1));
            QVERIFY(m_went.isEmpty());
        } else {
            QTRY_COMPARE(m_went, went);
        }
        // Signing out belongs to "Logout" alone and passes this exact reason; restarting the
        // onboarding must leave the list empty.
        QCOMPARE(m_signOuts, row == QLatin1String("Logout") ? QStringList{"user_manual_ccc"} : QStringList{});
    }

    void swipeBack_data()
    {
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("goes");
        QTest::newRow("fling, narrow") << 501.0 << 390.0 << true;
        // The limit is exclusive: 501 goes back and 500 does not.
        QTest::newRow("exactly 500") << 500.0 << 390.0 << false;
        // The sign counts, not just the speed: 900 to the left is faster than the limit and still
        // does nothing.
        QTest::newRow("leftward") << -900.0 << 390.0 << false;
        // At a width of 840 even a velocity of 2000 is ignored.
        QTest::newRow("840 wide") << 2000.0 << 840.0 << false;
    }
    void swipeBack()
    {
        QFETCH(qreal, velocity);
        QFETCH(qreal, width);
        QFETCH(bool, goes);
        open().dragEnded(velocity, width);
        // The target is the homeRoute given in open(), reached with "go" and not pushed on top of
        // the page.
        QCOMPARE(m_went, goes ? QStringList{"go /unified-home"} : QStringList{});
    }

    // The diagnostics copy sheet: the active leader's id while acting for a team (and its name
    // in the toast), nothing to copy without a user or team; the token's masked form only when
    // one is stored, never the token; an unknown version is an error.
    void maskedToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("shown");
        // The number of bullets is fixed at twelve, so the masked form does not tell how long the
        // token is.
        const QString bullets(12, QChar(0x2022));
        QTest::newRow("a token") << "abc.def.ghij1234" << bullets + "1234";
        QTest::newRow("five characters") << "12345" << bullets + "2345";
        // The last four characters are shown only when the token is longer than that; here they
        // would be the whole token. An empty token gives an empty text without bullets.
        QTest::newRow("four: never whole") << "1234" << bullets;
        QTest::newRow("one") << "x" << bullets;
        QTest::newRow("none") << "" << "";
    }
    void maskedToken()
    {
        QFETCH(QString, token);
        QFETCH(QString, shown);
        QCOMPARE(secret_mask::maskedToken(token), shown);
    }

    void copyOptions_data()
    {
        QTest::addColumn<QString>("leader");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<QStringList>("toasts");
        // The entries follow the order of the calls: user id, token, version. The empty text at
        // the end is from copyVersion(), which passes it on and reports the error as well.
        QTest::newRow("acting for a leader")
            << "Ana" << true << QStringList{"L1", QString(12, QChar(0x2022)) + "WXYZ", ""}
            << QStringList{"success|Copied Ana's User ID|", "success|Copied Auth Token|", "error|No version available|"};
        // The name is empty but not null: a team is active, and the toast says "Leader's" in place
        // of the name.
        QTest::newRow("a leader without a name")
            << "" << false << QStringList{"L1", ""}
            << QStringList{"success|Copied Leader's User ID|", "error|No auth token found|", "error|No version available|"};
        // A null name means that no team is set at all, so the user id step adds neither a copied
        // text nor a toast.
        QTest::newRow("nobody") << QString() << false << QStringList{""}
                                << QStringList{"error|No auth token found|", "error|No version available|"};
    }
    void copyOptions()
    {
        QFETCH(QString, leader);
        QFETCH(bool, token);
        QFETCH(QStringList, copied);
        QFETCH(QStringList, toasts);
        const QString secret = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXBheWxvYWQ.sig-WXYZ");
        if (token) await(m_env->credentials().write(QStringLiteral("access_token"), secret));
        else await(m_env->credentials().remove(QStringLiteral("access_token")));
        TeamContextViewModel teams(m_env->preferences(), m_env->services().auth());
        m_env->services().setTeamContext(&teams);
        // Null and empty must be kept apart here; isEmpty() would also skip the team of the leader
        // without a name.
        if (!leader.isNull()) {
            SessionTeamMembership membership;
            membership.leaderId = QStringLiteral("L1");
            membership.leaderName = leader;
            await(teams.setCurrentTeam(QStringLiteral("L1"), membership));
        }
        CopyOptionsController copy(m_env->services());
        QStringList got;
        copy.setCopy([&got](const QString& text) { got << text; });
        QSignalSpy done(&copy, &CopyOptionsController::done);
        QCOMPARE(copy.hasUserId(), !leader.isNull());
        copy.copyUserId();
        copy.copyAuthToken();
        // Copying the token finishes later, so it is awaited before the version is copied;
        // otherwise the order of texts and toasts would not be fixed. Without a user id only the
        // token step emits done, hence 1 instead of 2.
        QTRY_COMPARE(done.count(), leader.isNull() ? 1 : 2);
        copy.copyVersion();
        QCOMPARE(got, copied);
        // The searched piece is from the middle of the stored token, so a copy of the full token
        // would fail here while the masked form passes.
        for (const QString& text : got) QVERIFY(!text.contains(QStringLiteral("c2VjcmV0")));
        QCOMPARE(toastLines(m_env->services().toasts()), toasts);
        // teams is a local object, so the services must let go of it before it is destroyed at the
        // end of this function.
        m_env->services().setTeamContext(nullptr);
    }
};

MORVANE_TEST(CommandCentreTests)

#include "command_centre_tests.moc"
