#include "app/app_root.h"

#include "app/app_services.h"
#include "app/save_file_request.h"
#include "app/startup_sequence.h"
#include "app/theme_provider.h"
#include "app/zoom_provider.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/av/panel_media_player.h"
#include "services/artifact_panel/panel_media_start.h"
#include "services/document_service.h"
#include "services/video/video_tools.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"

#include <QFont>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

AppRestart& AppRestart::notifier()
{
    static AppRestart* restart = new AppRestart; // lives as long as the process
    return *restart;
}

void AppRestart::setValue(int value)
{
    if (m_value == value) return;
    m_value = value;
    Q_EMIT valueChanged();
}

AppProviders::AppProviders(QObject* parent)
    : QObject(parent)
{
    setFactory(Slot::ArtifactPanel, [] {
        // Exports are saved through the save dialog of the window of the root alive now.
        const QPointer<AppServices> services = AppServices::current();
        auto dialog = std::make_shared<HostSaveFileDialog>([services]() -> DialogHost* { return services ? services->rootNavigator() : nullptr; });
        // Audio and video get their players as they open; the players' libraries load then.
        auto opened = [services](Artifact& artifact) {
            if (services) panel_media::start(artifact, services->made<PanelMediaPlayers>());
        };
        auto panel = std::make_unique<ArtifactPanelController>(ArtifactPanelOptions{
            .saveDialog = std::move(dialog), .opened = opened, .videoTools = services ? &services->made<VideoTools>() : nullptr});
        // The broadcast batch card's "Review" opens the batch's review grid in this panel.
        if (services) {
            services->setBroadcastReviewOpener([target = QPointer<ArtifactPanelController>(panel.get())](
                                                   const QString& conversationId, const QString& proposalId, const QString& sagaId,
                                                   const QString& title) {
                if (target) target->openSagaReview(conversationId, proposalId, sagaId, title);
            });
        }
        // A bound document without a download link is looked up in the library.
        panel->setDocumentLookup([](QString documentId) -> QCoro::Task<std::optional<ArtifactPanelController::LibraryDocument>> {
            DocumentService library;
            const std::optional<Document> document = co_await library.getDocumentById(documentId);
            if (!document || !document->documentUrl) co_return std::nullopt;
            co_return ArtifactPanelController::LibraryDocument{document->fileName, *document->documentUrl};
        });
        // A copy saved as a new library document goes up through the root's uploader.
        panel->setUploader([services](Attachment attachment) -> QCoro::Task<Attachment> {
            if (!services || !services->uploader()) {
                attachment.uploadStatus = UploadStatus::error;
                attachment.errorMessage = QStringLiteral("Upload failed");
                co_return attachment;
            }
            const AttachmentUploader uploader = services->uploader();
            co_return co_await uploader(std::move(attachment), {});
        });
        return panel;
    });
    setFactory(Slot::Theme, [] { return std::make_unique<ThemeProvider>(); });
    setFactory(Slot::Zoom, [] { return std::make_unique<ZoomProvider>(); });
    setFactory(Slot::FloatingComposer, [] { return std::make_unique<FloatingComposerSession>(); });
    setFactory(Slot::ActiveScreenContext, [] { return std::make_unique<ActiveScreenContext>(); });
}

AppProviders::~AppProviders()
{
    disposeAll();
}

void AppProviders::setFactory(Slot slot, Factory factory)
{
    m_factories[index(slot)] = std::move(factory);
}

QObject* AppProviders::get(Slot slot)
{
    auto& object = m_objects[index(slot)];
    if (!object && m_factories[index(slot)]) object = m_factories[index(slot)]();
    return object.get();
}

void AppProviders::disposeAll()
{
    // Inner objects may read outer ones while they go, so the innermost goes first.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) it->reset();
}

void AppProviders::rebuild()
{
    disposeAll();
    ++m_generation;
    Q_EMIT rebuilt();
}

AppRoot::AppRoot(AppRestart* restart, RouterFactory makeRouter, QObject* parent)
    : QObject(parent)
    , m_restart(restart ? restart : &AppRestart::notifier())
    , m_makeRouter(std::move(makeRouter))
{
    connect(m_restart, &AppRestart::valueChanged, this, &AppRoot::onRestartValue);
}

AppRoot::~AppRoot() = default;

void AppRoot::onRestartValue()
{
    if (!m_restart || m_restart->value() <= 0) return;
    if (m_makeRouter) m_makeRouter();
    m_providers.rebuild();
    Q_EMIT restarted();
}

void AppRoot::pageWrapperBuilt(AppServices* root, FrameScheduler& scheduler, std::function<DeferredStartupSteps()> steps)
{
    if (m_deferredScheduled) return;
    m_deferredScheduled = true;
    const QPointer<AppServices> services = root;
    scheduler.addPostFrameCallback([steps = std::move(steps), services] {
        if (!steps && !services) return;
        detach(runDeferredStartup(steps ? steps() : DeferredStartupSteps::application(*services)),
               QStringLiteral("deferred start-up"));
    });
}

double AppRoot::clampTextScale(double systemScale)
{
    if (!(systemScale > 0)) return 1.0; // unknown (0 or NaN): the toolkit's own size
    return std::clamp(systemScale, kMinTextScale, kMaxTextScale);
}

double AppRoot::platformTextScale()
{
#ifdef Q_OS_WIN
    // The platform font follows the "Make text bigger" setting; 9 pt is its unscaled size.
    const double points = QGuiApplication::font().pointSizeF();
    return points > 0 ? points / 9.0 : 1.0;
#else
    return 1.0;
#endif
}
