/*
 * Turns the panel controller's state into what the panel's views read: layout, banner, header bar,
 * body component and the models behind them. A change told by the controller leads to a rebuild,
 * at once or after the current frame, which computes the fields, brings the header controls up to
 * date and takes a snapshot of everything shown. Only when the snapshot differs from the last one
 * are view models remade and the views told. The getters at the end read the open record afresh on
 * each call and give empty values when nothing is open.
 */
#include "features/side_panel/panel/artifact_panel_frame.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/panel/artifact_panel_views.h"
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"
#include "features/side_panel/panel_log.h"


namespace {
// The low 20 bits of the address in hex, at most five digits, to tell objects apart in the log.
// Two objects can share a value, so it is no key; null gives "0".
QString hashOf(const void* object)
{
    return QString::number(reinterpret_cast<quintptr>(object) & 0xfffff, 16);
}
} // namespace

// The controls are children of the frame and are built from m_deps, because deps has been moved
// from by then. Members are initialised in the order the class declares them, so m_deps must stay
// declared before the controls.
ArtifactPanelFrame::ArtifactPanelFrame(ArtifactPanelController& panel, Frames frames, PanelViewDeps deps, QObject* parent)
    : QObject(parent)
    , m_frames(std::move(frames))
    , m_deps(std::move(deps))
    , m_panel(&panel)
    , m_glyph(new PanelGlyphIdentity(m_deps, panel, this))
    , m_copyAction(new PanelCopyAction(m_deps, panel, this))
    , m_saveAction(new PanelSaveAction(m_deps, panel, this))
    , m_downloadAction(new PanelDownloadAction(m_deps, panel, this))
    , m_kebab(new PanelKebabAction(m_deps, panel, this))
    , m_versions(new PreviousVersionsModel(m_deps, panel, this))
    , m_studioStamp(new OpenStudioStamp(m_deps, panel, this))
    , m_convert(new ConvertHeaderAction(m_deps.toasts, &m_deps.composer, {}, this))
    , m_publish(new PublishHeaderAction(m_deps.toasts, &m_deps.composer, {}, m_deps.oauth, this))
{
    connect(&m_viewMode, &ArtifactViewModeController::modeChanged, this, &ArtifactPanelFrame::viewModeChanged);
    m_listener = connect(m_panel, &ArtifactPanelController::changed, this, &ArtifactPanelFrame::onPanelChanged);
    qCDebug(lcPanel).noquote() << QStringLiteral("[Panel#%1] RAW LISTENER attached").arg(hashOf(m_panel.data()));
    // The first build runs directly, so the fields are filled when the constructor returns. Nobody
    // can be connected to rebuilt() yet: the views read this first state through the getters.
    rebuild();
}

std::function<std::unique_ptr<QObject>(ArtifactPanelController&)> ArtifactPanelFrame::maker(Frames frames, PanelViewDeps deps)
{
    // The captures are const inside the lambda, so each call passes copies of them and the maker
    // can be used again for another panel.
    return [frames = std::move(frames), deps = std::move(deps)](ArtifactPanelController& panel) -> std::unique_ptr<QObject> {
        return std::make_unique<ArtifactPanelFrame>(panel, frames, deps);
    };
}

ArtifactPanelFrame::~ArtifactPanelFrame()
{
    // Cut before the members are destroyed: QObject drops its connections only in its own
    // destructor, after them, and a change told in between would reach a half-destroyed frame.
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
    // The versions open a choice in the conversation on screen as it is at the press.
    if (m_panel) m_versions->setConversationId(m_panel->activeConversationIdText());
    // The controller can tell of a change while a frame is built: the frame is rebuilt after it,
    // once however often it was told.
    if (m_rebuildScheduled) return;
    // Asked for anew at each change. Without a scheduler there is no frame to wait for and the
    // rebuild runs at once.
    const std::shared_ptr<FrameScheduler> frames = m_frames ? m_frames() : nullptr;
    if (!frames) {
        rebuild();
        return;
    }
    m_rebuildScheduled = true;
    // The frame may be gone by the time the callback runs, hence the guarded pointer.
    frames->addPostFrameCallback([self = QPointer(this)] {
        if (!self) return;
        // Cleared before the rebuild, so a change told during it can schedule another one instead
        // of being lost.
        self->m_rebuildScheduled = false;
        self->rebuild();
    });
}

