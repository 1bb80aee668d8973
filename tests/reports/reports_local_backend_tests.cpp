// The reports and the dossier of the local backend, as a user trying them: every report of the
// subjects' list opens and reads, the full report shows all five sections, the special lists of
// both capabilities name routes the client knows, the live mentions gain their summary on the
// second read, a stored dossier and its PDF address, and the ad-hoc request kept.

#include "reports/reports_endpoints.h"

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/reports/mentions_report_view_model.h"
#include "features/reports/report_detail_view.h"
#include "features/reports/mentions_dossier_service.h"
#include "services/reports_service.h"

#include <QTest>

// Drives the report, special-list and mentions services over HTTP against a backend started for
// this one test, so the list endpoints, the detail endpoints and the client's parsing are checked
// against each other. One method runs everything in sequence on the same backend, and that state
// matters: ids found in the subjects' list are fetched one by one, the live mentions are read
// twice, and the last check looks inside the backend at what the earlier calls left there. The
// client must be pointed at the backend before a service sends anything.
class ReportsLocalBackendTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportsAndDossiersRead()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        ReportsService reports(env.services().http(), env.clock());

        const ReportsListResponse list = await(reports.list());
        QCOMPARE(list.subjects.size(), 5);
        QCOMPARE(list.goals.size(), 2);
        // The three periods are optional, so a subject without, say, a monthly report is passed
        // over. Fetching by the listed id proves that the list names no report the detail endpoint
        // lacks.
        for (const SubjectReportRow& row : list.subjects)
            for (const auto& slot : {row.yesterday, row.lastWeek, row.lastMonth})
                if (slot) QCOMPARE(await(reports.getReport(slot->id)).id, slot->id);
        QCOMPARE(await(reports.getLatestReportIdForSubject(QStringLiteral("subj-central"))), std::optional<QString>(QStringLiteral("local-report-1")));

        const ReportDetail full = await(reports.getReport(QStringLiteral("local-report-1")));
        const report_detail_view::Layout layout = report_detail_view::decide(full, env.clock().now());
        QVERIFY(layout.showsSeeing && layout.showsWhere && layout.showsMoved && layout.showsWho && layout.showsNext);
        // Two different kinds of sparse report: the monthly one carries no structured part at all,
        // while the quiet one goes through the layout decision and comes out as wholly empty.
        QVERIFY(await(reports.getReport(QStringLiteral("local-report-monthly"))).report == std::nullopt);
        QVERIFY(report_detail_view::decide(await(reports.getReport(QStringLiteral("local-report-quiet"))), env.clock().now()).showsAllEmpty);

        const SpecialReportsListResponse dossiers = await(reports.listSpecial(QStringLiteral("mentions_dossier")));
        QCOMPARE(dossiers.rows.first().detailRoute, QStringLiteral("/mentions/reports/r-2026-03"));
        QCOMPARE(dossiers.rows.last().status, SpecialReportStatus::processing);
        // Seven characters are exactly "/audit/", so the route's shape is pinned and the id after
        // it stays free.
        QCOMPARE(await(reports.listSpecial(QStringLiteral("sm_audit"))).rows.first().detailRoute.left(7), QStringLiteral("/audit/"));

        MentionsDossierService service(env.services().http());
        const QDateTime now = env.clock().now();
        const MentionsReportViewModel first = MentionsReportViewModel::fromCurrentMentions(await(service.getCurrentMentions()), now);
        QCOMPARE(first.mentions.size(), 12);
        QVERIFY(!first.synthesis && first.pendingHint);
        // Must stay a separate request: the first reply has a pending hint and no synthesis, the
        // second has the synthesis. Both use the same now, so the clock cannot explain the
        // difference.
        const MentionsReportViewModel second = MentionsReportViewModel::fromCurrentMentions(await(service.getCurrentMentions()), now);
        QVERIFY(second.synthesis && second.synthesis->counters);

        const MentionsReportViewModel stored = MentionsReportViewModel::fromDossierReport(await(service.getReport(QStringLiteral("r-2026-03"))));
        QCOMPARE(stored.totalMentions, 18);
        QVERIFY(!stored.mentions.isEmpty());
        // The port is left open in the check; only the loopback host and the ending are fixed.
        const std::optional<QString> pdf = await(service.getReportPdfUrl(QStringLiteral("r-2026-03")));
        QVERIFY(pdf && pdf->startsWith(QLatin1String("http://127.0.0.1:")) && pdf->endsWith(QLatin1String(".pdf")));

        const SelfDossierResult self = await(service.requestSelfDossier(QStringLiteral("7d")));
        QVERIFY(self.dispatched);
        AdHocDossierRequest request;
        request.subjectName = QStringLiteral("Brennick");
        request.recipientEmail = QStringLiteral("ops@example.com");
        await(service.requestDossier(request));
        // Compares raw bytes, so key order counts. The single entry also shows that the self
        // dossier above is not recorded here.
        QCOMPARE(local_reports::adHocRequests(backend.backend()), QList<QByteArray>{R"({"subjectName":"Brennick","recipientEmail":"ops@example.com"})"});
    }
};

MORVANE_TEST(ReportsLocalBackendTests)
#include "reports_local_backend_tests.moc"
