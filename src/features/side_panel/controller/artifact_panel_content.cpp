/*
 * Holds the one open artifact with its record and moves the panel between loading, open, failed
 * and closed. The opening methods end in open(), which ends the old edit session, swaps the
 * artifact and raises a generation number. A download notes that number and compares it after each
 * wait, so an overtaken load gives up quietly. Bytes pass through the format rules to a buffer
 * built on a worker thread. Saving flushes the buffer, reads the bytes to send and, when the
 * request is back, updates only a document that is still the open one.
 */
#include "features/side_panel/controller/artifact_panel_content.h"

#include "services/artifact_panel/artifact.h"
#include "services/artifact_panel/artifact_format_detector.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_opening.h"
#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "features/side_panel/buffers/editable_video_artifact.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/text_decoding.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "services/conversation_artifact_service.h"
#include "services/file_upload_service.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// The text the panel shows for a failure: a text written for the user as it is, else the
// friendly message.
QString panelMessage(const std::exception_ptr& error)
{
    // Rethrowing is how the exception behind the pointer is reached. A failure with no user text,
    // with an empty one, or of a type outside std::exception falls through to the friendly
    // message.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (std::optional<QString> text = userFacingTextOf(e); text && !text->isEmpty()) return *text;
    } catch (...) {
    }
    return friendlyFailureText(error);
}

EditableArtifact* editableOf(Artifact* artifact)
{
    // Null both when nothing is open and when the artifact is read-only, so callers need a single
    // test.
    return qobject_cast<EditableArtifact*>(artifact);
}

} // namespace

