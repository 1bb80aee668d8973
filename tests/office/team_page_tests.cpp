// The team page's controller against the loopback server: the counts row and the cards' words
// and tones, paging within 200 px of the end, a failed further page asked again, a refresh that
// replaces the list and drops a further page answered after it began, and a failure page that
// reads as an error, never as an empty team.

#include "people_fixtures.h"

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/team_page_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace people_test;

namespace {

std::vector<PeopleJson> numberedMembers(int from, int count)
{
    std::vector<PeopleJson> out;
    for (int i = from; i < from + count; ++i) out.push_back(memberRecord(i, "Member " + std::to_string(i)));
    return out;
}

// 25 members: 20 on page 1, 5 on page 2; a page asked for again answers the same.
loopback::Reply twoPages(const loopback::Request& r)
{
    if (r.path != QLatin1String("/teams/members")) return loopback::Reply::json(404, "{}");
    return r.queryValue(QStringLiteral("page")) == QLatin1String("2") ? memberPage(numberedMembers(21, 5), 2, false)
                                                                      : memberPage(numberedMembers(1, 20), 1, true);
}

int pageRequests(const loopback::Server& server, const char* page)
{
    int n = 0;
    for (const loopback::Request& r : server.requestsTo(QStringLiteral("GET"), QStringLiteral("/teams/members")))
        n += r.queryValue(QStringLiteral("page")) == QLatin1String(page);
    return n;
}

QVariant roleOf(TeamPageController* page, int row, TeamMemberListModel::Role role)
{
    return page->members()->data(page->members()->index(row), role);
}

} // namespace

class TeamPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counts_data()
    {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QList<int>>("counts"); // total, admins, members, viewers
        QTest::addColumn<bool>("viewersShown");
        QTest::newRow("no viewers: three cards") << QStringList{"ADMIN", "MEMBER", "MEMBER"} << QList<int>{3, 1, 2, 0} << false;
        QTest::newRow("one viewer: four cards") << QStringList{"ADMIN", "VIEWER"} << QList<int>{2, 1, 0, 1} << true;
        QTest::newRow("an owner counts only in Total") << QStringList{"OWNER", "MEMBER"} << QList<int>{2, 0, 1, 0} << false;
        QTest::newRow("roles compare exactly") << QStringList{"admin", "Viewer"} << QList<int>{2, 0, 0, 0} << false;
    }
    void counts()
    {
        QFETCH(QStringList, roles);
        QFETCH(QList<int>, counts);
        QFETCH(bool, viewersShown);
        FeatureRig<OfficeFeature> rig;
        std::vector<PeopleJson> items;
        for (int i = 0; i < roles.size(); ++i) items.push_back(memberRecord(i, std::string("M").append(std::to_string(i)), roles.at(i).toStdString()));
        rig.server().route("GET", "/teams/members", memberPage(items, 1, false, 1));
        auto* page = rig.open<TeamPageController>("/team");
        QVERIFY(page);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE((QList<int>{page->totalCount(), page->adminCount(), page->memberCount(), page->viewerCount()}), counts);
        QCOMPARE(page->showsViewers(), viewersShown);
        for (int row = 0; row < roles.size(); ++row) {
            const QString role = roles.at(row);
            const int tone = role == QLatin1String("ADMIN")    ? TeamTone::Info
                           : role == QLatin1String("MEMBER")   ? TeamTone::Accent
                           : role == QLatin1String("VIEWER")   ? TeamTone::Success
                                                              : TeamTone::Secondary;
            QCOMPARE(roleOf(page, row, TeamMemberListModel::RoleToneRole).toInt(), tone);
            QCOMPARE(roleOf(page, row, TeamMemberListModel::RoleWordRole).toString(), role);
        }
    }

    // The card's words: the status upper-cased (success only for exactly "ACTIVE"), the initial
    // or "?", the primary mark.
    void cardWords()
    {
        FeatureRig<OfficeFeature> rig;
        PeopleJson lower = memberRecord(1, "ines duarte", "MEMBER", "active");
        PeopleJson nameless = memberRecord(2, "", "VIEWER");
        nameless["isPrimary"] = true;
        rig.server().route("GET", "/teams/members", memberPage({lower, nameless}, 1, false, 1));
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(roleOf(page, 0, TeamMemberListModel::StatusTagRole).toString(), QStringLiteral("ACTIVE"));
        QCOMPARE(roleOf(page, 0, TeamMemberListModel::StatusToneRole).toInt(), int(TeamTone::Secondary));
        QCOMPARE(roleOf(page, 0, TeamMemberListModel::InitialRole).toString(), QStringLiteral("I"));
        QCOMPARE(roleOf(page, 1, TeamMemberListModel::StatusToneRole).toInt(), int(TeamTone::Success));
        QCOMPARE(roleOf(page, 1, TeamMemberListModel::InitialRole).toString(), QStringLiteral("?"));
        QVERIFY(roleOf(page, 1, TeamMemberListModel::PrimaryRole).toBool());
        QVERIFY(!roleOf(page, 0, TeamMemberListModel::PrimaryRole).toBool());
    }

    // Within 200 px of the end the next page comes, once; after the last page nothing is asked.
    void paging()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().setFallback(twoPages);
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->totalCount(), 20);
        QCOMPARE(rig.server().requestsTo("GET", "/teams/members").first().queryValue("limit"), QStringLiteral("20"));
        page->scrolled(201);
        QVERIFY(settle());
        QCOMPARE(pageRequests(rig.server(), "2"), 0);
        page->scrolled(200);
        page->scrolled(150); // while the page is on its way: no second request
        QTRY_COMPARE(page->totalCount(), 25);
        QCOMPARE(pageRequests(rig.server(), "2"), 1);
        QCOMPARE(page->currentPage(), 2);
        QVERIFY(!page->hasMore());
        page->scrolled(0);
        QVERIFY(settle());
        QCOMPARE(rig.server().requestsTo("GET", "/teams/members").size(), 2);
    }

    // A further page that failed keeps the list and the page number; the next scroll asks for
    // the same page again.
    void failedFurtherPage()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().setFallback(twoPages);
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        rig.server().enqueue("GET", "/teams/members", loopback::Reply::json(500, R"({"message":"down"})"));
        page->scrolled(10);
        QTRY_VERIFY(!page->loadingMore());
        QCOMPARE(page->totalCount(), 20);
        QCOMPARE(page->currentPage(), 1);
        QCOMPARE(page->view(), PageView::State::Ready);
        page->scrolled(10);
        QTRY_COMPARE(page->totalCount(), 25);
        QCOMPARE(pageRequests(rig.server(), "2"), 2);
    }

    // Pull to refresh after paging starts from page 1 and replaces the list.
    void refreshAfterPaging()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().setFallback(twoPages);
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        page->scrolled(0);
        QTRY_COMPARE(page->totalCount(), 25);
        page->refresh();
        QVERIFY(page->refreshing());
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->totalCount(), 20);
        QCOMPARE(page->currentPage(), 1);
        QVERIFY(page->hasMore());
        QCOMPARE(pageRequests(rig.server(), "1"), 2);
    }

    // A further page answered after a refresh began is dropped: the reloaded list stands alone.
    void furtherPageAfterRefreshIsDropped()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().setFallback(twoPages);
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        rig.server().setHeld(true);
        page->scrolled(0);
        QTRY_COMPARE(rig.server().heldCount(), 1);
        rig.server().setHeld(false);
        page->refresh();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->totalCount(), 20);
        // Page 2 of the list before the refresh comes last.
        QSignalSpy settled(page, &TeamPageController::settled);
        rig.server().releaseHeld();
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(page->totalCount(), 20);
        QCOMPARE(page->currentPage(), 1);
        QVERIFY(!page->loadingMore());
        QVERIFY(page->hasMore());
    }

    // The service's failure page (total pages 0) is an error; a successful empty reply, even one
    // that counts no pages, is an empty team.
    void failureAgainstEmpty_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<PageView::State>("view");
        QTest::newRow("server failure") << 500 << QByteArray(R"({"message":"down"})") << PageView::State::Error;
        QTest::newRow("unreadable member") << 200 << QByteArray(R"({"status":"success","data":{"items":[{"name":5}]}})")
                                           << PageView::State::Error;
        QTest::newRow("no members") << 200
                                    << QByteArray(R"({"status":"success","data":{"items":[],"pagination":{"page":1,"limit":20,"total":0,"totalPages":0,"hasNext":false}}})")
                                    << PageView::State::Empty;
        QTest::newRow("no members, as a list") << 200 << QByteArray(R"({"status":"success","data":[]})") << PageView::State::Empty;
    }
    void failureAgainstEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(PageView::State, view);
        FeatureRig<OfficeFeature> rig;
        rig.server().enqueue("GET", "/teams/members", loopback::Reply::json(status, body));
        rig.server().route("GET", "/teams/members", memberPage(numberedMembers(1, 2), 1, false, 1));
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_VERIFY(page->view() != PageView::State::Loading);
        QCOMPARE(page->view(), view);
        QCOMPARE(page->errorText(), view == PageView::State::Error ? QStringLiteral("Failed to load team members") : QString());
        if (view != PageView::State::Error) return;
        // "Try Again" loads from page 1.
        page->load();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->totalCount(), 2);
    }

    void tapOpensTheMember()
    {
        FeatureRig<OfficeFeature> rig;
        PeopleJson odd = memberRecord(1, "Odd Id");
        odd["userId"] = "a/b c";
        rig.server().route("GET", "/teams/members", memberPage({odd}, 1, false, 1));
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(404, "{}"); });
        auto* page = rig.open<TeamPageController>("/team");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        page->openMember(0);
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/team/member/a%2Fb%20c"));
    }
};

MORVANE_TEST(TeamPageTest)
#include "team_page_tests.moc"