// The order of the steps matters: the state fields come first, the header is decided from them,
// the controls from the header, and the snapshot is taken last, when all of it is settled. It also
// runs without a panel, and then ends in an empty header and cleared controls.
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
        // The open record is read only when there is an artifact; the test on the left guards the
        // pointer.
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
    // The casts go by number, so State and Banner must number their values just as the enums of
    // panel_frame do.
    m_state = static_cast<State>(layout.state);
    m_banner = static_cast<Banner>(layout.banner);
    m_bannerText = layout.bannerText;
    m_errorBanner = layout.errorBanner;
    m_placeholderText = layout.placeholderText;
    m_placeholderTitle = panel_frame::prettifyFileName(in.loadingTitle.value_or(QStringLiteral("Document")));
    rebuildHeader(save);
    updateControls();
    Shown now = shown();
    // Before the first build m_shown is empty and equals nothing, so that build always goes on.
    // Afterwards an equal snapshot ends here without a signal: something new that the views read
    // must be added to Shown, or its changes will not reach them.
    if (m_shown == now) return;
    // The models are remade before m_shown is replaced, as both snapshots are compared, and before
    // the signal, so the views find the new models when they read again.
    std::vector<std::unique_ptr<QObject>> replaced = remakeViewModels(m_shown, now);
    m_shown = std::move(now);
    ++m_revision;
    Q_EMIT rebuilt();
    // The views loaded for the models replaced go on this turn of the event loop (their loaders
    // delete them later): the models follow them, so no view outlives its model.
    for (std::unique_ptr<QObject>& model : replaced)
        if (model) model.release()->deleteLater();
}

// Runs on every rebuild, also when the snapshot turns out equal. A control whose button is not
// shown gets a null object and empty ids, so it does not hold on to the artifact shown before.
void ArtifactPanelFrame::updateControls()
{
    const bool open = m_state == State::Open;
    const QString id = openId();
    const QString backendId = backendArtifactId();
    m_glyph->setOpenId(id);
    m_copyAction->setOpenId(id);
    m_saveAction->setOpenId(id);
    m_downloadAction->setOpenId(id);
    m_kebab->setOpenId(id);
    // The stand-in body's download acts on the record open now, as the header's does.
    if (auto* control = qobject_cast<PanelHeaderControl*>(m_bodyModel.get())) control->setOpenId(id);
    m_versions->setBackendArtifactId(backendId);
    if (m_panel) m_versions->setConversationId(m_panel->activeConversationIdText());
    // The ids are passed in any case; only the artifact is withheld when the header shows no
    // studio button.
    m_studioStamp->follow(id, open && m_header.showsStudio() ? artifact() : nullptr, backendId);
    const bool convert = open && m_header.showsConvert();
    m_convert->setBufferObject(convert ? artifact() : nullptr);
    m_convert->setBackendArtifactId(convert ? backendId : QString());
    m_convert->setConversationId(convert ? conversationId() : QString());
    const bool publish = open && m_header.showsPublish();
    m_publish->setArtifactObject(publish ? artifact() : nullptr);
    m_publish->setKindValue(publish ? m_header.publishKind() : 3);
    m_publish->setBackendArtifactId(publish ? backendId : QString());
    m_publish->setConversationId(publish ? conversationId() : QString());
}

