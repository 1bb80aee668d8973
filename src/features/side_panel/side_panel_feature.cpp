#include "features/side_panel/side_panel_feature.h"

#include "routing/page_registry.h"

#include <QUrl>

namespace {

QUrl editorPage(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/editors/") + QLatin1String(file));
}

} // namespace

SidePanelFeature::SidePanelFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("StudioWorkspacePage"), editorPage("StudioWorkspacePage.qml"));
    pages.add(QStringLiteral("StudioMissingArtifactPage"), editorPage("StudioMissingArtifactPage.qml"));
    pages.add(QStringLiteral("DeckEditorPage"), editorPage("DeckEditorPage.qml"));
    pages.add(QStringLiteral("ImageEditorPage"), editorPage("ImageEditorPage.qml"));
}

SidePanelFeature::~SidePanelFeature() = default;