ArtifactPanelContent::ArtifactPanelContent(Clock& clock, SaveFileDialog* dialog, std::function<void(bool)> collapseMiddleColumn,
                                           const UrlOpener* urls, DioClient* http, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_dialog(dialog)
    , m_collapseMiddleColumn(std::move(collapseMiddleColumn))
    , m_urls(urls)
    , m_http(http)
    , m_session(new DocumentEditSession(clock, http, this))
{
    // What the session allows feeds canSaveInPlace(), so its changes are passed on as changes of
    // the panel.
    connect(m_session, &DocumentEditSession::changed, this, &ArtifactPanelContent::changed);
}

ArtifactPanelContent::~ArtifactPanelContent()
{
    dispose();
}

void ArtifactPanelContent::dispose()
{
    // The session is a child object and is still alive when the destructor calls this; children
    // are deleted later, in the QObject destructor.
    m_session->end();
    if (m_artifact) {
        // Disconnected before its teardown, so a signal it sends while closing is not passed on as
        // a panel change.
        disconnect(m_artifact.get(), nullptr, this, nullptr);
        m_artifact->dispose();
        m_artifact.reset();
    }
    m_current.reset();
}

Artifact* ArtifactPanelContent::artifact() const
{
    return m_artifact.get();
}

bool ArtifactPanelContent::canSaveInPlace() const
{
    // The record must name a save destination, and the session must be running and allow the save;
    // without a session there is no saving in place.
    return m_current && m_current->canSaveToSource() && m_session->isActive() && m_session->canSaveInPlace();
}

void ArtifactPanelContent::setMiddleColumnCollapsed(bool collapsed)
{
    if (m_collapseMiddleColumn) m_collapseMiddleColumn(collapsed);
}

void ArtifactPanelContent::beginLoading(std::optional<QString> title)
{
    // Read before the flags below change, so the middle column is collapsed only when the panel
    // was not shown yet.
    const bool wasShown = isShown();
    // Downloads started earlier become stale from here on. The artifact open so far and its
    // session are left alone until open() replaces them, so a load that fails does not cost the
    // user the open document.
    ++m_generation;
    m_loading = true;
    m_loadingTitle = std::move(title);
    m_error.reset();
    m_visible = true;
    if (!wasShown) setMiddleColumnCollapsed(true);
    Q_EMIT changed();
}

void ArtifactPanelContent::setError(std::optional<QString> message)
{
    m_error = std::move(message);
    Q_EMIT changed();
}

void ArtifactPanelContent::cancelLoading(const QString& message)
{
    m_loading = false;
    m_error = message;
    Q_EMIT changed();
}

void ArtifactPanelContent::attach(Artifact* artifact)
{
    if (artifact) connect(artifact, &Artifact::changed, this, &ArtifactPanelContent::changed);
}

void ArtifactPanelContent::open(OpenArtifact record, std::unique_ptr<Artifact> artifact)
{
    // Raised here as well as in beginLoading(), so opening something directly, such as a video or
    // inline bytes, also overtakes a download that is still running.
    ++m_generation;
    // The session belongs to the old document and has to end before the record changes. A caller
    // that wants a new one starts it after open().
    m_session->end();
    // The old artifact is kept in a local, so it is disposed only when the panel already points to
    // the new one, and deleted only on return, after the directly connected listeners of changed()
    // have run.
    std::unique_ptr<Artifact> previous = std::move(m_artifact);
    if (previous) disconnect(previous.get(), nullptr, this, nullptr);
    // m_artifact is the owner and the record holds a plain pointer to the same object. It is
    // filled in here, which is why callers leave it null.
    record.artifact = artifact.get();
    m_current = std::move(record);
    m_artifact = std::move(artifact);
    m_error.reset();
    m_loading = false;
    m_loadingTitle.reset();
    m_visible = true;
    setMiddleColumnCollapsed(true);
    attach(m_artifact.get());
    if (previous && previous.get() != m_artifact.get()) previous->dispose();
    // The hook runs before the signal, so listeners find the artifact as the hook left it.
    if (m_openedHook && m_artifact) m_openedHook(*m_artifact);
    Q_EMIT changed();
}

void ArtifactPanelContent::replaceArtifact(std::unique_ptr<Artifact> artifact)
{
    // Needs an open record, which both callers check, since m_current is dereferenced below. The
    // generation number and the edit session stay as they are: this is the same document with new
    // content, not a new opening.
    if (m_artifact) {
        disconnect(m_artifact.get(), nullptr, this, nullptr);
        m_artifact->dispose();
    }
    m_artifact = std::move(artifact);
    m_current->artifact = m_artifact.get();
    attach(m_artifact.get());
    if (m_openedHook && m_artifact) m_openedHook(*m_artifact);
    Q_EMIT changed();
}

void ArtifactPanelContent::replaceOpen(OpenArtifact record, std::unique_ptr<Artifact> artifact)
{
    if (!m_current) return;
    // The open record's id is kept, so the document still counts as the same one after the swap.
    record.id = m_current->id;
    m_current = std::move(record);
    replaceArtifact(std::move(artifact));
}

void ArtifactPanelContent::close()
{
    // With nothing open, loading or failed there is nothing to close, and the middle column must
    // not be expanded a second time.
    if (!m_current && !m_loading && !m_error) return;
    m_session->end();
    if (m_artifact) {
        disconnect(m_artifact.get(), nullptr, this, nullptr);
        m_artifact->dispose();
        m_artifact.reset();
    }
    m_current.reset();
    m_error.reset();
    m_loading = false;
    m_loadingTitle.reset();
    setMiddleColumnCollapsed(false);
    Q_EMIT changed();
}

void ArtifactPanelContent::closeIfStillOnGeneration(quint64 generation)
{
    // Both open() and beginLoading() raise the number, so a caller holding an older one cannot
    // close what came after it. With 4 in hand and the panel at 5, nothing happens.
    if (generation == m_generation) close();
}

void ArtifactPanelContent::setVisibility(bool visible)
{
    if (visible == m_visible) return;
    m_visible = visible;
    // The artifact hears of the change before the panel's listeners do.
    if (m_artifact) m_artifact->onVisibilityChanged(visible);
    Q_EMIT changed();
}

// --- Opening ---

void ArtifactPanelContent::openMedia(DocumentFormat format, const QString& url, const UrlOpen& options)
{
    // Built before open() is called: a deck without an id throws here, while the previous document
    // is still in place.
    std::unique_ptr<Artifact> artifact
        = artifact_opening::mediaArtifact(format, url, options.backendArtifactId, options.title, options.contentHash, m_urls);
    // Media is read-only, so no edit session is started and the content hash goes no further than
    // the artifact.
    open(OpenArtifact{.title = options.title.value_or(artifact_opening::titleFromPath(url)),
                      .summary = options.summary,
                      .source = UrlSource{url, options.saveUrl},
                      .format = format,
                      .artifact = nullptr,
                      .backendArtifactId = options.backendArtifactId,
                      .openedFromConversationId = options.openedFromConversationId},
         std::move(artifact));
}

QCoro::Task<void> ArtifactPanelContent::openFromUrl(QString url, UrlOpen options)
{
    // Filled in at the start, so the loading text has a name and the title can be dereferenced
    // further down.
    if (!options.title) options.title = artifact_opening::titleFromPath(url);
    // This guess serves only to skip the download for media, which is shown straight from its URL.
    // The format of downloaded content is decided again from the caller's format, the URL and the
    // bytes.
    const std::optional<DocumentFormat> guess = options.format ? options.format : DocumentFormatDetector::fromUrl(url);
    beginLoading(options.title);
    // Read after beginLoading() has raised it, so the number stands for this load.
    const quint64 generation = m_generation;
    QPointer<ArtifactPanelContent> self(this);
    try {
        if (guess && document_format::isMedia(*guess)) {
            openMedia(*guess, url, options);
            co_return;
        }
        QCoro::Task<QByteArray> download = ArtifactIO::fetchUrl(client(), url);
        const QByteArray bytes = co_await std::move(download);
        // The panel may have been destroyed or have moved on during the download; in both cases
        // the bytes are dropped without an error.
        if (!self || m_generation != generation) co_return;
        const std::optional<DocumentFormat> format = artifact_opening::formatAfterDownload(options.format, url, bytes);
        if (!format) throw ArtifactStateError(QStringLiteral("Unsupported document format for ") + ArtifactIO::withoutQuery(url));
        // Still possible here when the URL gave no hint and the bytes turned out to be media.
        if (document_format::isMedia(*format)) {
            openMedia(*format, url, options);
            co_return;
        }
        QCoro::Task<std::unique_ptr<EditableArtifact>> building = artifact_opening::bufferOnWorker(*format, bytes);
        std::unique_ptr<EditableArtifact> buffer = co_await std::move(building);
        // Building the buffer is a second wait and needs the same test again. An overtaken buffer
        // is deleted by its unique_ptr.
        if (!self || m_generation != generation) co_return;
        // The caller's id wins; the one in the URL counts only for the backend's own hosts.
        const std::optional<QString> backendId
            = options.backendArtifactId ? options.backendArtifactId : artifact_opening::idFromDocumentUrl(url);
        open(OpenArtifact{.title = *options.title,
                          .summary = options.summary,
                          .source = UrlSource{url, options.saveUrl},
                          .format = format,
                          .artifact = nullptr,
                          .backendArtifactId = backendId,
                          .openedFromConversationId = options.openedFromConversationId},
             std::move(buffer));
        // A session needs both a save path and an id to work with. It starts after open(), because
        // open() ends whichever session is running.
        if (options.saveUrl && backendId) m_session->start(*backendId, options.contentHash);
    } catch (...) {
        // Once open() has run the number has moved on, so an error after that, or one from an
        // overtaken load, does not replace what is shown. It is thrown on in every case, because
        // openFromBoundArtifact() has to see an expired link.
        if (self && m_generation == generation) cancelLoading(panelMessage(std::current_exception()));
        throw;
    }
}

void ArtifactPanelContent::openFromBytes(const QByteArray& bytes, const QString& title)
{
    // The bytes are taken as CSV whatever the title says. There is no id and no session, so the
    // content cannot be saved in place.
    open(OpenArtifact{.title = title, .summary = std::nullopt, .source = kInlineSource, .format = DocumentFormat::csv, .artifact = nullptr},
         std::unique_ptr<Artifact>(CsvBuffer::fromBytes(bytes)));
}

QCoro::Task<void> ArtifactPanelContent::openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId)
{
    // Without a link there is nothing to fetch; the panel stays as it was and no error is shown.
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] openFromBoundArtifact: no downloadUrl on ") + artifact.artifactId
                + QStringLiteral(" (") + artifact.fileName + QLatin1Char(')');
        co_return;
    }
    const std::optional<DocumentFormat> format = artifact_opening::formatOfBound(artifact);
    // The fingerprint serves as the content hash the edit session starts from. A save path exists
    // only for Markdown and CSV that are not merely referenced, so other artifacts open without a
    // session.
    UrlOpen options{.format = format,
                    .title = artifact.fileName,
                    .backendArtifactId = artifact.artifactId,
                    .contentHash = artifact.fingerprint,
                    .openedFromConversationId = conversationId,
                    .saveUrl = artifact_opening::saveUrlForBound(artifact, format),
                    .summary = artifact.summary};
    QPointer<ArtifactPanelContent> self(this);
    std::exception_ptr refused;
    try {
        // The options are passed as a copy, because the retry below needs them once more.
        QCoro::Task<void> opening = openFromUrl(*artifact.downloadUrl, options);
        co_await std::move(opening);
        co_return;
    } catch (const ArtifactFailure& failure) {
        if (!self || !failure.expiredLink()) throw;
        // C++ does not allow co_await inside a catch block, so the failure is kept and the retry
        // runs after it.
        refused = std::current_exception();
    }
    // A signed link that ran out: one fresh link from the conversation (or the versions), one
    // more try. A second refusal is the caller's to show.
    const quint64 generation = m_generation;
    QCoro::Task<std::optional<QString>> refreshing = refreshSignedUrlIn(artifact.artifactId, conversationId);
    const std::optional<QString> fresh = co_await std::move(refreshing);
    // If something else was opened or began loading during the lookup, the retry is dropped so
    // that it does not push the newer document out.
    if (!self || m_generation != generation) co_return;
    // An empty link or the very one that was refused would only fail again, so the caller gets the
    // first failure instead.
    if (!fresh || fresh->isEmpty() || *fresh == *artifact.downloadUrl) std::rethrow_exception(refused);
    qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] openFromBoundArtifact: fresh link for ") + artifact.artifactId;
    QCoro::Task<void> retrying = openFromUrl(*fresh, std::move(options));
    co_await std::move(retrying);
}

