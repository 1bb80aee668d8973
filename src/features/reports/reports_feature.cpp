/*
 * Registers the pages of the reports feature when it is constructed, each under its name with its
 * QML file and a builder for its controller. The two builder templates differ only in whether the
 * route's arguments reach the controller.
 */
#include "features/reports/reports_feature.h"

#include "features/reports/audit_detail_controller.h"
#include "features/reports/audit_page_controller.h"
#include "features/reports/mentions_dossier_request_controller.h"
#include "features/reports/mentions_report_controllers.h"
#include "features/reports/report_detail_controller.h"
#include "features/reports/reports_page_controller.h"
#include "routing/page_registry.h"

namespace {

QUrl reportsPageUrl(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Reports/") + QLatin1String(file)); }

// A page whose controller reads the route's arguments (the list's kind, a report's id).
template <class Controller>
PageRegistry::ControllerBuilder routedOver(Core& core)
{
    // Holds core by reference and uses it each time a page is built, so core has to outlive the
    // registered builders. The controller gets no parent here.
    return [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
        auto* controller = new Controller(core);
        // Set before the controller is returned, so the report id is already in place when the
        // page calls start().
        controller->setRouteArguments(arguments);
        return controller;
    };
}

template <class Controller>
PageRegistry::ControllerBuilder madeOver(Core& core)
{
    // Drops the arguments, so a controller that needs an id from its route has to be registered
    // with routedOver instead.
    return [&core](const RouteState&, const QVariantMap&) -> QObject* { return new Controller(core); };
}

} // namespace

ReportsFeature::ReportsFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("ReportsPage"), reportsPageUrl("ReportsPage.qml"), routedOver<ReportsPageController>(core));
    pages.add(QStringLiteral("ReportDetailPage"), reportsPageUrl("ReportDetailPage.qml"), routedOver<ReportDetailController>(core));
    pages.add(QStringLiteral("MentionsCurrentPage"), reportsPageUrl("MentionsCurrentPage.qml"), madeOver<MentionsCurrentController>(core));
    pages.add(QStringLiteral("MentionsDossierPage"), reportsPageUrl("MentionsDossierPage.qml"), madeOver<MentionsDossierRequestController>(core));
    pages.add(QStringLiteral("MentionsDossierReportPage"), reportsPageUrl("MentionsDossierReportPage.qml"),
              routedOver<MentionsDossierReportController>(core));
    pages.add(QStringLiteral("AuditPage"), reportsPageUrl("AuditPage.qml"), madeOver<AuditPageController>(core));
    pages.add(QStringLiteral("AuditDetailPage"), reportsPageUrl("AuditDetailPage.qml"), routedOver<AuditDetailController>(core));
}

ReportsFeature::~ReportsFeature() = default;
