#pragma once

// What the panel's media tests share: a signed-in client over the test's loopback server, a
// panel controller with the answering save dialog, an artifact lister that hands out the fresh
// link the test chose (and counts the look-ups), and helpers that open a deck, PDF, image, Word
// or PowerPoint file in the panel at once.

#include "answering_save_dialog.h"

#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/buffers/docx_artifact.h"
#include "features/side_panel/buffers/image_artifact.h"
#include "features/side_panel/buffers/pdf_artifact.h"
#include "features/side_panel/buffers/pptx_artifact.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/panel_media/deck_header_actions.h"

#include <memory>

class MediaFixture {
public:
    explicit MediaFixture(std::optional<QString> saveAnswer = QStringLiteral("/tmp/saved-file"))
        : dialog(std::make_shared<AnsweringSaveDialog>(std::move(saveAnswer)))
    {
        startSignedInClient(env);
        if (!env.services().toasts().layerAttached()) env.services().toasts().attachLayer();
        panel = std::make_unique<ArtifactPanelController>(env.preferences(), env.clock(), env.services().frameSource(), ArtifactPanelOptions{
            .urls = &env.services().urls(), .toasts = &env.services().toasts(), .saveDialog = dialog, .frame = ArtifactPanelFrame::maker([this] { return env.services().frames(); },
                                                               PanelViewDeps::ofRoot(env.services())),
            .http = &env.services().http()});
        panel->setActiveConversationId(QStringLiteral("c1"));
        panel->setArtifactLister([this](QString) -> QCoro::Task<QList<BoundArtifact>> {
            ++lookups;
            // Listed without a link when there is no fresh one: the look-up ends here, without
            // asking the server for versions.
            BoundArtifact fresh;
            fresh.artifactId = freshId;
            fresh.downloadUrl = freshUrl;
            co_return QList<BoundArtifact>{fresh};
        });
    }

    QString url(const QString& path) { return env.server().origin() + path; }

    // The deck's header actions as the panel's frame makes them, for their view loaded on its
    // own (made before the harness, so that they outlive the view); they act on the deck the
    // panel shows when given it (setPanel).
    std::unique_ptr<DeckHeaderActions> deckActions()
    {
        auto actions = std::make_unique<DeckHeaderActions>();
        actions->setRoutePusher(PanelViewDeps::ofRoot(env.services()).pushRoute);
        return actions;
    }
    void openDeck(const QString& link, const QString& id = QStringLiteral("d1"), const QString& title = QStringLiteral("Quarterly review"))
    {
        freshId = id;
        panel->content().open(OpenArtifact{.title = title, .summary = std::nullopt, .source = UrlSource{link}, .format = DocumentFormat::deck,
                                           .artifact = nullptr, .backendArtifactId = id},
                              std::make_unique<DeckArtifact>(id, title, link, QStringLiteral("h1")));
    }
    template<class Kind>
    void openUrlFile(DocumentFormat format, const QString& link, const QString& title, std::optional<QString> id,
                     std::optional<QString> conversation = std::nullopt)
    {
        freshId = id.value_or(QString());
        panel->content().open(OpenArtifact{.title = title, .summary = std::nullopt, .source = UrlSource{link}, .format = format,
                                           .artifact = nullptr, .backendArtifactId = std::move(id),
                                           .openedFromConversationId = std::move(conversation)},
                              std::make_unique<Kind>(link));
    }

    TestEnv env;
    std::shared_ptr<AnsweringSaveDialog> dialog;
    std::unique_ptr<ArtifactPanelController> panel;
    // What the next look-up of a fresh link finds; none: nothing.
    std::optional<QString> freshUrl;
    QString freshId;
    int lookups = 0;
};

// The labels of the actions of the newest toast.
inline QStringList lastToastActions(const ToastQueue& q)
{
    if (q.rowCount() == 0) return {};
    return q.data(q.index(q.rowCount() - 1), ToastQueue::ActionLabelsRole).toStringList();
}
