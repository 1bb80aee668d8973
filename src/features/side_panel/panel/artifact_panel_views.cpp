#include "features/side_panel/panel/artifact_panel_views.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/grids/chapter_rail_model.h"
#include "features/side_panel/panel/panel_header_actions.h"
#include "features/side_panel/panel/panel_view_deps.h"
#include "features/side_panel/panel/saga_review/saga_review_view_controller.h"
#include "features/side_panel/panel/video_edit/video_editor_model.h"
#include "features/side_panel/panel_media/deck_header_actions.h"
#include "features/side_panel/panel_media/image_header_actions.h"
#include "models/document_format.h"

namespace {

using artifact_panel_views::ViewContext;
using ViewModelMaker = std::unique_ptr<QObject> (*)(const ViewContext&);

struct ViewRow {
    const char* kind;
    const char* component; // under the panel/ folder of the feature
    ViewModelMaker model = nullptr;
};

std::unique_ptr<QObject> sagaReviewModel(const ViewContext& at)
{
    return std::make_unique<SagaReviewViewController>(at.deps.toasts, at.deps.composer, at.deps.entities, at.deps.decisions,
                                                      at.deps.clock, at.deps.http, at.deps.frames,
                                                      qobject_cast<SagaReviewGridArtifact*>(at.artifact), &at.panel);
}

// A fresh rail for each markdown document the panel opens, on the root's clock.
std::unique_ptr<QObject> markdownRailModel(const ViewContext& at)
{
    return std::make_unique<ChapterRailModel>(at.deps.clock);
}

std::unique_ptr<QObject> videoEditModel(const ViewContext& at)
{
    return std::make_unique<VideoEditorModel>(at.deps.toasts, qobject_cast<EditableVideoArtifact*>(at.artifact), &at.panel);
}

std::unique_ptr<QObject> standInModel(const ViewContext& at)
{
    auto download = std::make_unique<PanelDownloadAction>(at.deps, at.panel);
    download->setOpenId(at.openId);
    return download;
}

std::unique_ptr<QObject> deckActionsModel(const ViewContext& at)
{
    auto actions = std::make_unique<DeckHeaderActions>();
    actions->setRoutePusher(at.deps.pushRoute);
    actions->setPanel(&at.panel);
    return actions;
}

std::unique_ptr<QObject> imageActionsModel(const ViewContext& at)
{
    auto actions = std::make_unique<ImageHeaderActions>();
    actions->setRoutePusher(at.deps.pushRoute);
    actions->setPanel(&at.panel);
    return actions;
}

// The views of the panel, by the artifact's kind word.
constexpr ViewRow kBodies[] = {
    {"markdown", "formats/PanelMarkdownBody.qml", markdownRailModel},
    {"image", "formats/PanelImageBody.qml"},
    {"deck", "formats/PanelDeckBody.qml"},
    {"pdf", "formats/PanelPdfBody.qml"},
    {"docx", "formats/PanelOfficeBody.qml"},
    {"pptx", "formats/PanelOfficeBody.qml"},
    {"csv", "formats/PanelCsvBody.qml"},
    {"xlsx", "formats/PanelXlsxBody.qml"},
    {"saga-review-grid", "formats/PanelSagaReviewBody.qml", sagaReviewModel},
    {"audio", "formats/PanelAudioBody.qml"},
    {"video", "formats/PanelVideoBody.qml"},
    {"video-edit", "formats/PanelVideoEditBody.qml", videoEditModel},
};

// The header actions a kind adds beside its glyph (the header's own items, studio and convert
// included, come from its bar).
constexpr ViewRow kHeaderActions[] = {
    {"deck", "PanelDeckHeaderActions.qml", deckActionsModel},
    {"image", "PanelImageHeaderActions.qml", imageActionsModel},
};

constexpr ViewRow kStandIn = {"", "formats/PanelDownloadOnlyBody.qml", standInModel};

QUrl componentUrl(const char* relative)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/panel/") + QLatin1String(relative));
}

} // namespace

QUrl artifact_panel_views::bodyFor(const QString& kind)
{
    for (const ViewRow& row : kBodies)
        if (kind == QLatin1String(row.kind)) return componentUrl(row.component);
    if (document_format::ofKindWord(kind)) return componentUrl(kStandIn.component);
    return {};
}

std::unique_ptr<QObject> artifact_panel_views::bodyModelFor(const QString& kind, const ViewContext& context)
{
    for (const ViewRow& row : kBodies)
        if (kind == QLatin1String(row.kind)) return row.model ? row.model(context) : nullptr;
    if (document_format::ofKindWord(kind)) return kStandIn.model(context);
    return nullptr;
}

std::vector<std::unique_ptr<QObject>> artifact_panel_views::headerActionModelsFor(const QString& kind, const ViewContext& context)
{
    std::vector<std::unique_ptr<QObject>> out;
    for (const ViewRow& row : kHeaderActions)
        if (kind == QLatin1String(row.kind)) out.push_back(row.model ? row.model(context) : nullptr);
    return out;
}

QStringList artifact_panel_views::headerActionsFor(const QString& kind)
{
    QStringList out;
    for (const ViewRow& row : kHeaderActions)
        if (kind == QLatin1String(row.kind)) out.append(componentUrl(row.component).toString());
    return out;
}
