/*
 * Keeps the side panel's state and announces its changes to the views. Opening or starting to load
 * advances a generation number; delayed work notes that number and compares it later to learn
 * whether something newer took the panel over. Opening and loading also show the panel and
 * collapse the middle column, which close expands again. An open artifact is recorded in two
 * steps: open() clears the old record, then the caller fills in the new one.
 */
#include "state/artifact_panel_controller.h"

#include "state/shell_chrome_state.h"
#include "storage/preference_store.h"
#include "utils/frame_scheduler.h"

#include <QPointer>

ArtifactPanelController::ArtifactPanelController(PreferenceStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    m_width = this->store().getDouble(QString::fromLatin1(kWidthPreference));
}

PreferenceStore& ArtifactPanelController::store() const { return m_store ? *m_store : PreferenceStore::instance(); }

void ArtifactPanelController::open(const QString& title)
{
    ++m_generation;
    m_openArtifact.reset();
    m_artifactTitle = title;
    m_loading = false;
    m_error.clear();
    m_visible = true;
    ShellChromeState::instance().setMiddleColumnCollapsed(true);
    Q_EMIT changed();
}

void ArtifactPanelController::beginLoading()
{
    // The artifact and its title are left in place, so what was open is still held while the next
    // one loads, and also if that load fails.
    ++m_generation;
    m_loading = true;
    m_error.clear();
    m_visible = true;
    ShellChromeState::instance().setMiddleColumnCollapsed(true);
    Q_EMIT changed();
}

void ArtifactPanelController::fail(const QString& message)
{
    // The generation stays as it is, since a failure ends a load and starts nothing new.
    m_loading = false;
    m_error = message;
    Q_EMIT changed();
}

void ArtifactPanelController::close()
{
    if (!hasArtifact() && !m_loading) return;
    m_artifactTitle.reset();
    m_openArtifact.reset();
    m_loading = false;
    m_error.clear();
    ShellChromeState::instance().setMiddleColumnCollapsed(false);
    Q_EMIT changed();
}

void ArtifactPanelController::toggleVisibility()
{
    // Hiding keeps the artifact and leaves the middle column as it is.
    m_visible = !m_visible;
    Q_EMIT changed();
}

void ArtifactPanelController::setWidth(double width)
{
    m_width = width;
    Q_EMIT changed();
    store().setDouble(QString::fromLatin1(kWidthPreference), width);
}

void ArtifactPanelController::setActiveConversation(std::optional<QString> id)
{
    // An empty id becomes none first, so the comparison below treats both forms as equal.
    if (id && id->isEmpty()) id.reset();
    if (id == m_activeConversationId) return;
    // Worked out before the assignment overwrites the old id. Going from one conversation to
    // another is no detachment and leaves the panel open.
    const bool detached = m_activeConversationId.has_value() && !id;
    m_activeConversationId = std::move(id);
    Q_EMIT changed();
    if (!detached) return;
    // If the number is 4 now and something opens before the callback runs, it becomes 5 and the
    // panel stays open.
    const quint64 generation = m_generation;
    QPointer<ArtifactPanelController> self(this);
    FrameScheduler::shared()->addPostFrameCallback([self, generation] {
        if (self) self->closeIfStillOnGeneration(generation);
    });
}

void ArtifactPanelController::setActiveConversationId(const QString& id)
{
    setActiveConversation(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void ArtifactPanelController::closeIfStillOnGeneration(quint64 generation)
{
    if (generation == m_generation) close();
}

void ArtifactPanelController::beginLoading(const QString& title)
{
    // Set first, because beginLoading() emits changed and its handlers may read the title.
    m_loadingTitle = title;
    beginLoading();
}

QString ArtifactPanelController::formatOf(const QString& kind, const QString& url)
{
    static const QStringList kinds{QStringLiteral("markdown"), QStringLiteral("csv"),   QStringLiteral("xlsx"),
                                   QStringLiteral("image"),    QStringLiteral("video"), QStringLiteral("audio"),
                                   QStringLiteral("pdf"),      QStringLiteral("docx"),  QStringLiteral("pptx"),
                                   QStringLiteral("deck")};
    // The match is case-sensitive: "CSV" as a kind is not found and the URL's extension decides.
    if (kinds.contains(kind)) return kind;
    // The query is cut off first, as it may hold dots of its own: "a/report.CSV?v=1.2" gives the
    // extension "csv".
    const QString path = url.section(QLatin1Char('?'), 0, 0);
    const QString ext = path.section(QLatin1Char('.'), -1).toLower();
    static const QHash<QString, QString> byExtension{
        {"md", "markdown"}, {"markdown", "markdown"}, {"txt", "markdown"}, {"csv", "csv"},     {"xlsx", "xlsx"},
        {"pdf", "pdf"},     {"docx", "docx"},         {"doc", "docx"},     {"pptx", "pptx"},   {"ppt", "pptx"},
        {"png", "image"},   {"jpg", "image"},         {"jpeg", "image"},   {"webp", "image"},  {"gif", "image"},
        {"mp4", "video"},   {"mov", "video"},         {"webm", "video"},   {"mp3", "audio"},   {"wav", "audio"}};
    // Without a dot, section() returns the whole path, so a bare "csv" would pass for an
    // extension; the test prevents that. An unlisted extension gives an empty string.
    return path.contains(QLatin1Char('.')) ? byExtension.value(ext) : QString();
}

void ArtifactPanelController::openFromBoundArtifact(const BoundArtifact& artifact, const std::optional<QString>& conversationId)
{
    Q_UNUSED(conversationId)
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) return;
    // Comes before the record is set, because open() resets it.
    open(artifact.fileName);
    m_openArtifact = OpenArtifact{artifact.artifactId, formatOf(artifact.kind, *artifact.downloadUrl),
                                  artifact.fingerprint.value_or(QString()), false};
    Q_EMIT changed();
}

void ArtifactPanelController::setOpenArtifactDirty(bool dirty)
{
    if (!m_openArtifact || m_openArtifact->dirty == dirty) return;
    m_openArtifact->dirty = dirty;
    Q_EMIT changed();
}

void ArtifactPanelController::hydrateBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts)
{
    if (artifacts.isEmpty() || conversationId.isEmpty()) return;
    // Replaces the whole list, so entries bound earlier but absent from the new list are gone.
    m_bindings.insert(conversationId, artifacts);
    Q_EMIT changed();
}

void ArtifactPanelController::bumpConversationArtifactsRefresh(std::optional<QString> conversationId)
{
    m_artifactsRefreshConversation = std::move(conversationId);
    // The counter tells two requests for the same conversation apart, where the id alone would
    // look unchanged.
    ++m_artifactsRefresh;
    Q_EMIT artifactsRefreshChanged();
}