void ArtifactPanelContent::openVideo(const QString& url, const QString& title, std::optional<QString> backendArtifactId)
{
    // Opens at once, with no loading state and no request from here. The source carries no save
    // path.
    open(OpenArtifact{.title = title,
                      .summary = std::nullopt,
                      .source = UrlSource{url},
                      .format = DocumentFormat::video,
                      .artifact = nullptr,
                      .backendArtifactId = std::move(backendArtifactId)},
         std::make_unique<VideoArtifact>(url, m_urls));
}

// --- Fresh signed links ---


QCoro::Task<std::optional<QString>> ArtifactPanelContent::refreshSignedUrl(QString artifactId, std::optional<QString> activeConversationId)
{
    // The conversation the open document came from goes before the active one, since the user may
    // have switched conversations after opening it.
    const std::optional<QString> conversation
        = m_current && m_current->openedFromConversationId ? m_current->openedFromConversationId : activeConversationId;
    return refreshSignedUrlIn(std::move(artifactId), conversation);
}

QCoro::Task<std::optional<QString>> ArtifactPanelContent::refreshSignedUrlIn(QString artifactId, std::optional<QString> conversation)
{
    // One entry per artifact id; the conversation is not part of the key. The reference points
    // into the map and is not to be used after a wait, when the map may have changed, so the
    // shared pointer is copied out of it.
    std::shared_ptr<SingleFlight<std::optional<QString>>>& slot = m_lookups[artifactId];
    if (!slot) slot = std::make_shared<SingleFlight<std::optional<QString>>>();
    const std::shared_ptr<SingleFlight<std::optional<QString>>> flight = slot;
    QPointer<ArtifactPanelContent> self(this);
    QCoro::Task<std::optional<QString>> lookup = flight->run([self, artifactId, conversation]() -> QCoro::Task<std::optional<QString>> {
        // The panel can be gone by the time the lookup starts; callers then get no link.
        if (!self) co_return std::nullopt;
        co_return co_await self->lookUpSignedUrl(artifactId, conversation);
    });
    const std::optional<QString> url = co_await std::move(lookup);
    // Removed only if the entry is still this flight and has come to rest. Another caller may have
    // put a new one under the same id, or started this one again, while this caller was waiting.
    if (self && self->m_lookups.value(artifactId) == flight && !flight->isRunning()) self->m_lookups.remove(artifactId);
    co_return url;
}

