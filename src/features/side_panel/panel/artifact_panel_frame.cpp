#include "features/side_panel/panel/artifact_panel_frame.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/panel/artifact_panel_views.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"
#include "utils/panel_log.h"


namespace {
QString hashOf(const void* object)
{
    return QString::number(reinterpret_cast<quintptr>(object) & 0xfffff, 16);
}
} // namespace

ArtifactPanelFrame::ArtifactPanelFrame(ArtifactPanelController& panel, Frames frames, QObject* parent)
    : QObject(parent)
    , m_frames(std::move(frames))
    , m_panel(&panel)
{
    connect(&m_viewMode, &ArtifactViewModeController::modeChanged, this, &ArtifactPanelFrame::viewModeChanged);
    m_listener = connect(m_panel, &ArtifactPanelController::changed, this, &ArtifactPanelFrame::onPanelChanged);
    qCDebug(lcPanel).noquote() << QStringLiteral("[Panel#%1] RAW LISTENER attached").arg(hashOf(m_panel.data()));
    rebuild();
}

std::function<std::unique_ptr<QObject>(ArtifactPanelController&)> ArtifactPanelFrame::maker(Frames frames)
{
    return [frames = std::move(frames)](ArtifactPanelController& panel) -> std::unique_ptr<QObject> {
        return std::make_unique<ArtifactPanelFrame>(panel, frames);
    };
}

ArtifactPanelFrame::~ArtifactPanelFrame()
{
    QObject::disconnect(m_listener);
}

QObject* ArtifactPanelFrame::panelObject() const
{
    return m_panel.data();
}

void ArtifactPanelFrame::onPanelChanged()
{
    qCDebug(lcPanel).noquote() << QStringLiteral("[Panel#%1] RAW LISTENER fired (isOpen=%2)")
                                   .arg(hashOf(m_panel.data()), m_panel && m_panel->hasArtifact() ? QStringLiteral("true")
                                                                                                  : QStringLiteral("false"));
    // The controller can tell of a change while a frame is built: the frame is rebuilt after it,
    // once however often it was told.
    if (m_rebuildScheduled) return;
    const std::shared_ptr<FrameScheduler> frames = m_frames ? m_frames() : nullptr;
    if (!frames) {
        rebuild();
        return;
    }
    m_rebuildScheduled = true;
    frames->addPostFrameCallback([self = QPointer(this)] {
        if (!self) return;
        self->m_rebuildScheduled = false;
        self->rebuild();
    });
}

void ArtifactPanelFrame::rebuild()
{
    qCDebug(lcPanel).noquote() << QStringLiteral("[Panel#%1] build").arg(hashOf(m_panel.data()));
    m_viewMode.syncWith(m_panel.data());
    panel_frame::FrameInputs in;
    panel_frame::SaveInputs save;
    if (m_panel) {
        const ArtifactPanelContent& content = m_panel->content();
        in.hasArtifact = m_panel->hasArtifact();
        in.loading = content.loading();
        in.loadingTitle = content.loadingTitle();
        in.error = content.error();
        in.editable = editable();
        in.canSaveToSource = in.hasArtifact && m_panel->openArtifact()->canSaveToSource();
        in.dirty = dirty();
        const DocumentEditSession& session = content.editSession();
        if (session.isActive()) in.lockedMessage = session.lockedMessage();

        save.canSaveToSource = in.canSaveToSource;
        save.sessionActive = session.isActive();
        save.holdsLease = session.leaseToken().has_value();
        save.locked = session.lockedMessage().has_value();
        save.leaseSettled = session.leaseAttemptFinished();
        save.dirty = in.dirty;
        m_save = panel_frame::decideSave(save);
    } else {
        m_save = {};
    }
    const panel_frame::FrameLayout layout = panel_frame::decideFrame(in);
    m_state = static_cast<State>(layout.state);
    m_banner = static_cast<Banner>(layout.banner);
    m_bannerText = layout.bannerText;
    m_errorBanner = layout.errorBanner;
    m_placeholderText = layout.placeholderText;
    m_placeholderTitle = panel_frame::prettifyFileName(in.loadingTitle.value_or(QStringLiteral("Document")));
    rebuildHeader(save);
    Shown now = shown();
    if (m_shown == now) return;
    m_shown = std::move(now);
    ++m_revision;
    Q_EMIT rebuilt();
}

