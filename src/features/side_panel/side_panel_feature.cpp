/*
 * Installs the artifact panel and registers four editor pages with the page registry, all from the
 * constructor. Three pages come with a factory that builds their controller from the route state
 * and arguments; the fourth is QML alone. The factories keep core by reference, so core has to
 * outlive the registry's use of them. Two of them also look up the artifact panel when they run
 * instead of holding a pointer from registration.
 */
#include "features/side_panel/side_panel_feature.h"

#include "app/save_file_request.h"
#include "features/side_panel/controller/artifact_panel_install.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/editors/deck_editor_controller.h"
#include "features/side_panel/editors/image_editor_controller.h"
#include "features/side_panel/editors/studio_workspace_controller.h"
#include "routing/page_registry.h"
#include "widgets/app/app_root_bridge.h"

#include <QUrl>

namespace {

QUrl editorPage(const char* file)
{
    // Names are read as Latin-1 and not looked up here, so a misspelt file surfaces only when the
    // page is loaded.
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/editors/") + QLatin1String(file));
}

} // namespace

SidePanelFeature::SidePanelFeature(Core& core)
{
    // The root's one panel, made on its first read.
    installArtifactPanel(AppRootBridge::of(core).root().providers(), core);
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("StudioWorkspacePage"), editorPage("StudioWorkspacePage.qml"),
              [&core](const RouteState& state, const QVariantMap& arguments) -> QObject* {
                  // The cast yields null when there is no panel or it is of another class, and the
                  // controller is given that null.
                  auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(core).artifactPanel());
                  auto* controller = new StudioWorkspaceController(core, panel, arguments.value(QStringLiteral("fileId")).toString(),
                                                                   ManuscriptOpenPayload::fromVariant(arguments.value(QStringLiteral("payload"))),
                                                                   state.uri());
                  controller->start();
                  return controller;
              });
    pages.add(QStringLiteral("StudioMissingArtifactPage"), editorPage("StudioMissingArtifactPage.qml"));
    pages.add(QStringLiteral("DeckEditorPage"), editorPage("DeckEditorPage.qml"),
              [&core](const RouteState& state, const QVariantMap& arguments) -> QObject* {
                  auto* controller = new DeckEditorController(core.http(), core.clock(), core.toasts(), core.held<Router>(), HostSaveFileDialog::ofRoot(&core), state.uri());
                  controller->setRouteArguments(arguments);
                  return controller;
              });
    pages.add(QStringLiteral("ImageEditorPage"), editorPage("ImageEditorPage.qml"),
              [&core](const RouteState& state, const QVariantMap& arguments) -> QObject* {
                  auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(core).artifactPanel());
                  auto* controller =
                      new ImageEditorController(core.http(), core.clock(), core.urls(), core.toasts(), core.held<Router>(), panel, state.uri());
                  controller->setRouteArguments(arguments);
                  // The arguments are handed over first because this test reads them back; without
                  // a document id the controller is returned unstarted.
                  if (!controller->args().documentId.isEmpty()) controller->start();
                  return controller;
              });
}

SidePanelFeature::~SidePanelFeature() = default;
