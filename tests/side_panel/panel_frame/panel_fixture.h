#pragma once

// What the panel frame's tests start from: the side panel over its rig (a root over the loopback
// server, the fake clock and a frame scheduler the test advances, toasts shown, the root's panel
// installed by the feature), the shared client signed in, and a panel controller saving to an
// answering dialog.

#include "answering_save_dialog.h"

#include "support/fake_frame_scheduler.h"
#include "support/feature_rig.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/toast_lines.h"

#include "widgets/app/app_root_bridge.h"

#include "app/app_root.h"
#include "app/toast_queue.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/side_panel_feature.h"

#include <QTemporaryDir>

struct PanelFixture {
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    std::unique_ptr<FeatureRig<SidePanelFeature>> rig;
    TestEnv* env = nullptr;
    QTemporaryDir saved;
    std::shared_ptr<AnsweringSaveDialog> dialog;
    std::unique_ptr<ArtifactPanelController> panel;

    explicit PanelFixture(std::optional<QString> saveAs = QStringLiteral("saved.out"))
    {
        AppServices::Seams seams;
        seams.frames = frames;
        rig = std::make_unique<FeatureRig<SidePanelFeature>>(FeatureRig<SidePanelFeature>::Seams{std::move(seams)});
        env = &rig->env();
        startSignedInClient(*env);
        dialog = std::make_shared<AnsweringSaveDialog>(saveAs ? std::optional(saved.filePath(*saveAs)) : std::nullopt);
        panel = std::make_unique<ArtifactPanelController>(
            env->preferences(), env->clock(), env->services().frameSource(),
            ArtifactPanelOptions{.toasts = &env->services().toasts(),
                                 .saveDialog = dialog,
                                 .collapseMiddleColumn = [](bool) {},
                                 .frame = ArtifactPanelFrame::maker([scheduler = frames]() -> std::shared_ptr<FrameScheduler> { return scheduler; },
                                                                     PanelViewDeps::ofRoot(env->services())),
                                 .http = &env->services().http()});
    }
    ~PanelFixture() { panel.reset(); }

    loopback::Server& server() { return env->server(); }
    // What the views' models are made over: this fixture's root.
    PanelViewDeps deps() { return PanelViewDeps::ofRoot(env->services()); }
    // What the panel's view draws of it.
    ArtifactPanelFrame* frame() const { return qobject_cast<ArtifactPanelFrame*>(panel->frame()); }
    QString url(const QString& path) const { return env->server().origin() + path; }

    // A markdown document held inline (no save path), opened from a conversation or none.
    MarkdownBuffer* openInline(const QString& title, const QByteArray& text, std::optional<QString> backendId = std::nullopt,
                               std::optional<QString> fromConversation = std::nullopt)
    {
        auto* buffer = MarkdownBuffer::fromBytes(text);
        panel->content().open(OpenArtifact{.title = title,
                                           .summary = std::nullopt,
                                           .source = kInlineSource,
                                           .format = DocumentFormat::markdown,
                                           .artifact = nullptr,
                                           .backendArtifactId = std::move(backendId),
                                           .openedFromConversationId = std::move(fromConversation)},
                              std::unique_ptr<Artifact>(buffer));
        return buffer;
    }
    // The markdown of /docs/<id> opened with its save path and write lease (answered by the
    // routes the test set).
    MarkdownBuffer* openSaveable(const QString& id, const QByteArray& text)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/docs/") + id, loopback::Reply::text(200, text, "text/markdown"));
        await(panel->openFromUrl(url(QStringLiteral("/docs/") + id),
                                 {.format = DocumentFormat::markdown, .title = id + QStringLiteral(".md"), .backendArtifactId = id,
                                  .contentHash = QStringLiteral("h0"), .saveUrl = url(QStringLiteral("/docs/") + id)}));
        return qobject_cast<MarkdownBuffer*>(panel->content().artifact());
    }
};