// Replaces only the models whose key changed and returns the old ones, still alive, for the caller
// to delete after the views have been told. The list can hold null entries, as there may have been
// no body model before.
std::vector<std::unique_ptr<QObject>> ArtifactPanelFrame::remakeViewModels(const std::optional<Shown>& before, const Shown& now)
{
    std::vector<std::unique_ptr<QObject>> replaced;
    // A body is loaded again for another artifact or another component (the view's own rule).
    auto bodyKey = [](const Shown& shown) { return std::pair(shown.bodyUrl.isEmpty() ? nullptr : shown.artifact, shown.bodyUrl); };
    const bool newBody = !before || bodyKey(*before) != bodyKey(now);
    // The kind's actions are loaded again when their list changes.
    const bool newActions = !before || before->headerActions != now.headerActions;
    if (newBody) replaced.push_back(std::move(m_bodyModel));
    if (newActions) {
        for (std::unique_ptr<QObject>& model : m_headerActionModels) replaced.push_back(std::move(model));
        // Moving the pointers out leaves null entries behind; clearing drops them, also when no
        // new actions follow.
        m_headerActionModels.clear();
    }
    if (!m_panel) return replaced;
    // The snapshot keeps the artifact as a pointer to const, while the models need one they can
    // change. The open id goes in here because updateControls() ran before these models existed.
    const artifact_panel_views::ViewContext context{
        .deps = m_deps, .panel = *m_panel, .artifact = const_cast<QObject*>(now.artifact), .openId = now.openId};
    if (newBody && !now.bodyUrl.isEmpty()) m_bodyModel = artifact_panel_views::bodyModelFor(now.kind, context);
    if (newActions && !now.headerActions.isEmpty()) m_headerActionModels = artifact_panel_views::headerActionModelsFor(now.kind, context);
    return replaced;
}

// The frame keeps ownership. The pointers are good until a rebuild replaces the models, so read
// the list again after rebuilt().
QList<QObject*> ArtifactPanelFrame::headerActionModels() const
{
    QList<QObject*> out;
    for (const std::unique_ptr<QObject>& model : m_headerActionModels) out.append(model.get());
    return out;
}

QVariantList ArtifactPanelFrame::headerActionModelList() const
{
    QVariantList out;
    for (const std::unique_ptr<QObject>& model : m_headerActionModels) out.append(QVariant::fromValue(model.get()));
    return out;
}

// Must be called after the state fields and the header are set, as it copies the fields and the
// body URL and actions depend on m_state.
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
    // An empty bar in every state but Open, so no button of the last artifact stays while another
    // loads or fails.
    if (m_state != State::Open) {
        m_header.setBar({});
        return;
    }
    // Relies on the Open state being decided only when the panel has an open record; the pointer
    // is not tested again.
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
    // Logged before the bar is moved into the header, as canSave is read from it here.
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
    // Null in three cases: no panel, nothing open, or a record whose object is gone.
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
    // The cast gives null for null, so this needs no test of its own; the kind is then empty.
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
    // The conversation the artifact was opened from comes first, and the one on screen stands in
    // only when none was recorded. The versions list differs: it is given the active one.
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
    // An artifact that cannot be edited is not an EditableArtifact and so is never dirty.
    const auto* editable = qobject_cast<const EditableArtifact*>(artifact());
    return editable && editable->isDirty();
}

bool ArtifactPanelFrame::isMarkdown() const
{
    // A record without a format compares unequal to markdown, so it gives false here.
    return m_panel && m_panel->openArtifact() && m_panel->openArtifact()->format == DocumentFormat::markdown;
}

bool ArtifactPanelFrame::showVersions() const
{
    // A record without a format also differs from deck, so it does show its versions.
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
    // Empty outside the Open state. That changes the body key, so leaving Open lets the body model
    // go and coming back makes a new one.
    return m_state == State::Open ? artifact_panel_views::bodyFor(kind()) : QUrl();
}

QStringList ArtifactPanelFrame::headerActions() const
{
    // Empty outside the Open state as well, which drops the models of the kind's actions in the
    // same way.
    return m_state == State::Open ? artifact_panel_views::headerActionsFor(kind()) : QStringList();
}
