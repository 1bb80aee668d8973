#include "features/side_panel/panel/artifact_panel_views.h"

#include "models/document_format.h"

namespace {

struct ViewRow {
    const char* kind;
    const char* component; // under the panel/ folder of the feature
};

// The views of the panel, by the artifact's kind word.
constexpr ViewRow kBodies[] = {
    {"markdown", "formats/PanelMarkdownBody.qml"},
    {"image", "formats/PanelImageBody.qml"},
    {"deck", "formats/PanelDeckBody.qml"},
    {"pdf", "formats/PanelPdfBody.qml"},
    {"docx", "formats/PanelOfficeBody.qml"},
    {"pptx", "formats/PanelOfficeBody.qml"},
    {"csv", "formats/PanelCsvBody.qml"},
    {"xlsx", "formats/PanelXlsxBody.qml"},
    {"saga-review-grid", "formats/PanelSagaReviewBody.qml"},
    {"audio", "formats/PanelAudioBody.qml"},
    {"video", "formats/PanelVideoBody.qml"},
    {"video-edit", "formats/PanelVideoEditBody.qml"},
};

// The header actions a kind adds beside its glyph (the header's own items, studio and convert
// included, come from its bar).
constexpr ViewRow kHeaderActions[] = {
    {"deck", "PanelDeckHeaderActions.qml"},
    {"image", "PanelImageHeaderActions.qml"},
};

constexpr const char* kStandIn = "formats/PanelDownloadOnlyBody.qml";

QUrl componentUrl(const char* relative)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/panel/") + QLatin1String(relative));
}

} // namespace

QUrl artifact_panel_views::bodyFor(const QString& kind)
{
    for (const ViewRow& row : kBodies)
        if (kind == QLatin1String(row.kind)) return componentUrl(row.component);
    if (document_format::ofKindWord(kind)) return componentUrl(kStandIn);
    return {};
}

QStringList artifact_panel_views::headerActionsFor(const QString& kind)
{
    QStringList out;
    for (const ViewRow& row : kHeaderActions)
        if (kind == QLatin1String(row.kind)) out.append(componentUrl(row.component).toString());
    return out;
}