ArtifactPanelFrame::Shown ArtifactPanelFrame::shown() const
{
    return Shown{.state = m_state,
                 .banner = m_banner,
                 .bannerText = m_bannerText,
                 .errorBanner = m_errorBanner,
                 .placeholderText = m_placeholderText,
                 .placeholderTitle = m_placeholderTitle,
                 .artifact = artifact(),
                 .openId = openId(),
                 .title = title(),
                 .kind = kind(),
                 .formatIcon = formatIcon(),
                 .backendArtifactId = backendArtifactId(),
                 .conversationId = conversationId(),
                 .sourceUrl = sourceUrl(),
                 .editable = editable(),
                 .dirty = dirty(),
                 .isMarkdown = isMarkdown(),
                 .showVersions = showVersions(),
                 .saving = saving(),
                 .exporting = exporting(),
                 .saveTooltip = saveTooltip(),
                 .saveEnabled = saveEnabled(),
                 .bodyUrl = bodyUrl(),
                 .headerActions = headerActions()};
}

void ArtifactPanelFrame::rebuildHeader(const panel_frame::SaveInputs& save)
{
    if (m_state != State::Open) {
        m_header.setBar({});
        return;
    }
    const OpenArtifact& open = *m_panel->openArtifact();
    panel_header::HeaderInputs in;
    in.format = open.format;
    in.editable = editable();
    in.dirty = dirty();
    in.saving = saving();
    in.save = save;
    in.studioAvailable = true;
    in.publishAvailable = true;
    panel_header::HeaderBar bar = panel_header::decideBar(in);
    const QObject* shown = artifact();
    auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    qCDebug(lcPanel).noquote() << QStringLiteral("[Header#ctrl%1] build: buffer=%2#%3 isDirty=%4 canEdit=%5 canSave=%6 sourceType=%7")
                                   .arg(hashOf(m_panel.data()),
                                        shown ? QString::fromLatin1(shown->metaObject()->className()) : QStringLiteral("null"),
                                        hashOf(shown), flag(in.dirty), flag(in.editable), flag(bar.canSave),
                                        std::holds_alternative<UrlSource>(open.source) ? QStringLiteral("UrlSource")
                                                                                         : QStringLiteral("InlineSource"));
    m_header.setBar(std::move(bar));
}

QObject* ArtifactPanelFrame::artifact() const
{
    return m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->artifact.data() : nullptr;
}

QString ArtifactPanelFrame::openId() const
{
    return m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->id : QString();
}

QString ArtifactPanelFrame::title() const
{
    return m_panel ? m_panel->artifactTitle() : QString();
}

QString ArtifactPanelFrame::kind() const
{
    const auto* open = qobject_cast<const Artifact*>(artifact());
    return open ? open->kind() : QString();
}

QString ArtifactPanelFrame::formatIcon() const
{
    return panel_header::iconFor(m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->format : std::nullopt);
}

QString ArtifactPanelFrame::backendArtifactId() const
{
    return m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->backendArtifactId.value_or(QString()) : QString();
}

QString ArtifactPanelFrame::conversationId() const
{
    if (!m_panel || !m_panel->openArtifact()) return {};
    return m_panel->openArtifact()->openedFromConversationId.value_or(m_panel->activeConversationIdText());
}

QString ArtifactPanelFrame::sourceUrl() const
{
    return m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->url() : QString();
}

bool ArtifactPanelFrame::editable() const
{
    return panel_frame::isEditableBuffer(qobject_cast<const Artifact*>(artifact()));
}

bool ArtifactPanelFrame::dirty() const
{
    const auto* editable = qobject_cast<const EditableArtifact*>(artifact());
    return editable && editable->isDirty();
}

bool ArtifactPanelFrame::isMarkdown() const
{
    return m_panel && m_panel->openArtifact() && m_panel->openArtifact()->format == DocumentFormat::markdown;
}

bool ArtifactPanelFrame::showVersions() const
{
    return m_panel && m_panel->openArtifact() && m_panel->openArtifact()->format != DocumentFormat::deck;
}

bool ArtifactPanelFrame::saving() const
{
    return m_panel && m_panel->saving();
}

bool ArtifactPanelFrame::exporting() const
{
    return m_panel && m_panel->content().exporting();
}

QUrl ArtifactPanelFrame::bodyUrl() const
{
    return m_state == State::Open ? artifact_panel_views::bodyFor(kind()) : QUrl();
}

QStringList ArtifactPanelFrame::headerActions() const
{
    return m_state == State::Open ? artifact_panel_views::headerActionsFor(kind()) : QStringList();
}