DioClient& ArtifactPanelContent::client() const
{
    return ArtifactIO::clientOf(m_http);
}

QCoro::Task<QList<BoundArtifact>> ArtifactPanelContent::listArtifacts(QString conversationId)
{
    // A listing function that was set replaces the service and works without a client. With
    // neither, the list is empty, which callers treat like a conversation without artifacts.
    if (m_listArtifacts) co_return co_await m_listArtifacts(std::move(conversationId));
    if (!m_http) co_return QList<BoundArtifact>{};
    co_return co_await ConversationArtifactService::list(*m_http, std::move(conversationId));
}

QCoro::Task<std::optional<QString>> ArtifactPanelContent::lookUpSignedUrl(QString artifactId, std::optional<QString> conversationId)
{
    // Taken before the first wait: the versions are read through it after the list.
    DioClient* http = m_http;
    // The conversation's own list is asked first and its row for the id settles the answer. The
    // versions are read only when no row matches or no conversation is known.
    if (conversationId && !conversationId->isEmpty()) {
        QCoro::Task<QList<BoundArtifact>> listing = listArtifacts(*conversationId);
        const QList<BoundArtifact> bound = co_await std::move(listing);
        for (const BoundArtifact& artifact : bound) {
            if (artifact.artifactId == artifactId) co_return artifact.downloadUrl;
        }
    }
    // Without a client the versions cannot be read, although the list above may still have come
    // from the listing function.
    if (!http) co_return std::nullopt;
    QCoro::Task<QList<BoundArtifact>> versionsTask = ArtifactIO::fetchVersions(*http, artifactId);
    const QList<BoundArtifact> versions = co_await std::move(versionsTask);
    for (const BoundArtifact& version : versions) {
        // The versions can include rows of other ids, so the id has to match as well, and a row
        // without a link is passed over.
        if (version.artifactId == artifactId && version.downloadUrl && !version.downloadUrl->isEmpty()) co_return version.downloadUrl;
    }
    qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] refreshSignedUrl(") + artifactId
            + QStringLiteral("): no active binding and no version row with a signed URL.");
    co_return std::nullopt;
}

