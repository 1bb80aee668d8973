/*
 * Turns the state of an ArtifactPanelController into the values the panel's frame shows: its
 * state, banner, placeholder, save decision, body and header actions. A change told by the
 * controller is put off to a post-frame callback, and rebuild() then gathers the inputs, lets the
 * panel_frame functions decide, stores their answers and emits rebuilt(). The small getters read
 * the controller live and cope with no panel or nothing open, whereas bodyUrl() and
 * headerActions() also depend on the state stored by the last rebuild.
 */
#include "theme/ui/artifact_panel/artifact_panel_frame.h"

#include "app/app_services.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_edit_session.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "theme/ui/artifact_panel/artifact_panel_views.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"

#include <QQmlEngine>

namespace {
// Keeps the low 20 bits of the address, so at most five hex digits: 0x7f12345678 gives "45678",
// and null gives "0". It only tells instances apart in the log and is not unique.
QString hashOf(const void* object)
{
    return QString::number(reinterpret_cast<quintptr>(object) & 0xfffff, 16);
}
} // namespace

ArtifactPanelFrame::ArtifactPanelFrame(QObject* parent)
    : QObject(parent)
{
}

ArtifactPanelFrame::ArtifactPanelFrame(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
{
}

ArtifactPanelFrame::~ArtifactPanelFrame()
{
    QObject::disconnect(m_listener);
}

void ArtifactPanelFrame::classBegin()
{
    // The QML engine calls this before it sets any property, so the services are known by the time
    // a binding calls setPanel(). Services given to the constructor are kept.
    if (!m_services) m_services = AppServices::of(qmlEngine(this));
}

QObject* ArtifactPanelFrame::panelObject() const
{
    return m_panel.data();
}

void ArtifactPanelFrame::setPanel(QObject* object)
{
    // An object of another type casts to null and is treated as no panel.
    auto* panel = qobject_cast<ArtifactPanelController*>(object);
    if (panel == m_panel) return;
    // The old listener goes first, or the previous controller would keep triggering rebuilds of a
    // frame that no longer shows it.
    QObject::disconnect(m_listener);
    m_panel = panel;
    if (m_panel) {
        m_listener = connect(m_panel, &ArtifactPanelController::changed, this, &ArtifactPanelFrame::onPanelChanged);
        qCDebug(lcUi).noquote() << QStringLiteral("[Panel#%1] RAW LISTENER attached").arg(hashOf(m_panel.data()));
    }
    Q_EMIT panelChanged();
    // Built at once rather than after the frame, so the stored state already fits the new panel
    // when this returns.
    rebuild();
}

void ArtifactPanelFrame::onPanelChanged()
{
    qCDebug(lcUi).noquote() << QStringLiteral("[Panel#%1] RAW LISTENER fired (isOpen=%2)")
                                   .arg(hashOf(m_panel.data()), m_panel && m_panel->hasArtifact() ? QStringLiteral("true")
                                                                                                  : QStringLiteral("false"));
    // The controller can tell of a change while a frame is built: the frame is rebuilt after it,
    // once however often it was told.
    if (m_rebuildScheduled) return;
    // Without services there is no frame scheduler to wait for, so the rebuild runs immediately.
    if (!m_services) {
        rebuild();
        return;
    }
    m_rebuildScheduled = true;
    // The frame may be destroyed before the callback runs, hence the QPointer. The flag is cleared
    // before rebuild(), so a change told during the rebuild schedules another one instead of being
    // lost.
    m_services->frames()->addPostFrameCallback([self = QPointer(this)] {
        if (!self) return;
        self->m_rebuildScheduled = false;
        self->rebuild();
    });
}

void ArtifactPanelFrame::setViewMode(ArtifactViewMode::Value mode)
{
    if (mode == m_viewMode) return;
    m_viewMode = mode;
    Q_EMIT viewModeChanged();
}

void ArtifactPanelFrame::syncViewMode()
{
    // With nothing open the id is empty and is remembered as such, so an artifact closed and
    // opened again gets its starting mode chosen anew, provided a rebuild ran in between.
    const std::optional<QString> id = m_panel && m_panel->openArtifact() ? std::optional(m_panel->openArtifact()->id) : std::nullopt;
    if (id == m_syncedArtifactId) return; // the user's own choice of mode stays
    m_syncedArtifactId = id;
    // Markdown that is empty or only whitespace opens for editing, other markdown as a preview.
    // Any other kind of artifact leaves the mode as it was.
    if (const auto* markdown = qobject_cast<const MarkdownBuffer*>(artifact()))
        setViewMode(markdown->rawMarkdown().trimmed().isEmpty() ? ArtifactViewMode::Edit : ArtifactViewMode::Preview);
}

void ArtifactPanelFrame::rebuild()
{
    qCDebug(lcUi).noquote() << QStringLiteral("[Panel#%1] build").arg(hashOf(m_panel.data()));
    // Comes first so that the view mode already suits the open artifact when rebuilt() is emitted.
    syncViewMode();
    panel_frame::FrameInputs in;
    if (m_panel) {
        const ArtifactPanelContent& content = m_panel->content();
        in.hasArtifact = m_panel->hasArtifact();
        in.loading = content.loading();
        in.loadingTitle = content.loadingTitle();
        in.error = content.error();
        in.editable = editable();
        // The check on hasArtifact guards the dereference of openArtifact().
        in.canSaveToSource = in.hasArtifact && m_panel->openArtifact()->canSaveToSource();
        in.dirty = dirty();
        const DocumentEditSession& session = content.editSession();
        // The banner gets the lock message only from an active session, while save.locked below is
        // set whenever a message exists; the activity goes to decideSave() as an input of its own.
        if (session.isActive()) in.lockedMessage = session.lockedMessage();

        panel_frame::SaveInputs save;
        save.canSaveToSource = in.canSaveToSource;
        save.sessionActive = session.isActive();
        save.holdsLease = session.leaseToken().has_value();
        save.locked = session.lockedMessage().has_value();
        save.leaseSettled = session.leaseAttemptFinished();
        save.dirty = in.dirty;
        m_save = panel_frame::decideSave(save);
    } else {
        // Without a panel the save decision is reset, and the layout below is decided from default
        // inputs, so nothing of the former panel stays.
        m_save = {};
    }
    const panel_frame::FrameLayout layout = panel_frame::decideFrame(in);
    // The casts go by number: State and Banner must list their values in the same order as the
    // enums of panel_frame.
    m_state = static_cast<State>(layout.state);
    m_banner = static_cast<Banner>(layout.banner);
    m_bannerText = layout.bannerText;
    m_errorBanner = layout.errorBanner;
    m_placeholderText = layout.placeholderText;
    m_placeholderTitle = panel_frame::prettifyFileName(in.loadingTitle.value_or(QStringLiteral("Document")));
    // Rises on every rebuild, even one that yields the same values, and before the signal so that
    // receivers read the new number.
    ++m_revision;
    Q_EMIT rebuilt();
}

QObject* ArtifactPanelFrame::artifact() const
{
    // Null when nothing is open. kind(), editable(), dirty() and syncViewMode() cast this result,
    // and a cast of null stays null, so they need no check of the panel themselves.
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
    const std::optional<DocumentFormat> format = m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->format : std::nullopt;
    // An open artifact without a known format gets the same icon as no artifact at all.
    return format ? document_format::iconForKind(document_format::kindWord(*format)) : QStringLiteral("fileText");
}

QString ArtifactPanelFrame::backendArtifactId() const
{
    return m_panel && m_panel->openArtifact() ? m_panel->openArtifact()->backendArtifactId.value_or(QString()) : QString();
}

QString ArtifactPanelFrame::conversationId() const
{
    if (!m_panel || !m_panel->openArtifact()) return {};
    // The conversation the artifact was opened from wins, so switching to another conversation
    // does not move the artifact there; the active one serves only when no origin was recorded.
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
    // The format is optional, and an empty one differs from deck, so an artifact of unknown format
    // shows its versions. The same comparison makes isMarkdown() false for it.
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
    // Goes by the state of the last rebuild, so the body stays empty until the frame itself has
    // become Open, even if the controller already holds the artifact.
    return m_state == State::Open ? artifact_panel_views::bodyFor(kind()) : QUrl();
}

QStringList ArtifactPanelFrame::headerActions() const
{
    return m_state == State::Open ? artifact_panel_views::headerActionsFor(kind()) : QStringList();
}
