/*
 * Checks the shell's menus as plain data, with no window. A table function builds sections, the
 * permission filter drops rows and the sections left empty, and the selection rule then decides
 * which labels a location lights up; MenuColumnModel is run over the same command center table
 * with a team that changes under it. The helpers at the top reduce sections and rows to label
 * lists, so one comparison covers content, order and absence together. Each test builds its own
 * tables and shares no state with the others.
 */
#include "support/test_main.h"

#include "services/team_context_access.h"
#include "widgets/shell/menu_column_model.h"
#include "widgets/shell/menu_tables.h"

#include <QSet>
#include <QTest>

namespace {
// Reads the first section with this title. A missing section gives a marker label, which keeps it
// distinct from a section that is there but has no rows.
QStringList menuLabels(const QList<MenuSection>& sections, const QString& title)
{
    for (const MenuSection& s : sections) {
        if (s.title == title) {
            QStringList labels;
            for (const MenuItem& i : s.items) labels.append(i.label);
            return labels;
        }
    }
    return {QStringLiteral("<no section>")};
}

// The list is captured by value, since callers pass temporaries that are gone before the returned
// check runs.
menu_tables::PermissionCheck grantingAllBut(const QStringList& missing)
{
    return [missing](const QString& key) { return !missing.contains(key); };
}

// An active team that grants every key but the missing ones.
struct TeamWithout final : TeamContextAccess {
    QStringList missing;
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Lea"); }
    bool hasPermission(const QString& key) const override { return !missing.contains(key); }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

QStringList columnLabels(const MenuColumnModel& column)
{
    QStringList labels;
    for (const MenuColumnModel::Row& row : column.rows()) labels.append(row.label);
    return labels;
}

// The labels selected at a location, across the sections.
QStringList selectedAt(const QList<MenuSection>& sections, const QString& location)
{
    // Path and query are matched separately: "/input-streams?provider=news" becomes the path
    // "/input-streams" and the pair provider=news.
    const QUrl url(location);
    QStringList labels;
    for (const MenuSection& s : sections) {
        for (int i = 0; i < s.items.size(); ++i) {
            // The rule takes the section and an index, not just the item, because a row can lose
            // to a neighbour that fits the location better.
            if (menu_tables::isSelected(s, i, url.path(), QUrlQuery(url))) labels.append(s.items.at(i).label);
        }
    }
    return labels;
}
} // namespace

class MenuTablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everythingPassesWithoutTeam()
    {
        const auto all = [](const QString&) { return true; };
        const QList<MenuSection> setup = menu_tables::filterMenuSectionsByPermission(menu_tables::setupMenuSections({}), all);
        QCOMPARE(menuLabels(setup, QStringLiteral("WHAT I AM TRACKING")), (QStringList{"What you run", "Competitors"}));
        // These counts pin the size of the tables, so adding or removing a section or a PEOPLE row
        // means changing them here too.
        QCOMPARE(setup.size(), 8);
        const QList<MenuSection> cc = menu_tables::filterMenuSectionsByPermission(menu_tables::commandCenterMenuSections(), all);
        QCOMPARE(cc.size(), 6);
        QCOMPARE(menuLabels(cc, QStringLiteral("PEOPLE")).size(), 6);
    }