// --- Saving and exporting ---

QCoro::Task<void> ArtifactPanelContent::saveToSource()
{
    if (!m_current) co_return;
    // Thrown before the saving flag is set, so nothing has to be undone.
    if (!m_current->canSaveToSource()) throw ArtifactStateError(QStringLiteral("No save destination. Use Save as… (exportAs) instead."));
    m_saving = true;
    m_error.reset();
    Q_EMIT changed();
    QPointer<ArtifactPanelContent> self(this);
    // The number and the pointer below answer different questions. The number tells whether
    // another opening has begun; the pointer tells whether this very buffer is still in the panel,
    // which replaceArtifact() can change without touching the number.
    const quint64 generation = m_generation;
    QPointer<EditableArtifact> target = editableOf(m_artifact.get());
    try {
        QCoro::Task<void> flushing = target->flush();
        co_await std::move(flushing);
        // Flushing can suspend, and the buffer may have been closed or swapped meanwhile; its
        // bytes must not go out under the new record.
        if (!self || !target || target != editableOf(m_artifact.get())) throw ArtifactStateError(QStringLiteral("The document was closed."));
        // What goes out is read before the request leaves: edits made while it is on its way
        // are not part of it.
        const QByteArray sent = ArtifactIO::bytesToSave(*m_current);
        // The expected hash and the lease go along only while a session runs; otherwise the save
        // is sent without either.
        const std::optional<QString> expected = m_session->isActive() ? m_session->contentHash() : std::nullopt;
        const std::optional<QString> lease = m_session->isActive() ? m_session->leaseToken() : std::nullopt;
        QCoro::Task<std::optional<QString>> saving = ArtifactIO::saveToSource(client(), *m_current, expected, lease);
        const std::optional<QString> hash = co_await std::move(saving);
        if (!self) co_return;
        // The hash describes the document that was sent. After another opening the session may
        // belong to a different document, which must not get it.
        if (m_generation == generation && m_session->isActive() && hash) m_session->setContentHash(hash);
        if (target && target == editableOf(m_artifact.get())) {
            // The original becomes the text that was sent, not the current one, which may already
            // hold later edits.
            if (auto* markdown = qobject_cast<MarkdownBuffer*>(target.data())) markdown->setOriginalText(text_decoding::lenientUtf8(sent));
            // If "ab" was sent and the user typed "c" during the request, serialize() now gives
            // "abc". The two differ, so the buffer is not marked clean and the "c" still counts as
            // unsaved.
            if (target->serialize() == sent)
                target->markClean(sent);
            else
                target->keepOriginalBytes(sent);
        }
    } catch (...) {
        if (self) {
            // The saving flag is cleared on this path too, or the panel would stay in its saving
            // state after a failure.
            m_error = panelMessage(std::current_exception());
            m_saving = false;
            Q_EMIT changed();
        }
        throw;
    }
    m_saving = false;
    Q_EMIT changed();
}

