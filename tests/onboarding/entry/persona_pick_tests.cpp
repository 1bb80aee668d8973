// The persona pick page's controller: the search, the layout's numbers, the preview heading and
// the commit chain with its exact requests.

#include "onboarding/onboarding_rig.h"

#include "support/test_main.h"

#include "features/onboarding/entry/onboarding_persona_pick_controller.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"

#include <QTest>

using Account = OnboardingPersonaPickController::AccountType;

namespace {

// Joins the labels in list order, so a test compares both content and order in one string. An
// empty list gives an empty string, which is how search() writes "no match". The separator must
// not occur in a label, as search() counts it to get the number of roles.
QString labels(const QList<PersonaRole>& roles)
{
    QStringList out;
    for (const PersonaRole& role : roles) out << role.label;
    return out.join(QLatin1Char('|'));
}

} // namespace

// Each slot ending in _data fills the table for the slot with the name before that ending, which
// Qt Test then runs once per row. Tests that need the controller build their own rig and page, so
// no row sees what another left behind; the width and heading tests call free functions and need
// neither.
class PersonaPickTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Label, profession type ("_" read as a blank) and keywords match, under the account type.
    void search_data()
    {
        // The account type travels as an int and is cast back in search(). The values of a row
        // must follow the order and types of these columns.
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("roles");
        // The blanks around the query are ignored: " VC " still finds "VC fund".
        QTest::newRow("vc, business: the label") << int(Account::Business) << " VC " << "VC fund";
        // The same word finds another role under the other account type, so "VC fund" is not
        // offered to Self although its label would match.
        QTest::newRow("vc, self: a keyword") << int(Account::Self) << "vc" << "Investor";
        QTest::newRow("party") << int(Account::Business) << "party" << "Political party";
        // Two roles match, and their order is part of the check. The first label does not contain
        // the query, so it is found through another field.
        QTest::newRow("community") << int(Account::Business) << "community" << "Activist or organiser|Fan or community page";
        // The label "Poultry farm" is shorter than the query and cannot contain it, so the match
        // has to come from another field.
        QTest::newRow("profession type with a blank") << int(Account::Business) << "poultry farmer" << "Poultry farm";
        QTest::newRow("no match") << int(Account::Self) << "zzz" << "";
    }
    void search()
    {
        QFETCH(int, account);
        QFETCH(QString, query);
        QFETCH(QString, roles);
        PagesRig rig("/onboarding/persona-pick");
        OnboardingPersonaPickController page(rig.env.services());
        page.chooseAccountType(Account(account));
        page.setQuery(query);
        QCOMPARE(labels(page.filteredRoles()), roles);
        QCOMPARE(page.noMatch(), roles.isEmpty());
        // The expected count is the number of separators plus one: "A|B" has one separator and two
        // roles. The empty string needs its own case, because the sum would give 1 for it.
        QCOMPARE(page.roles().size(), roles.isEmpty() ? 0 : int(roles.count(QLatin1Char('|')) + 1));
    }

    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("roles");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        // The tile widths come from a gap of 20 between columns: three columns leave (1000 - 2 *
        // 20) / 3 = 320, five leave (1000 - 4 * 20) / 5 = 184.
        QTest::newRow("3 roles, 1000 wide") << 1000.0 << 3 << 3 << 320.0;
        QTest::newRow("8 roles, 1000 wide") << 1000.0 << 8 << 5 << 184.0;
        // With no role there is still one column, which keeps the tile width from dividing by
        // zero; it has no gap and takes the full 1000.
        QTest::newRow("no role, 1000 wide") << 1000.0 << 0 << 1 << 1000.0;
        QTest::newRow("700 wide") << 700.0 << 8 << 3 << 220.0;
        // In the narrow layout the number of roles does not lower the columns: one role still gets
        // two, each (619 - 20) / 2 = 299.5 wide.
        QTest::newRow("under 620") << 619.0 << 1 << 2 << 299.5;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(int, roles);
        QFETCH(int, columns);
        QFETCH(double, tileWidth);
        QCOMPARE(persona_pick::gridColumns(width, roles), columns);
        QCOMPARE(persona_pick::tileWidth(width, columns), tileWidth);
    }

    void contentWidth_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("content");
        QTest::newRow("narrow: all of it") << 500.0 << 500.0;
        // 80% of 800 is 640, so the minimum of 720 applies. The row above shows that this minimum
        // never makes the content wider than the space available.
        QTest::newRow("at least 720") << 800.0 << 720.0;
        QTest::newRow("80%") << 1200.0 << 960.0;
        // The share drops from 80% to 60% on wide windows, so 1600 gives the same 960 as 1200
        // does.
        QTest::newRow("60% from 1440") << 1600.0 << 960.0;
        // 60% of 2400 is 1440, which the maximum cuts to 1320.
        QTest::newRow("at most 1320") << 2400.0 << 1320.0;
    }
    void contentWidth()
    {
        QFETCH(double, available);
        QFETCH(double, content);
        QCOMPARE(persona_pick::contentWidth(available), content);
    }

    void heading_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("heading");
        QTest::newRow("vowel") << "Investor" << "What you'll get as an Investor";
        QTest::newRow("consonant") << "Founder" << "What you'll get as a Founder";
        // This label would not read well after "as a", so the heading leaves the role out.
        QTest::newRow("catch-all") << "Something else" << "What you'll get";
    }
    void heading()
    {
        QFETCH(QString, label);
        QFETCH(QString, heading);
        QCOMPARE(persona_pick::previewHeading(label), heading);
    }

    // Another account type clears the pick and both fields; the same one only the message.
    void switchingAccountType()
    {
        PagesRig rig("/onboarding/persona-pick");
        OnboardingPersonaPickController page(rig.env.services());
        page.chooseAccountType(Account::Self);
        page.pickRole(QStringLiteral("founder"));
        page.setWebsite(QStringLiteral("asha.in"));
        page.chooseAccountType(Account::Self);
        QCOMPARE(page.pickedRoleId(), QStringLiteral("founder"));
        page.chooseAccountType(Account::Business);
        QVERIFY(!page.hasPick());
        QCOMPARE(page.website(), QString());
        QCOMPARE(page.businessName(), QString());
        // Without a pick the heading is empty, unlike the shortened "What you'll get" of the
        // catch-all role.
        QCOMPARE(page.previewHeading(), QString());
    }

    // The commit: the device records, the profile (not during a simulated walk), the walker with
    // the same fields and the role id, then the walker route with the picked role.
    void commit_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("website");
        QTest::addColumn<bool>("simulated");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("data");
        QTest::newRow("business, site without a scheme")
            << int(Account::Business) << "vc-fund" << "  Acme Ventures " << " acme.in " << false
            << R"({"professionType":"VC_FUND","accountType":"business","businessName":"Acme Ventures","businessWebsite":"https://acme.in"})"
            << R"({"roleId":"vc-fund","professionType":"VC_FUND","accountType":"business","businessName":"Acme Ventures","businessWebsite":"https://acme.in"})";
        QTest::newRow("http kept") << int(Account::Self) << "founder" << "" << "http://x.org" << false
                                   << R"({"professionType":"FOUNDER","accountType":"self","businessWebsite":"http://x.org"})"
                                   << R"({"roleId":"founder","professionType":"FOUNDER","accountType":"self","businessWebsite":"http://x.org"})";
        // A site of blanks only is trimmed to nothing and its key is left out, rather than sent as
        // an empty text or a bare scheme.
        QTest::newRow("blank site not sent") << int(Account::Self) << "freestyle" << "" << "   " << false
                                             << R"({"professionType":"OTHER","accountType":"self"})"
                                             << R"({"roleId":"freestyle","professionType":"OTHER","accountType":"self"})";
        // "-" stands for no profile request at all, as lastBody() reports it.
        QTest::newRow("simulated walk: no profile") << int(Account::Self) << "investor" << "" << "" << true << "-"
                                                    << R"({"roleId":"investor","professionType":"INVESTOR","accountType":"self"})";
    }
    void commit()
    {
        QFETCH(int, account);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, website);
        QFETCH(bool, simulated);
        QFETCH(QString, profile);
        QFETCH(QString, data);
        PagesRig rig("/onboarding/persona-pick");
        loopback::Server simulatedServer;
        QVERIFY(simulatedServer.listen());
        // The step is served only by the server that should receive it, so a request sent to the
        // wrong one cannot complete the commit.
        loopback::Server& walker = simulated ? simulatedServer : rig.server();
        walker.route(QStringLiteral("PUT"), QStringLiteral("/onboarding/step/introduction"),
                     loopback::Reply::json(200, R"({"ok":true})"));
        // The profile request fails in each row that sends it, and the page must reach the walker
        // all the same: its result does not decide the commit.
        rig.serve("PUT", "/user/profile", 500, R"({"message":"ignored"})");
        // An engine in this slot is what makes the walk a simulated one. It is set before the page
        // exists, so the page meets it from the start.
        if (simulated) rig.env.services().made<SimulatedOnboardingDio>().active = engineOver(simulatedServer);

        OnboardingPersonaPickController page(rig.env.services());
        page.chooseAccountType(Account(account));
        page.pickRole(role);
        page.setBusinessName(name);
        page.setWebsite(website);
        page.commit();
        // Checked before the event loop runs again, so saving() has to be set by commit() itself
        // and not by a reply.
        QVERIFY(page.saving());
        // Navigation ends the chain, so once it is seen the requests below have been sent and can
        // be read without waiting.
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.router->currentPage()->state.extra.toMap(), (QVariantMap{{"pickedRoleId", role}}));
        QCOMPARE(rig.lastBody("PUT", "/user/profile"), profile);
        const auto sent = walker.requestsTo(QStringLiteral("PUT"), QStringLiteral("/onboarding/step/introduction"));
        QCOMPARE(sent.size(), 1);
        // Parsing and dumping again removes differences in spacing, while ordered_json keeps the
        // keys in the order they were sent, so that order is checked too.
        QCOMPARE(QString::fromStdString(nlohmann::ordered_json::parse(sent.last().body.toStdString()).dump()),
                 QStringLiteral(R"({"introduction":{"data":%1},"introductionStatus":"COMPLETED"})").arg(data));
        QCOMPARE(rig.count("PUT", "/onboarding/step/introduction"), simulated ? 0 : 1);
        const VerticalOnboardingProvider* vertical = verticalOnboardingOf(rig.env.services());
        QVERIFY(vertical);
        QCOMPARE(vertical->selectionsMap().value("role").toString(), role);
        QVERIFY(vertical->completed());
    }

    // A failed walker commit: the message, the button back, the device records kept.
    void failedCommit()
    {
        PagesRig rig("/onboarding/persona-pick");
        // The profile succeeds here, which leaves the walker's step as the only cause of the
        // failure.
        rig.serve("PUT", "/user/profile", 200, "{}");
        rig.serve("PUT", "/onboarding/step/introduction", 500, R"({"message":"down"})");
        OnboardingPersonaPickController page(rig.env.services());
        page.chooseAccountType(Account::Business);
        page.pickRole(QStringLiteral("freestyle"));
        QCOMPARE(page.previewHeading(), QStringLiteral("What you'll get"));
        QVERIFY(page.freestylePicked());
        page.commit();
        // The user sees the page's own sentence, not the "down" the server answered.
        QTRY_COMPARE(page.pickError(), QStringLiteral("We couldn't save your pick. Try again."));
        QVERIFY(!page.saving());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/persona-pick"));
        // The account type was recorded on the device before the step failed, and the failure does
        // not roll it back.
        QCOMPARE(verticalOnboardingOf(rig.env.services())->selectionsMap().value("accountType").toString(),
                 QStringLiteral("business"));
    }
};

MORVANE_TEST(PersonaPickTest)

#include "persona_pick_tests.moc"
