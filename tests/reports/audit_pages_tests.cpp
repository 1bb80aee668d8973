// The audit page's and the audit detail page's controllers over the loopback server, the fake
// clock and a team context of their own: the period and competitor choice, what a start sends,
// the past-audit cards and snapshot; the detail page's poll counted at the server while the
// clock advances, its bodies, tabs, PDF and snapshot.

#include "audit_rig.h"

#include "features/reports/audit_detail_controller.h"
#include "features/reports/audit_page_controller.h"
#include "support/test_main.h"
#include "utils/path_segment.h"
#include "view_models/team_context_view_model.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QByteArray kAuditCompetitors = R"({"status":"success","data":{"items":[
    {"competitorUserId":"c1","name":"Ada","accounts":[{"id":"a1","platform":"INSTAGRAM"},{"id":"a2","platform":"TIKTOK"}]},
    {"competitorUserId":"c2","name":"Ben","accounts":[{"id":"b1","platform":"FACEBOOK"}]}]}})";

const QByteArray kAuditThreeOwners = R"({"id":"r1","status":"COMPLETED","startDate":"2026-03-05","endDate":"2026-04-04",
    "platforms":["INSTAGRAM"],"includeCompetitors":true,"auditedUserIds":["me","c1","c2"],"userCount":3,
    "auditedUsers":{"c1":"Ada"},"aiAnalysis":{"executiveBriefing":"Brief","narratives":{"me":[{"narrative":"N"}]}}})";

QByteArray auditWithStatus(const char* status)
{
    return QByteArray(R"({"id":"r1","status":")") + status + R"(","auditedUserIds":["me"],"aiAnalysis":{}})";
}

} // namespace

class AuditPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<AuditRig>();
        m_rig->env.clock().set(QDateTime::fromString(QStringLiteral("2026-04-10T12:00:00Z"), Qt::ISODate));
        m_rig->competitorsBody = kAuditCompetitors;
    }
    void cleanup()
    {
        m_page = nullptr;
        m_rig->env.services().setTeamContext(nullptr);
        m_teams.reset();
        m_rig.reset();
    }

    void openingSelectsTheDefaults()
    {
        AuditPageController& page = open();
        QCOMPARE(page.range(), QStringLiteral("30d"));
        QVERIFY(page.includeCompetitors());
        QCOMPARE(page.selectedCompetitorIds(), (QSet<QString>{"c1", "c2"}));
        QVERIFY(page.showsCompetitorBox());
        QCOMPARE(page.competitorChips().size(), 3);
        // "Custom" keeps the last 30 days in the two fields.
        page.chooseCustom();
        QVERIFY(page.customShown());
        QCOMPARE(page.range(), QStringLiteral("custom"));
        QCOMPARE(page.startText(), QStringLiteral("Mar 11, 2026"));
        QCOMPARE(page.endText(), QStringLiteral("Apr 10, 2026"));
        // The pickers' bounds: the start from 365 days back to the end, the end from the start to now.
        const QDateTime now = m_rig->env.clock().now();
        QCOMPARE(page.startPickerFirst(), now.addDays(-365));
        QCOMPARE(page.endDate(), now);
        page.setCustomStart(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
        QCOMPARE(page.startDate(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
        QCOMPARE(page.endPickerLast(), now);
        page.selectPreset(QStringLiteral("7d"));
        QVERIFY(!page.customShown());
        QCOMPARE(page.startDate(), now.addSecs(-604800));
    }

    void chipsOfOneOwnerTurnTogether()
    {
        AuditPageController& page = open();
        QCOMPARE(page.selectAllLabel(), QStringLiteral("Deselect all"));
        page.toggleCompetitor(QStringLiteral("c1"));
        const QVariantList chips = page.competitorChips();
        QVERIFY(!chips.at(0).toMap().value("selected").toBool());
        QVERIFY(!chips.at(1).toMap().value("selected").toBool());
        QVERIFY(chips.at(2).toMap().value("selected").toBool());
        QCOMPARE(page.selectAllLabel(), QStringLiteral("Select all"));
        page.toggleSelectAll();
        QCOMPARE(page.selectedCompetitorIds().size(), 2);
        QCOMPARE(page.selectAllLabel(), QStringLiteral("Deselect all"));
        page.toggleSelectAll();
        QVERIFY(page.selectedCompetitorIds().isEmpty());
    }

    void startSends_data()
    {
        QTest::addColumn<bool>("include");
        QTest::addColumn<bool>("deselect");
        QTest::addColumn<bool>("competitors");
        QTest::addColumn<QString>("body");
        const QString head = R"({"userIds":["L1"],"startDate":"2026-03-11","endDate":"2026-04-10",)";
        QTest::newRow("flag off") << false << false << true << head + R"("includeCompetitors":false})";
        QTest::newRow("flag on, all chosen") << true << false << true
                                             << head + R"("includeCompetitors":true,"competitorUserIds":["c1","c2"]})";
        QTest::newRow("flag on, none chosen") << true << true << true << head + R"("includeCompetitors":true,"competitorUserIds":[]})";
        QTest::newRow("no competitors") << true << false << false << head + R"("includeCompetitors":true})";
    }
    void startSends()
    {
        QFETCH(bool, include);
        QFETCH(bool, deselect);
        QFETCH(bool, competitors);
        QFETCH(QString, body);
        if (!competitors) m_rig->competitorsBody = R"({"status":"success","data":{"items":[]}})";
        m_rig->env.server().route("POST", "/sm-audit", loopback::Reply::json(200, R"({"status":"success"})"));
        joinTeam(QStringLiteral("L1"));
        AuditPageController& page = open();
        page.setUserIdReader([] { return std::optional<QString>(QStringLiteral("U1")); });
        if (!include) page.toggleIncludeCompetitors();
        if (deselect) page.toggleSelectAll();
        QCOMPARE(page.showsNoCompetitorsNote(), include && !competitors);
        page.triggerAudit();
        QVERIFY(page.triggering());
        QTRY_COMPARE(m_rig->count("POST", "/sm-audit"), 1);
        QCOMPARE(QString::fromUtf8(m_rig->env.server().requestsTo("POST", "/sm-audit").at(0).body), body);
    }

    void whoIsAudited()
    {
        m_rig->env.server().route("POST", "/sm-audit", loopback::Reply::json(200, R"({"status":"success"})"));
        AuditPageController& page = open();
        page.setUserIdReader([] { return std::optional<QString>(); });
        page.triggerAudit(); // nobody: nothing is sent
        QVERIFY(!page.triggering());
        page.setUserIdReader([] { return std::optional<QString>(QStringLiteral("U1")); });
        page.triggerAudit();
        QTRY_COMPARE(m_rig->count("POST", "/sm-audit"), 1);
        QVERIFY(m_rig->env.server().requestsTo("POST", "/sm-audit").at(0).body.startsWith(R"({"userIds":["U1"])"));
    }

    void successReloads()
    {
        m_rig->env.server().route("POST", "/sm-audit", loopback::Reply::json(200, R"({"status":"success"})"));
        AuditPageController& page = open();
        page.setUserIdReader([] { return std::optional<QString>(QStringLiteral("U1")); });
        m_rig->env.server().setHeld(true); // the reload waits, so its skeleton can be seen
        page.triggerAudit();
        QTRY_COMPARE(m_rig->env.server().heldCount(), 1);
        m_rig->env.server().releaseHeld();
        QTRY_COMPARE(toastLines(m_rig->feature.core().toasts()), QStringList{"success|Audit started|You'll be notified when it's ready."});
        QVERIFY(!page.triggering());
        QCOMPARE(page.viewState(), AuditPageController::ViewState::Loading);
        QTRY_COMPARE(m_rig->env.server().heldCount(), 2);
        m_rig->env.server().setHeld(false);
        m_rig->env.server().releaseHeld();
        QTRY_COMPARE(page.viewState(), AuditPageController::ViewState::Empty);
        QCOMPARE(m_rig->count("GET", "/sm-audit/reports"), 2);
        QCOMPARE(m_rig->count("GET", "/competitors"), 2);
    }

    void failureShowsTheMessage()
    {
        m_rig->env.server().route("POST", "/sm-audit", loopback::Reply::json(400, R"({"message":"Range too long"})"));
        AuditPageController& page = open();
        page.setUserIdReader([] { return std::optional<QString>(QStringLiteral("U1")); });
        page.triggerAudit();
        QTRY_VERIFY(!page.triggering());
        QCOMPARE(toastLines(m_rig->feature.core().toasts()).last(), QStringLiteral("error|Range too long|"));
        QCOMPARE(m_rig->count("GET", "/sm-audit/reports"), 1);
        QCOMPARE(page.range(), QStringLiteral("30d"));
    }

    void cards()
    {
        m_rig->reportsBody = R"({"status":"success","data":[
            {"id":"a/1","status":"PENDING","startDate":"2026-03-05T10:00:00","endDate":"2026-04-04T10:00:00","userCount":3,
             "platforms":["INSTAGRAM","TikTok"],"dashboardTeaser":"Teaser"},
            {"id":"a2","status":"FAILED","startDate":"2025-12-20T10:00:00","endDate":"2026-01-02T10:00:00"},
            {"id":"a3","status":"COMPLETED","executiveBriefing":"Brief"}]})";
        AuditPageController& page = open();
        QCOMPARE(page.viewState(), AuditPageController::ViewState::List);
        const QVariantList cards = page.reportCards();
        QCOMPARE(cards.size(), 3);
        const QVariantMap first = cards.at(0).toMap();
        QCOMPARE(first.value("statusLabel").toString(), QStringLiteral("Processing"));
        QCOMPARE(first.value("statusTone").toInt(), int(AuditTone::Warning));
        QCOMPARE(first.value("period").toString(), QStringLiteral("Mar 5 — Apr 4, 2026"));
        QCOMPARE(first.value("userCount").toString(), QStringLiteral("3"));
        QCOMPARE(first.value("platforms").toStringList(), (QStringList{"instagram", "tiktok"}));
        QCOMPARE(cards.at(1).toMap().value("statusLabel").toString(), QStringLiteral("Failed"));
        QCOMPARE(cards.at(1).toMap().value("period").toString(), QStringLiteral("Dec 20 — Jan 2, 2026"));
        QCOMPARE(cards.at(1).toMap().value("userCount").toString(), QString());
        QCOMPARE(cards.at(2).toMap().value("summary").toString(), QStringLiteral("Brief"));
        page.openReport(QStringLiteral("a/1"));
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/audit/a%2F1"));
    }

    void snapshot()
    {
        m_rig->reportsBody = R"({"status":"success","data":[{"id":"a1","status":"COMPLETED","startDate":"2026-03-05T00:00:00Z",
            "endDate":"2026-04-04T00:00:00Z","createdAt":"2026-04-04T01:00:00Z","platforms":["X"],"userCount":2}]})";
        m_rig->competitorsBody = R"({"status":"success","data":{"items":[
            {"competitorUserId":"c1","name":"Ada","accounts":[{"id":"a1","platform":"INSTAGRAM"}]},
            {"competitorUserId":"c2","name":"Ben","accounts":[{"id":"b1","platform":"FACEBOOK"}]},
            {"competitorUserId":"c3","name":"Cora","accounts":[{"id":"k1","platform":"X"}]}]}})";
        AuditPageController& page = open();
        page.toggleCompetitor(QStringLiteral("c2"));
        const ScreenSnapshot s = *page.buildScreenSnapshot();
        QCOMPARE(s.source, QStringLiteral("audit"));
        QCOMPARE(s.capturedAt, QStringLiteral("2026-04-10T12:00:00.000Z"));
        QCOMPARE(s.modules.size(), 2);
        QCOMPARE(s.modules.at(0).summary, std::optional<QString>(QStringLiteral("Range 30d · 2/3 competitors selected")));
        QCOMPARE(dumped(s.modules.at(0).toJson()),
                 QStringLiteral(R"({"moduleId":"audit.controls","title":"Audit controls","itemCount":1,)"
                                R"("summary":"Range 30d · 2/3 competitors selected","envelope":{"range":"30d",)"
                                R"("startDate":"2026-03-11T12:00:00.000Z","endDate":"2026-04-10T12:00:00.000Z",)"
                                R"("includeCompetitors":true,"competitorCount":3,"selectedCompetitorCount":2}})"));
        QCOMPARE(dumped(s.modules.at(1).toJson()),
                 QStringLiteral(R"({"moduleId":"audit.reports","title":"Past audit reports","itemCount":1,"summary":"1 report",)"
                                R"("envelope":{"reports":[{"id":"a1","status":"COMPLETED","startDate":"2026-03-05T00:00:00.000Z",)"
                                R"("endDate":"2026-04-04T00:00:00.000Z","platforms":["X"],"includeCompetitors":false,"userCount":2,)"
                                R"("createdAt":"2026-04-04T01:00:00.000Z"}]}})"));
    }