void ArtifactPanelContent::discardChanges()
{
    EditableArtifact* editable = editableOf(m_artifact.get());
    if (!m_current || !editable || !m_current->format) return;
    // A video under edit has no bytes of its own to go back to: its edits are undone instead.
    if (auto* video = qobject_cast<EditableVideoArtifact*>(editable)) {
        // The artifact object itself stays open, along with its record and session.
        video->resetAll();
        video->markClean();
        return;
    }
    // With no original to return to, discarding means closing the document.
    const std::optional<QByteArray> original = editable->originalBytes();
    if (!original) {
        close();
        return;
    }
    // A new buffer is parsed from the original bytes instead of undoing edits one by one. The
    // session keeps running, since the document on the server is still the same.
    replaceArtifact(artifact_opening::buffer(*m_current->format, *original));
}

QCoro::Task<void> ArtifactPanelContent::exportAs(std::optional<DocumentFormat> format)
{
    QPointer<EditableArtifact> editable = editableOf(m_artifact.get());
    if (!m_current || !editable || !m_current->format || !m_dialog) co_return;
    // Without a format given, the document's own format is used.
    const DocumentFormat target = format.value_or(*m_current->format);
    const QString title = m_current->title;
    QCoro::Task<void> flushing = editable->flush();
    co_await std::move(flushing);
    // The panel owns the buffer and deletes it when it goes, so this test also covers the panel
    // having been destroyed during the flush; the members used below are then not touched.
    if (!editable) co_return;
    const auto* csv = qobject_cast<CsvBuffer*>(editable.data());
    // CSV to a Markdown table is the only conversion made here. Any other target gets the buffer's
    // own bytes, so PDF and Word copies of Markdown go through exportMarkdownConverted().
    const QByteArray bytes = csv && target == DocumentFormat::markdown ? csv->toMarkdownTable().toUtf8() : editable->serialize();
    QCoro::Task<std::optional<QString>> saving = ArtifactIO::exportLocal(*m_dialog, bytes, title, target);
    co_await std::move(saving);
}

