/*
 * Registers two pages, giving for each a name, a QML address and a factory that makes the
 * controller when called. The factories hold their collaborators by reference, so core and the
 * work items feature must stay alive as long as a page can still be opened. HelpFeature has no
 * state: its work ends with its constructor.
 */
#include "features/help/help_feature.h"

#include "features/help/help_hub_controller.h"
#include "features/help/supporter_pdf_client.h"
#include "features/help/what_i_make_controller.h"
#include "features/work_items/work_items_feature.h"
#include "routing/page_registry.h"
#include "routing/permission_utils.h"
#include "utils/url_opener.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void copyHelpText(const QString& text)
{
    // The cast gives null when there is no application object or it has no GUI; the copy is then
    // skipped.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui) gui->clipboard()->setText(text);
}

} // namespace

HelpFeature::HelpFeature(Core& core, WorkItemsFeature& workItems)
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("WhatIMakePage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Help/WhatIMakePage.qml")),
              [&workItems, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new WhatIMakeController(
                      {workItems.skills(), core.toasts(), [] { return PermissionUtils::hasPermission(QStringLiteral("skill_management")); }});
              });
    // http is a reference, so lambdas capturing it refer to the client itself and can still run
    // after this constructor returns.
    DioClient& http = core.http();
    const UrlOpener& urls = core.urls();
    pages.add(QStringLiteral("HelpHubPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Help/HelpHubPage.qml")),
              [&http, &urls, &toasts = core.toasts()](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // An argument the route lacks reads as empty text, and an empty itemType means
                  // all types.
                  return new HelpHubController(
                      {toasts, [&http] { return SupporterPdfClient::signedUrl(http); },
                       &copyHelpText, [&urls](const QUrl& url) { return urls.openExternal(url); }},
                      arguments.value(QStringLiteral("itemType")).toString(), arguments.value(QStringLiteral("topic")).toString());
              });
}
