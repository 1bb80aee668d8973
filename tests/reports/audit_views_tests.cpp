// The audit pages offscreen against the local backend: the start card with its competitor chips
// (a tap turns one owner's two chips together) and the past audits; the detail page of the
// completed three-owner audit on an owner's tab with its sections open and its sentiment bar;
// and a start against the backend that reads back as pending.

#include "reports_view_rig.h"
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/page_driving.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/reports/reports_feature.h"
#include "features/reports/audit_detail_controller.h"
#include "features/reports/audit_page_controller.h"
#include "services/audit_service.h"
#include "theme/app_theme.h"
#include "utils/path_segment.h"
#include "utils/url_opener.h"

#include <QLocale>
#include <QPointer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QTest>


class AuditViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_feature = std::make_unique<FeatureRig<ReportsFeature>>();
        m_env = &m_feature->env();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->start({QStringLiteral("api")}));
        m_backend->pointClient(m_feature->core().http());
        m_backend->storeToken(*m_env);
    }
    void cleanup()
    {
        m_page.reset();
        m_harness.reset();
        m_backend.reset();
        m_env = nullptr;
        m_feature.reset();
    }

    void auditPage_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "audit_light.png";
        QTest::newRow("dark") << true << "audit_dark.png";
    }
    void auditPage()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load("AuditPage.qml", QStringLiteral("/audit"), dark, 1100);
        QTRY_VERIFY(shows(QStringLiteral("auditReportCard_3")));
        QObject* controller = m_controller.data();
        QCOMPARE(controller->property("selectAllLabel").toString(), QStringLiteral("Deselect all"));
        // Ada's two accounts turn off together.
        clickWhenStill(item(QStringLiteral("auditCompetitorChip_0")));
        QTRY_COMPARE(controller->property("selectAllLabel").toString(), QStringLiteral("Select all"));
        const QVariantList chips = controller->property("competitorChips").toList();
        QVERIFY(!chips.at(1).toMap().value("selected").toBool());
        QVERIFY(chips.at(2).toMap().value("selected").toBool());
        clickWhenStill(item(QStringLiteral("auditCompetitorChip_1")));
        QTRY_COMPARE(controller->property("selectAllLabel").toString(), QStringLiteral("Deselect all"));
        QCOMPARE(item(QStringLiteral("auditReportCard_2"))->findChild<QQuickItem*>(QStringLiteral("auditCardStatus"))->property("text"),
                 QVariant(QStringLiteral("Failed")));
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(paintedInModeSurface(image, dark));
    }

    // The start button sends the signed-in user's audit; the list reloads with it on top, processing.
    void startFromThePage()
    {
        load("AuditPage.qml", QStringLiteral("/audit"), false, 1100);
        QTRY_VERIFY(shows(QStringLiteral("auditReportCard_0")));
        auto* page = qobject_cast<AuditPageController*>(m_controller.data());
        QVERIFY(page);
        page->setUserIdReader([] { return std::optional<QString>(QStringLiteral("demo-user-1")); });
        const int before = m_harness->items(QStringLiteral("auditCardStatus")).size();
        clickWhenStill(item(QStringLiteral("auditStartButton")));
        QTRY_COMPARE(toastLines(m_env->services().toasts()), QStringList{"success|Audit started|You'll be notified when it's ready."});
        QTRY_COMPARE(m_harness->items(QStringLiteral("auditCardStatus")).size(), before + 1);
        QCOMPARE(item(QStringLiteral("auditReportCard_0"))->findChild<QQuickItem*>(QStringLiteral("auditCardStatus"))->property("text"),
                 QVariant(QStringLiteral("Processing")));
        QObject* controller = m_controller.data();
        QVERIFY(!controller->property("triggering").toBool());
    }

    // "Custom" shows both ends of the period; a picked start lands in its field and bounds the
    // end picker, whose last day is today.
    void customPeriod()
    {
        load("AuditPage.qml", QStringLiteral("/audit"), false, 1100);
        QTRY_VERIFY(shows(QStringLiteral("auditReportCard_0")));
        QObject* controller = m_controller.data();
        QVERIFY(!shows(QStringLiteral("auditDateFields")));
        clickWhenStill(item(QStringLiteral("auditPreset_custom")));
        QTRY_VERIFY(shows(QStringLiteral("auditDateFields")));
        const QDate today = m_env->clock().now().toLocalTime().date();
        const auto fieldText = [this](const char* field) {
            return item(QString::fromLatin1(field))->findChild<QQuickItem*>(QStringLiteral("dateFieldText"))->property("text").toString();
        };
        QCOMPARE(fieldText("auditStartField"), QLocale(QLocale::English).toString(today.addDays(-30), QStringLiteral("MMM d, yyyy")));
        QCOMPARE(fieldText("auditEndField"), QLocale(QLocale::English).toString(today, QStringLiteral("MMM d, yyyy")));

        QObject* startPicker = m_harness->object(QStringLiteral("auditStartPicker"));
        clickWhenStill(item(QStringLiteral("auditStartField")));
        QTRY_VERIFY(startPicker->property("opened").toBool());
        QCOMPARE(startPicker->property("firstDate").toDateTime().date(), today.addDays(-365));
        QCOMPARE(startPicker->property("lastDate").toDateTime().date(), today);
        const QDateTime picked(today.addDays(-50), QTime(0, 0));
        QVERIFY(QMetaObject::invokeMethod(startPicker, "finish", Q_ARG(QVariant, QVariant(picked))));
        QTRY_COMPARE(fieldText("auditStartField"), QLocale(QLocale::English).toString(picked.date(), QStringLiteral("MMM d, yyyy")));
        QCOMPARE(controller->property("range").toString(), QStringLiteral("custom"));
        QObject* endPicker = m_harness->object(QStringLiteral("auditEndPicker"));
        QCOMPARE(endPicker->property("firstDate").toDateTime().date(), picked.date());
        QCOMPARE(endPicker->property("lastDate").toDateTime().date(), today);
    }

    void detailPage_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "audit_detail_light.png";
        QTest::newRow("dark") << true << "audit_detail_dark.png";
    }
    void detailPage()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load("AuditDetailPage.qml", QStringLiteral("/audit/local-audit-1"), dark, 1500);
        QTRY_VERIFY(shows(QStringLiteral("auditTabs")));
        QCOMPARE(item(QStringLiteral("auditTab_2"))->property("text").toString(), QStringLiteral("Ada's Bakery"));
        QCOMPARE(item(QStringLiteral("auditTab_3"))->property("text").toString(), QStringLiteral("Competitor 2"));
        clickWhenStill(item(QStringLiteral("auditTab_1")));
        QObject* controller = m_controller.data();
        QTRY_COMPARE(controller->property("currentTab").toInt(), 1);
        // Open the owner's sections: the headers shown on this tab.
        QList<QQuickItem*> headers;
        QTRY_VERIFY((headers = shownItems(QStringLiteral("accordionHeader"))).size() == 5);
        // From the last up, so an opening section moves none of the headers still to tap.
        for (auto it = headers.crbegin(); it != headers.crend(); ++it) clickWhenStill(*it);
        // Every section has run fully open.
        for (QQuickItem* header : headers) {
            QQuickItem* accordion = header;
            while (accordion && !accordion->property("progress").isValid()) accordion = accordion->parentItem();
            QVERIFY(accordion);
            QTRY_COMPARE(accordion->property("progress").toDouble(), 1.0);
        }
        // The sentiment bar's segments stand as 62 : 30 : 8.
        QList<QQuickItem*> segments;
        QTRY_VERIFY((segments = shownItems(QStringLiteral("auditSentimentSegment_0"))).size() == 1 && segments.at(0)->width() > 0);
        const double positive = segments.at(0)->width();
        const double neutral = shownItems(QStringLiteral("auditSentimentSegment_1")).at(0)->width();
        const double negative = shownItems(QStringLiteral("auditSentimentSegment_2")).at(0)->width();
        QVERIFY(qAbs(positive / (positive + neutral + negative) - 0.62) < 0.01);
        QVERIFY(qAbs(negative / (positive + neutral + negative) - 0.08) < 0.01);
        QCOMPARE(shownItems(QStringLiteral("auditSentimentLabel_0")).at(0)->property("text").toString(), QStringLiteral("Positive 62%"));
        QVERIFY(shows(QStringLiteral("auditDownloadPdf")));
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(paintedInModeSurface(image, dark));
    }

    // Each state of the detail page shows its own body, and the PDF action only for a completed audit.
    void detailStates_data()
    {
        QTest::addColumn<QString>("reportId");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("completed without analysis") << "local-audit-plain" << "auditStatusHeader" << true;
        QTest::newRow("failed") << "local-audit-failed" << "auditFailureReason" << false;
        QTest::newRow("missing") << "local-audit-none" << "auditGoBack" << false;
    }
    void detailStates()
    {
        QFETCH(QString, reportId);
        QFETCH(QString, body);
        QFETCH(bool, pdf);
        load("AuditDetailPage.qml", QStringLiteral("/audit/") + pathSegment(reportId), false, 900);
        QTRY_VERIFY(shows(body));
        QCOMPARE(shows(QStringLiteral("auditDownloadPdf")), pdf);
        // Without an analysis the report is its status header alone: no overview, no sections.
        QVERIFY(shownItems(QStringLiteral("accordionHeader")).isEmpty());
        if (body == QLatin1String("auditFailureReason"))
            QVERIFY(item(body)->property("text").toString().startsWith(QStringLiteral("I couldn't read your Instagram account")));
    }

    // A start the backend takes reads back as pending, so the detail page polls it.
    void startedAuditReadsPending()
    {
        AuditService audits(m_env->services().http());
        const QDate today = QDate::currentDate();
        const AuditTriggerResult result = await(audits.triggerAudit({QStringLiteral("demo-user-1")}, today.addDays(-7).toString(Qt::ISODate),
                                                                   today.toString(Qt::ISODate), true, QStringList{QStringLiteral("comp-ada")}));
        QVERIFY(result.success);
        const QList<AuditReport> reports = await(audits.getReports(m_env->clock().now()));
        QVERIFY(reports.size() >= 5);
        QVERIFY(reports.at(0).isProcessing());
        QCOMPARE(reports.at(0).auditedUserIds, (QStringList{"demo-user-1", "comp-ada"}));
        AuditDetailController& page = *m_feature->open<AuditDetailController>(QStringLiteral("/audit/") + pathSegment(reports.at(0).id));
        page.start();
        QTRY_COMPARE(page.body(), AuditDetailController::Body::Generating);
        QVERIFY(page.pollArmed());
        // The failed audit reads with its reason; a range over a year is refused with the server's word.
        QCOMPARE(await(audits.getReportDetail(QStringLiteral("local-audit-failed"), m_env->clock().now()))->isFailed(), true);
        const AuditTriggerResult refused = await(audits.triggerAudit({QStringLiteral("demo-user-1")}, QStringLiteral("2024-01-01"),
                                                                    QStringLiteral("2026-01-01"), false));
        QCOMPARE(refused.message, std::optional<QString>(QStringLiteral("Range too long")));
    }

    // A completed audit's signed address serves its PDF without the app's sign-in; an audit that
    // is not completed has none.
    void completedAuditOffersItsPdf()
    {
        AuditService audits(m_env->services().http());
        const std::optional<QString> address = await(audits.getPdfUrl(QStringLiteral("local-audit-1")));
        QVERIFY(address);
        const QUrl url(*address);
        QVERIFY(UrlOpener::isOpenable(url));
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(reply->readAll().startsWith("%PDF-"));
        QCOMPARE(await(audits.getPdfUrl(QStringLiteral("local-audit-failed"))), std::nullopt);
    }

private:
    // The page file shown with the controller the location's route made.
    void load(const char* file, const QString& location, bool dark, int height)
    {
        m_harness = std::make_unique<KitHarness>(m_env->services());
        AppTheme::of(m_env->services()).setDark(dark);
        // As in the window: the page's toasts have a layer to go to.
        m_env->services().toasts().attachLayer();
        m_controller = m_feature->open<QObject>(location);
        m_page = reports_test::showPage(*m_harness, file, m_controller, 600, height);
        QVERIFY2(m_page, qPrintable(m_harness->errors()));
    }
    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && shownOnScreen(found);
    }
    QList<QQuickItem*> shownItems(const QString& name) const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* i : m_harness->items(name)) {
            if (shownOnScreen(i)) out << i;
        }
        return out;
    }

    std::unique_ptr<FeatureRig<ReportsFeature>> m_feature;
    TestEnv* m_env = nullptr;
    std::unique_ptr<LocalBackendRig> m_backend;
    std::unique_ptr<KitHarness> m_harness;
    QPointer<QObject> m_controller; // the route's, gone with its page
    std::unique_ptr<QQuickItem> m_page;
};

MORVANE_TEST(AuditViewTests)

#include "audit_views_tests.moc"
