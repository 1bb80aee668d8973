#include "features/side_panel/side_panel_feature.h"

#include "features/side_panel/controller/artifact_panel_install.h"
#include "routing/page_registry.h"
#include "widgets/app/app_root_bridge.h"

#include <QUrl>

namespace {

QUrl editorPage(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/editors/") + QLatin1String(file));
}

} // namespace

SidePanelFeature::SidePanelFeature(Core& core)
{
    // The root's one panel, made on its first read.
    installArtifactPanel(AppRootBridge::of(core).root().providers(), core);
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("StudioWorkspacePage"), editorPage("StudioWorkspacePage.qml"));
    pages.add(QStringLiteral("StudioMissingArtifactPage"), editorPage("StudioMissingArtifactPage.qml"));
    pages.add(QStringLiteral("DeckEditorPage"), editorPage("DeckEditorPage.qml"));
    pages.add(QStringLiteral("ImageEditorPage"), editorPage("ImageEditorPage.qml"));
}

SidePanelFeature::~SidePanelFeature() = default;