    void permissionFilter_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("labels");
        // Losing this key leaves the section with no rows, so the section itself must go, not stay
        // behind as a bare title.
        QTest::newRow("no skill_usage") << "setup" << QStringList{"skill_usage"} << "WHAT I MAKE" << QStringList{"<no section>"};
        QTest::newRow("no contacts_view") << "commandCenter" << QStringList{"contacts_view"} << "PEOPLE"
                                          << QStringList{"Team", "Supporters", "Leaders", "My Card"};
        QTest::newRow("no analytics_access") << "commandCenter" << QStringList{"analytics_access"} << "ANALYTICS"
                                             << QStringList{"My Broadcasts"};
        // The same missing key as the row above, looked at in another section: one key can guard
        // rows in several places.
        QTest::newRow("no analytics_access, reports") << "commandCenter" << QStringList{"analytics_access"} << "REPORTS ON"
                                                      << QStringList{"Subjects I'm Tracking", "Goals we are pursuing"};
    }
    void permissionFilter()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, missing);
        QFETCH(QString, section);
        QFETCH(QStringList, labels);
        const QList<MenuSection> input
            = table == QLatin1String("setup") ? menu_tables::setupMenuSections({}) : menu_tables::commandCenterMenuSections();
        const QList<MenuSection> kept = menu_tables::filterMenuSectionsByPermission(input, grantingAllBut(missing));
        QCOMPARE(menuLabels(kept, section), labels);
    }

    // The column filters by the team its source gives at each rebuild (its root's, whichever
    // root is the newest), and shows every row while the source gives none.
    void columnFollowsTheTeamItIsGiven()
    {
        TeamWithout team;
        team.missing = {QStringLiteral("contacts_view")};
        // Captured by reference below, so assigning it later changes what the source returns. The
        // column notices only when it rebuilds, which is why rebuild() follows the assignment.
        const TeamContextAccess* given = nullptr;
        MenuColumnModel::Sources sources;
        sources.team = [&given] { return given; };
        MenuColumnModel column(std::move(sources));
        column.setMenu(MenuColumnModel::CommandCenter);
        QVERIFY(columnLabels(column).contains(QStringLiteral("Contacts")));
        given = &team;
        column.rebuild();
        QVERIFY(!columnLabels(column).contains(QStringLiteral("Contacts")));
        // A row without the missing key must survive, which tells filtering apart from an emptied
        // menu.
        QVERIFY(columnLabels(column).contains(QStringLiteral("Supporters")));
        // The same table filtered by the team directly.
        QCOMPARE(menuLabels(menu_tables::filterMenuSectionsByPermission(menu_tables::commandCenterMenuSections(), &team),
                            QStringLiteral("PEOPLE")),
                 (QStringList{"Team", "Supporters", "Leaders", "My Card"}));
    }

    // The permission check comes first and ends the matter when it fails; isVisible is a callback
    // that must not run for a row the user may not see. The counter shows it: 0 calls after the
    // refused pass, 1 after the granted one.
    void visibilityNotAskedWhenPermissionFails()
    {
        int asked = 0;
        MenuItem item;
        item.label = QStringLiteral("x");
        item.permissionKey = QStringLiteral("k");
        item.isVisible = [&asked] {
            ++asked;
            return std::optional<bool>();
        };
        const QList<MenuSection> input{{QStringLiteral("S"), {item}}};
        QVERIFY(menu_tables::filterMenuSectionsByPermission(input, grantingAllBut({"k"})).isEmpty());
        QCOMPARE(asked, 0);
        // An empty answer counts as visible.
        QCOMPARE(menu_tables::filterMenuSectionsByPermission(input, grantingAllBut({})).size(), 1);
        QCOMPARE(asked, 1);
    }

    void selection_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("provider row") << "setup" << "/input-streams?provider=news" << QStringList{"News"};
        // Provider rows share one path and differ only in their query, so the path alone selects
        // none of them.
        QTest::newRow("bare provider path") << "setup" << "/input-streams" << QStringList{};
        QTest::newRow("below goals") << "setup" << "/goals/123" << QStringList{"Goals"};
        // A prefix counts only up to a slash: "/goals/123" lies below "/goals", while "/goalsx" is
        // a different page.
        QTest::newRow("letters after goals") << "setup" << "/goalsx" << QStringList{};
        // Every query key of the row must be in the location, but the location may carry more,
        // such as x=1 here.
        QTest::newRow("extra query keys") << "settings" << "/onboarding/ai-consent?readOnly=true&x=1" << QStringList{"AI and your data"};
        QTest::newRow("query missing") << "settings" << "/onboarding/ai-consent" << QStringList{};
        QTest::newRow("deeper row only") << "commandCenter" << "/analytics/campaigns" << QStringList{"Campaigns"};
        // Both "/analytics" and "/analytics/campaigns" are prefixes of this location; the longer
        // one wins and the shorter must stay unselected. For "/analytics/posts" no deeper row
        // fits, so the selection falls back to the page above.
        QTest::newRow("below the deeper row") << "commandCenter" << "/analytics/campaigns/c1" << QStringList{"Campaigns"};
        QTest::newRow("the page above") << "commandCenter" << "/analytics" << QStringList{"Your SM Analytics"};
        QTest::newRow("a sibling of the deeper row") << "commandCenter" << "/analytics/posts" << QStringList{"Your SM Analytics"};
    }
    void selection()
    {
        QFETCH(QString, table);
        QFETCH(QString, location);
        QFETCH(QStringList, selected);
        // The provider counts are positive because a provider without any gets no row, and the
        // News case needs one to select.
        const QList<MenuSection> sections = table == QLatin1String("setup")
            ? menu_tables::setupMenuSections(menu_tables::providerTrackingItems({{"news", 3}, {"twitter", 1}}))
            : table == QLatin1String("commandCenter") ? menu_tables::commandCenterMenuSections()
                                                      : menu_tables::settingsMenuSections(std::nullopt);
        // Labels are gathered over all the sections, so a second row lit by mistake fails the
        // comparison too.
        QCOMPARE(selectedAt(sections, location), selected);
    }

    // A bare route loses to a row of its section with the same base whose query matches.
    void specificRowWins()
    {
        MenuItem all;
        all.route = QStringLiteral("/feed");
        all.label = QStringLiteral("All");
        MenuItem news;
        news.route = QStringLiteral("/feed?kind=news");
        news.label = QStringLiteral("News");
        // At kind=news both rows share the base "/feed", but only News may be selected. At kind=x
        // the News query fails, which leaves the bare row to take it.
        const QList<MenuSection> sections{{QStringLiteral("S"), {all, news}}};
        QCOMPARE(selectedAt(sections, QStringLiteral("/feed?kind=news")), QStringList{"News"});
        QCOMPARE(selectedAt(sections, QStringLiteral("/feed?kind=x")), QStringList{"All"});
    }

    // Rows come in the table's own order, not the input's: webhook is given first and ends last.
    // An entry with count 0 is dropped, and so is an unknown provider, even with a count of 9.
    void providerRowsInFixedOrder()
    {
        const QList<MenuItem> rows = menu_tables::providerTrackingItems({{"webhook_generic", 1}, {"news", 2}, {"meta_ads", 4},
                                                                          {"twitter", 0}, {"unknown", 9}});
        QStringList seen;
        for (const MenuItem& r : rows) seen.append(r.label + QLatin1Char('|') + r.route + QLatin1Char('|') + r.iconAsset);
        QCOMPARE(seen, (QStringList{"News|/input-streams?provider=news|assets/icons/news.svg",
                                    "Meta Ads|/input-streams?provider=meta_ads|assets/icons/facebook.svg",
                                    "Webhook|/input-streams?provider=webhook_generic|assets/icons/automated.svg"}));
        // Index 1 and its chip can be read here because the comparison above leaves the test on
        // any mismatch.
        QCOMPARE(rows.at(1).countChip->count, 4);
    }

    // In the chip column -1 stands for no chip, which is what both zero and negative counts must
    // give.
    void chips_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("chip");
        QTest::newRow("positive") << 3 << 3;
        QTest::newRow("zero") << 0 << -1;
        QTest::newRow("negative") << -2 << -1;
    }
    void chips()
    {
        QFETCH(int, count);
        QFETCH(int, chip);
        MenuItem item;
        item.countKey = QStringLiteral("tasks");
        // Only the item's own key gets the count, so a chip of 3 also shows that the lookup went
        // through countKey.
        const auto counts = [count](const QString& key) { return key == QLatin1String("tasks") ? count : 0; };
        QCOMPARE(menu_tables::chipCount(item, counts).value_or(-1), chip);
        QVERIFY(!menu_tables::chipCount(item, {})); // counts not plugged in yet
    }

    void uploadLogsByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("diagnostics");
        QTest::newRow("admin, any case") << "admin" << QStringList{"Upload Logs", "Copy IDs"};
        QTest::newRow("debug") << "DEBUG" << QStringList{"Upload Logs", "Copy IDs"};
        QTest::newRow("member") << "MEMBER" << QStringList{"Copy IDs"};
        // The empty string stands for having no role and is turned into an empty optional before
        // the table is built.
        QTest::newRow("none") << "" << QStringList{"Copy IDs"};
    }
    void uploadLogsByRole()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, diagnostics);
        const QList<MenuSection> table = menu_tables::settingsMenuSections(role.isEmpty() ? std::nullopt : std::optional(role));
        QCOMPARE(menuLabels(table, QStringLiteral("DIAGNOSTICS")), diagnostics);
        // Relies on DIAGNOSTICS being the second section and Upload Logs its first row; moving
        // either in the table means changing these indexes. Two labels mean the role may upload,
        // so only then is there an action to check.
        if (diagnostics.size() == 2) QCOMPARE(table.at(1).items.at(0).action, QStringLiteral("uploadLogs"));
    }
};

MORVANE_TEST(MenuTablesTest)
#include "menu_tables_test.moc"