private:
    AuditPageController& open()
    {
        m_page = m_rig->feature.open<AuditPageController>(QStringLiteral("/audit"));
        m_page->start();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(int(m_page->viewState()) != int(AuditPageController::ViewState::Loading), true, 10000); }();
        return *m_page;
    }
    void joinTeam(const QString& leaderId)
    {
        m_teams = std::make_unique<TeamContextViewModel>(m_rig->env.preferences(), m_rig->env.services().auth());
        m_rig->env.services().setTeamContext(m_teams.get());
        SessionTeamMembership membership;
        membership.leaderId = leaderId;
        membership.leaderName = QStringLiteral("Lee");
        await(m_teams->setCurrentTeam(leaderId, membership));
    }

    std::unique_ptr<AuditRig> m_rig;
    std::unique_ptr<TeamContextViewModel> m_teams;
    QPointer<AuditPageController> m_page; // the route's, gone with its page
};

class AuditDetailTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_rig = std::make_unique<AuditRig>(); }
    void cleanup()
    {
        m_page = nullptr;
        m_rig.reset();
    }

    void pollsUntilCompleted()
    {
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("PENDING"));
        AuditDetailController& page = open(QStringLiteral("r1"));
        QCOMPARE(page.body(), AuditDetailController::Body::Generating);
        QVERIFY(!page.showsPdf());
        QVERIFY(page.pollArmed());
        advance(9999ms);
        QCOMPARE(m_rig->readsOf(QStringLiteral("r1")), 1);
        advance(1ms);
        QTRY_COMPARE(m_rig->readsOf(QStringLiteral("r1")), 2);
        QTRY_VERIFY(page.pollArmed());
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("PROCESSING"));
        advance(10s);
        QTRY_COMPARE(m_rig->readsOf(QStringLiteral("r1")), 3);
        QTRY_VERIFY(page.pollArmed());
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("COMPLETED"));
        advance(10s);
        QTRY_COMPARE(page.body(), AuditDetailController::Body::Report);
        QVERIFY(!page.pollArmed());
        QVERIFY(page.showsPdf());
        advance(60s);
        QCOMPARE(m_rig->readsOf(QStringLiteral("r1")), 4);
    }

    // A tick's read answered after a newer "Refresh" changes nothing and arms nothing.
    void lateTickReadIsDropped()
    {
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("PENDING"));
        AuditDetailController& page = open(QStringLiteral("r1"));
        m_rig->env.server().setHeld(true);
        advance(10s);
        QTRY_COMPARE(m_rig->env.server().heldCount(), 1); // the tick's read, answered PENDING later
        m_rig->env.server().setHeld(false);
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("COMPLETED"));
        page.refresh();
        QTRY_COMPARE(page.body(), AuditDetailController::Body::Report);
        QVERIFY(!page.pollArmed());
        m_rig->env.server().releaseHeld();
        QTRY_COMPARE(page.readsFinished(), 3);
        QCOMPARE(m_rig->readsOf(QStringLiteral("r1")), 3);
        QCOMPARE(page.body(), AuditDetailController::Body::Report);
        QVERIFY(!page.pollArmed());
        advance(30s);
        QCOMPARE(m_rig->readsOf(QStringLiteral("r1")), 3);
    }

    // Two reads in flight while processing leave one poll: the next tick makes one read.
    void refreshDuringTickKeepsOnePoll()
    {
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("PENDING"));
        AuditDetailController& page = open(QStringLiteral("r1"));
        m_rig->env.server().setHeld(true);
        advance(10s);
        page.refresh();
        QTRY_COMPARE(m_rig->env.server().heldCount(), 2);
        m_rig->env.server().setHeld(false);
        m_rig->env.server().releaseHeld();
        QTRY_COMPARE(page.readsFinished(), 3);
        QVERIFY(page.pollArmed());
        advance(10s);
        QTRY_COMPARE(m_rig->readsOf(QStringLiteral("r1")), 4);
        QVERIFY(settle());
        QCOMPARE(m_rig->readsOf(QStringLiteral("r1")), 4);
    }

    void failingReadWhilePollingPollsOn()
    {
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("PENDING"));
        AuditDetailController& page = open(QStringLiteral("r1"));
        m_rig->serveAuditFailure(QStringLiteral("r1"), 500);
        advance(10s);
        QTRY_COMPARE(m_rig->readsOf(QStringLiteral("r1")), 2);
        QTRY_VERIFY(page.pollArmed());
        QCOMPARE(page.body(), AuditDetailController::Body::Generating);
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("COMPLETED"));
        advance(10s);
        QTRY_COMPARE(page.body(), AuditDetailController::Body::Report);
    }

    void missingReport()
    {
        AuditDetailController& page = open(QStringLiteral("gone"));
        QCOMPARE(page.body(), AuditDetailController::Body::NotFound);
        QVERIFY(!page.pollArmed());
        page.goBack();
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/audit"));
    }

    void firstReadFailureOffersRetry()
    {
        m_rig->serveAuditFailure(QStringLiteral("r1"), 500);
        AuditDetailController& page = open(QStringLiteral("r1"));
        QCOMPARE(page.body(), AuditDetailController::Body::LoadError);
        QVERIFY(!page.pollArmed());
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("FAILED"));
        page.refresh();
        QTRY_COMPARE(page.body(), AuditDetailController::Body::Failed);
    }

    void closingEndsThePoll()
    {
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("PENDING"));
        open(QStringLiteral("r1"));
        QVERIFY(m_page->pollArmed());
        // Leaving the page lets its controller go with it.
        QVERIFY(m_rig->router->pop());
        QTRY_VERIFY(!m_page);
        advance(30s);
        QVERIFY(settle());
        QCOMPARE(m_rig->readsOf(QStringLiteral("r1")), 1);
    }

    void tabsAreRebuiltOnOverview()
    {
        m_rig->serveAudit(QStringLiteral("r1"), kAuditThreeOwners);
        AuditDetailController& page = open(QStringLiteral("r1"));
        QVERIFY(page.tabbed());
        QCOMPARE(page.tabs(), (QStringList{"Overview", "You", "Ada", "Competitor 2"}));
        QCOMPARE(page.usersText(), QStringLiteral("3 users"));
        QCOMPARE(page.dateRangeLabel(), QStringLiteral("3/5/2026 - 4/4/2026"));
        page.setCurrentTab(2);
        QSignalSpy rebuilt(&page, &AuditDetailController::tabsChanged);
        page.refresh();
        QTRY_COMPARE(rebuilt.count(), 1);
        QCOMPARE(page.currentTab(), 0);
        // One owner: no tabs; the column shows that owner's sections.
        m_rig->serveAudit(QStringLiteral("r2"), auditWithStatus("COMPLETED"));
        m_page = nullptr;
        QVERIFY(!open(QStringLiteral("r2")).tabbed());
    }

    void statusHeader_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("pdf");
        using B = AuditDetailController::Body;
        QTest::newRow("completed without analysis") << QByteArray(R"({"id":"r1","status":"COMPLETED"})") << int(B::Report)
                                                    << int(AuditTone::Success) << true;
        QTest::newRow("unknown status") << QByteArray(R"({"id":"r1","status":"ARCHIVED","aiAnalysis":{}})") << int(B::Report)
                                        << int(AuditTone::Warning) << false;
        QTest::newRow("failed") << QByteArray(R"({"id":"r1","status":"FAILED","errorMessage":"Token expired"})") << int(B::Failed)
                                << int(AuditTone::Error) << false;
    }
    void statusHeader()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, body);
        QFETCH(int, tone);
        QFETCH(bool, pdf);
        m_rig->serveAudit(QStringLiteral("r1"), record);
        AuditDetailController& page = open(QStringLiteral("r1"));
        QCOMPARE(int(page.body()), body);
        QCOMPARE(page.statusTone(), tone);
        QCOMPARE(page.showsPdf(), pdf);
        QVERIFY(!page.tabbed());
        if (body == int(AuditDetailController::Body::Failed)) QCOMPARE(page.failureReason(), QStringLiteral("Token expired"));
    }

    void pdf()
    {
        QList<QUrl> opened;
        m_rig->env.openUrlsWith([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        m_rig->serveAudit(QStringLiteral("r1"), auditWithStatus("COMPLETED"));
        AuditDetailController& page = open(QStringLiteral("r1"));
        m_rig->pdfBody = R"({"status":"success","data":{"signedUrl":"https:\/\/cdn.example\/r1.pdf?sig=1"}})";
        page.downloadPdf();
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0), QUrl(QStringLiteral("https://cdn.example/r1.pdf?sig=1")));
        m_rig->pdfBody = R"({"status":"success","data":{}})";
        page.downloadPdf();
        QTRY_COMPARE(toastLines(m_rig->feature.core().toasts()), QStringList{"error|PDF not available|"});
        QCOMPARE(opened.size(), 1);
    }

    void snapshotEnvelope()
    {
        m_rig->serveAudit(QStringLiteral("r1"), kAuditThreeOwners);
        AuditDetailController& page = open(QStringLiteral("r1"));
        QCOMPARE(dumped(*page.serializeReport()),
                 QStringLiteral(R"({"id":"r1","status":"COMPLETED","dateRange":"3/5/2026 - 4/4/2026","platforms":["INSTAGRAM"],)"
                                R"("userCount":3,"includeCompetitors":true})"));
        const ScreenSnapshot s = *page.buildSnapshot();
        QCOMPARE(s.source, QStringLiteral("audit.detail"));
        QCOMPARE(s.targetEntityId, std::optional<QString>(QStringLiteral("r1")));
        QCOMPARE(s.modules.at(0).title, QStringLiteral("This audit"));
        QCOMPARE(s.modules.at(0).itemCount, qint64(1));
    }

private:
    AuditDetailController& open(const QString& id)
    {
        // Over the audits list, as when a card is opened.
        m_page = m_rig->feature.push<AuditDetailController>(QStringLiteral("/audit/") + pathSegment(id));
        m_page->start();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(int(m_page->body()) != int(AuditDetailController::Body::Skeleton), true, 10000); }();
        return *m_page;
    }
    void advance(std::chrono::milliseconds by)
    {
        m_rig->env.clock().advance(by);
        QVERIFY(settle());
    }

    std::unique_ptr<AuditRig> m_rig;
    QPointer<AuditDetailController> m_page; // the route's, gone with its page
};

MORVANE_TEST(AuditPageTests)
MORVANE_TEST(AuditDetailTests)

#include "audit_pages_tests.moc"