QCoro::Task<void> ArtifactPanelContent::exportMarkdownConverted(QString target)
{
    auto* markdown = qobject_cast<MarkdownBuffer*>(m_artifact.get());
    // One conversion at a time: a second request during a running one does nothing. Only Markdown
    // can be converted this way.
    if (!markdown || m_exporting) co_return;
    m_exporting = true;
    Q_EMIT changed();
    QPointer<ArtifactPanelContent> self(this);
    // Title and dialog are read before the wait, because the document can be closed while the
    // conversion runs; the export then still finishes under the right name.
    const QString title = m_current->title;
    SaveFileDialog* dialog = m_dialog;
    try {
        QCoro::Task<QByteArray> converting = ArtifactIO::convertMarkdown(client(), title, markdown->rawMarkdown(), target);
        const QByteArray bytes = co_await std::move(converting);
        // With the panel gone, the user is not asked for a place to save any more.
        if (self && dialog) {
            QCoro::Task<std::optional<QString>> saving
                = ArtifactIO::saveRawBytesAs(*dialog, bytes, target, ArtifactIO::documentFilenameWithExtension(title, target));
            co_await std::move(saving);
        }
    } catch (...) {
        if (self) {
            // Reset on failure as well, or the guard above would refuse each later export.
            m_exporting = false;
            Q_EMIT changed();
        }
        throw;
    }
    if (!self) co_return;
    m_exporting = false;
    Q_EMIT changed();
}

QCoro::Task<QString> ArtifactPanelContent::saveAsNewDocument()
{
    if (!m_current) throw ArtifactStateError(QStringLiteral("No document is open."));
    QPointer<EditableArtifact> editable = editableOf(m_artifact.get());
    if (!editable || !m_current->format) throw ArtifactStateError(QStringLiteral("This artifact has no editable content to copy."));
    // Format, file name and clock are gathered before the flush, because the record may be
    // replaced or cleared while it runs.
    const DocumentFormat format = *m_current->format;
    const QString fileName = ArtifactIO::documentFilename(m_current->title, format, QStringLiteral(" (copy)"));
    Clock& clock = m_clock;
    QCoro::Task<void> flushing = editable->flush();
    co_await std::move(flushing);
    // Closed during the flush: there is no content left to copy, and unlike exportAs() this is
    // reported, since the caller waits for a file name.
    if (!editable) throw ArtifactStateError(QStringLiteral("The document was closed."));
    const QByteArray bytes = editable->serialize();
    // A private folder of our own (0700), gone with everything in it when this returns.
    const QTemporaryDir folder;
    // The folder object lives in the coroutine's frame, so the file stays on disk for the whole
    // upload and is removed on success and on failure alike.
    if (!folder.isValid()) throw ArtifactStateError(QStringLiteral("I couldn't prepare the copy."));
    const QString path = folder.filePath(QStringLiteral("saveasnew_") + QString::number(clock.nowMs()) + QLatin1Char('_') + fileName);
    QSaveFile file(path);
    // QSaveFile puts the file at its path only on commit(), so the upload cannot pick up a
    // half-written copy. A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ArtifactStateError(QStringLiteral("I couldn't prepare the copy."));
    Attachment copy;
    copy.id = QStringLiteral("pending");
    copy.fileName = fileName;
    copy.fileType = document_format::attachmentFileType(format);
    copy.mimeType = document_format::mimeType(format);
    copy.size = bytes.size();
    copy.localPath = path;
    copy.uploadStatus = UploadStatus::uploading;
    copy.uploadProgress = 0;
    if (!m_upload && !m_http) throw ArtifactStateError(QStringLiteral("Upload failed."));
    // An upload function that was set goes before the service; the client is dereferenced only
    // without one, which the test above has made sure exists.
    QCoro::Task<Attachment> uploading = m_upload ? m_upload(copy) : FileUploadService::uploadFile(*m_http, copy);
    const Attachment uploaded = co_await std::move(uploading);
    // The upload can report a failure in the returned attachment instead of throwing, so it is
    // turned into an exception here.
    if (uploaded.uploadStatus == UploadStatus::error)
        throw ArtifactStateError(uploaded.errorMessage.value_or(QStringLiteral("Upload failed.")));
    // The name includes the " (copy)" suffix, so the caller can tell the user what the new
    // document is called. The open document, its record and its unsaved state are not changed.
    co_return fileName;
}
