/*
 * Runs the controls of the panel's header: copying a link, saving, downloading, the "More" menu,
 * earlier versions and the studio button. Most of them share one base, whose open() yields the
 * artifact they act on, or null when the panel has moved on. Slow work runs in detached coroutines
 * that take guarded pointers to the control and the controller before they wait and test them
 * afterwards, since either may be gone by then. Where a late answer could overwrite newer state, a
 * generation counter or a remembered id marks it as outdated. Failures of the actions mostly end
 * as toasts.
 */
#include "features/side_panel/panel/panel_header_actions.h"

#include "services/artifact_panel/manuscript_open_payload.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/buffers/xlsx_buffer.h"
#include "services/connections/oauth_connection_service.h"
#include "services/document_service.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUuid>

namespace {

QString friendly(const std::exception_ptr& error)
{
    return friendlyFailureText(error);
}

} // namespace

// --- PanelHeaderControl ---

PanelHeaderControl::PanelHeaderControl(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : QObject(parent)
    , m_deps(deps)
    , m_panel(&panel)
{
}

QObject* PanelHeaderControl::panelObject() const
{
    return m_panel.data();
}

void PanelHeaderControl::setOpenId(const QString& id)
{
    // Returning early on an equal id keeps a repeated binding from running refresh(), which
    // subclasses use to drop state that belongs to the previous artifact.
    if (id == m_openId) return;
    m_openId = id;
    Q_EMIT openIdChanged();
    refresh();
}

void PanelHeaderControl::toast(const QString& title, const QString& message, ToastVariant variant,
                               std::vector<ToastAction> actions) const
{
    m_deps.toasts.show(title, message, variant, std::move(actions));
}

// Null when the controller is gone, when nothing is open, or when the panel shows another artifact
// than the one this control was bound to: bound to "a" while "b" is open gives null. An empty id
// accepts whatever is open. The pointer refers to the controller's record, so code that waits
// copies the record first.
const OpenArtifact* PanelHeaderControl::open() const
{
    if (!m_panel || !m_panel->openArtifact()) return nullptr;
    const OpenArtifact& record = *m_panel->openArtifact();
    return m_openId.isEmpty() || record.id == m_openId ? &record : nullptr;
}

// --- PanelGlyphIdentity ---

PanelGlyphIdentity::PanelGlyphIdentity(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

// Only an artifact that came from a URL and still has one offers its link.
bool PanelGlyphIdentity::copyable() const
{
    const OpenArtifact* record = open();
    return record && std::holds_alternative<UrlSource>(record->source) && !record->url().isEmpty();
}

QString PanelGlyphIdentity::title() const
{
    const OpenArtifact* record = open();
    return record ? record->title : QString();
}

void PanelGlyphIdentity::refresh()
{
    // Another artifact never shows the confirmation of the one before.
    if (m_copied && m_copiedFor != m_openId) {
        // Raising the generation makes the timer that is still running for the old artifact end
        // without effect.
        ++m_generation;
        m_copied = false;
    }
    Q_EMIT stateChanged();
}

void PanelGlyphIdentity::copy()
{
    if (!copyable()) return;
    QGuiApplication::clipboard()->setText(open()->url());
    m_copied = true;
    m_copiedFor = m_openId;
    // Each copy starts its own timer under a new number, so copying again prolongs the
    // confirmation. If the count stands at 4, the next copies run as 5 and 6; timer 5 wakes, sees
    // 6 and leaves, and only timer 6 clears the mark.
    detach(resetAfterDelay(++m_generation), QStringLiteral("glyph link copied"));
    Q_EMIT stateChanged();
}

QCoro::Task<void> PanelGlyphIdentity::resetAfterDelay(quint64 generation)
{
    QPointer self(this);
    // The delay comes from the injected clock and not from a Qt timer, so time is under the
    // control of whoever supplies the dependencies.
    co_await m_deps.clock.delay(std::chrono::milliseconds(kCopiedMs), self.data());
    if (!self || generation != m_generation) co_return;
    m_copied = false;
    Q_EMIT stateChanged();
}

// --- PanelSaveAction ---

PanelSaveAction::PanelSaveAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

void PanelSaveAction::save()
{
    // A save already under way in the controller blocks another, whichever control began it. The
    // check on open() also covers a controller that is gone, so m_panel can be used after it.
    if (!open() || m_panel->saving()) return;
    detach(run(), QStringLiteral("panel save"));
}

QCoro::Task<void> PanelSaveAction::run()
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    try {
        co_await panel->saveToSource();
        // The button only greys out once the buffer is clean; the save says it was done.
        if (self) toast(QStringLiteral("Saved"), {}, ToastVariant::success);
    } catch (const StaleDocumentException& stale) {
        // A stale document is not treated as an ordinary failure: its own message goes out through
        // the snack signal, without the error toast. This handler has to stand before the general
        // one to be reached.
        if (self) Q_EMIT snack(stale.message());
    } catch (...) {
        if (self) toast(QStringLiteral("Could not save"), friendly(std::current_exception()), ToastVariant::error);
    }
}

// --- PanelDownloadAction ---

PanelDownloadAction::PanelDownloadAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

// Without a menu the format has just the one download; an artifact with no rows, or none open,
// answers false.
bool PanelDownloadAction::hasMenu() const
{
    const OpenArtifact* record = open();
    return record && !panel_frame::downloadMenu(record->format).isEmpty();
}

QVariantList PanelDownloadAction::menuRows() const
{
    QVariantList rows;
    const OpenArtifact* record = open();
    if (!record) return rows;
    for (const panel_frame::DownloadRow& row : panel_frame::downloadMenu(record->format))
        rows.append(QVariantMap{{QStringLiteral("target"), QVariant::fromValue(static_cast<Target>(row.target))},
                                {QStringLiteral("label"), row.label}});
    return rows;
}

void PanelDownloadAction::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PanelDownloadAction::download()
{
    const OpenArtifact* record = open();
    if (!record || m_panel->saving() || m_busy) return;
    // Editable content is exported from the buffer, so what is saved comes from the panel's state
    // and not from the file behind the link.
    if (panel_frame::isEditableBuffer(record->artifact.data())) {
        detach(exportNative(), QStringLiteral("panel download"));
        return;
    }
    // Shown from its URL: nothing to export, the file itself is saved.
    if (record->url().isEmpty()) return;
    detach(downloadFromUrl(false, record->url()), QStringLiteral("panel download"));
}

void PanelDownloadAction::choose(Target target)
{
    if (!open() || m_panel->saving()) return;
    switch (target) {
    // The native choice is the same as the plain button, including its choice between buffer and
    // URL.
    case Target::Native: download(); break;
    case Target::Markdown: detach(exportMarkdown(), QStringLiteral("panel download")); break;
    case Target::Pdf: detach(downloadConverted(QStringLiteral("pdf")), QStringLiteral("panel download")); break;
    case Target::Docx: detach(downloadConverted(QStringLiteral("docx")), QStringLiteral("panel download")); break;
    }
}

QCoro::Task<void> PanelDownloadAction::exportNative()
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    try {
        qCDebug(lcUi) << "[SaveAs] tapped — calling exportAs";
        co_await panel->exportAs();
        qCDebug(lcUi) << "[SaveAs] exportAs returned";
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[SaveAs] exportAs threw: ") + QString::fromLatin1(typeid(error).name())
                                       + QStringLiteral(": ") + QString::fromUtf8(error.what());
        if (self) toast(QStringLiteral("Could not export"), friendly(std::current_exception()), ToastVariant::error);
    }
}

QCoro::Task<void> PanelDownloadAction::exportMarkdown()
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    try {
        co_await panel->exportAs(DocumentFormat::markdown);
    } catch (...) {
        if (self) toast(QStringLiteral("Could not export"), friendly(std::current_exception()), ToastVariant::error);
    }
}

// The target is taken by value because the coroutine still reads it after the conversion, when the
// caller's string may be gone.
QCoro::Task<void> PanelDownloadAction::downloadConverted(QString target)
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    try {
        co_await panel->exportMarkdownConverted(target);
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DownloadAs] ") + target + QStringLiteral(" conversion failed: ")
                                       + QString::fromUtf8(error.what());
        if (self)
            toast(
                  target == QLatin1String("pdf") ? QStringLiteral("Couldn't prepare the PDF just now")
                                                 : QStringLiteral("Couldn't prepare the Word file just now"),
                  {}, ToastVariant::error);
    }
}

// Fetches the file behind the URL and lets the user save it. A refused link is renewed once for a
// library document: the method then calls itself with isRetry set, which rules out a second
// renewal, and the inner call reports its own result.
QCoro::Task<void> PanelDownloadAction::downloadFromUrl(bool isRetry, QString url)
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    // A copy, since the title and the library id are still needed after the waits, when the panel
    // may show something else.
    const OpenArtifact record = *open();
    // An artifact without a known format is saved as a PDF.
    const DocumentFormat format = record.format.value_or(DocumentFormat::pdf);
    SaveFileDialog* dialog = panel->saveDialog();
    // Left before the busy mark is set, so nothing has to be undone.
    if (!dialog) co_return;
    setBusy(true);
    bool expired = false;
    try {
        // The control reports failures itself at the end, so the request is told not to raise a
        // toast of its own.
        const QByteArray bytes = co_await ArtifactIO::fetchUrl(m_deps.http, url, FetchOptions{.skipAuth = true, .suppressErrorToast = true});
        if (!self || !panel) co_return;
        const std::optional<QString> path =
            co_await ArtifactIO::saveBytesAs(*dialog, bytes, ArtifactIO::documentFilename(record.title, format), format);
        if (!self) co_return;
        setBusy(false);
        // No path means that nothing was saved, for instance because the dialog was cancelled;
        // that ends quietly, neither as success nor as error.
        if (path) toast(QStringLiteral("Saved"), {}, ToastVariant::success);
        co_return;
    } catch (const ArtifactFailure& failure) {
        const std::optional<int> status = failure.status();
        // These three are read as a link that has run out. Any other status, such as 404 or 500,
        // and any other exception leave expired false and lead to the general message.
        expired = status == 401 || status == 403 || status == 410;
    } catch (...) {
    }
    if (!self) co_return;
    // One fresh link of a library document, then one more try.
    if (expired && !isRetry && record.backendArtifactId && panel) {
        const std::optional<QString> fresh = co_await panel->refreshSignedUrl(*record.backendArtifactId);
        if (!self) co_return;
        // Cleared before the second try, which sets the mark again itself when it starts.
        setBusy(false);
        if (fresh) {
            co_await downloadFromUrl(true, *fresh);
            co_return;
        }
    }
    setBusy(false);
    if (expired) {
        QPointer<PanelDownloadAction> retry(this);
        // Retry goes through download() and not straight back here, so it checks the state again,
        // reads the artifact's current URL and has a renewal of its own left. The guarded pointer
        // lets the toast outlive the control.
        toast(QStringLiteral("This link timed out"), QStringLiteral("Refresh to try again."), ToastVariant::error,
              {ToastAction{QStringLiteral("Retry"), [retry] {
                               if (retry) retry->download();
                           }}});
    } else {
        toast(QStringLiteral("Couldn't download the file"), QStringLiteral("Please try again."), ToastVariant::error);
    }
}

// --- PanelKebabAction ---

PanelKebabAction::PanelKebabAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

// Collects the facts the menu rules ask for and turns their rows into maps for QML. The sheet name
// stays unset for anything but a workbook, and content that can't be edited never counts as dirty.
QVariantList PanelKebabAction::rows() const
{
    QVariantList out;
    const OpenArtifact* record = open();
    if (!record) return out;
    panel_frame::KebabInputs in;
    in.offerAdd = panel_frame::shouldOfferAddToConversation(*m_panel);
    in.hasBackendId = record->backendArtifactId.has_value();
    if (const auto* workbook = qobject_cast<const XlsxBuffer*>(record->artifact.data())) in.activeSheet = workbook->activeSheetName();
    const auto* editable = qobject_cast<const EditableArtifact*>(record->artifact.data());
    in.dirty = editable && editable->isDirty();
    for (const panel_frame::KebabRow& row : panel_frame::kebabMenu(in))
        out.append(QVariantMap{{QStringLiteral("action"), QVariant::fromValue(static_cast<Action>(row.action))},
                               {QStringLiteral("label"), row.label},
                               {QStringLiteral("destructive"), row.destructive}});
    return out;
}

void PanelKebabAction::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PanelKebabAction::choose(Action action)
{
    const OpenArtifact* record = open();
    // While an upload or bind is running, or the snapshot question is open, every choice is
    // ignored, so a second action can't start in between.
    if (!record || m_busy || m_confirming) return;
    switch (action) {
    case Action::Discard: m_panel->discardChanges(); break;
    case Action::ExportSheetAsCsv: exportSheet(); break;
    case Action::SaveAsNew: detach(saveAsNew(), QStringLiteral("panel save as new")); break;
    case Action::AddToConversation:
        if (!m_panel->activeConversationId()) return;
        // An artifact without a library id has to be uploaded first, and the user is asked before
        // that. The work stops here until answerSnapshot() brings the answer; busyChanged also
        // announces the change of m_confirming.
        if (!record->backendArtifactId) {
            m_confirming = true;
            Q_EMIT busyChanged();
            return;
        }
        detach(addToConversation(), QStringLiteral("panel add to conversation"));
        break;
    }
}

void PanelKebabAction::answerSnapshot(bool save)
{
    // An answer counts only while the question is open, so a doubled click can't start two
    // uploads.
    if (!m_confirming) return;
    m_confirming = false;
    Q_EMIT busyChanged();
    // The artifact may have been closed or replaced while the question stood, so it is looked up
    // again. A "no" just closes the question.
    if (save && open()) detach(addToConversation(), QStringLiteral("panel add to conversation"));
}

void PanelKebabAction::exportSheet()
{
    const OpenArtifact* record = open();
    const auto* workbook = record ? qobject_cast<const XlsxBuffer*>(record->artifact.data()) : nullptr;
    if (!workbook || !workbook->activeSheetName()) return;
    const QString sheet = *workbook->activeSheetName();
    const std::optional<QByteArray> csv = workbook->exportSheetAsCsv(sheet);
    if (!csv) return;
    // The sheet is not written to disk: its CSV bytes open in the panel as a new artifact, titled
    // from the workbook and the sheet. The bytes are taken out of the workbook before this call,
    // which replaces what the panel shows.
    m_panel->openFromBytes(*csv, panel_frame::sheetCsvTitle(record->title, sheet));
}

QCoro::Task<void> PanelKebabAction::saveAsNew()
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    try {
        // The controller answers with the name it gave the copy, which the toast shows; the open
        // title may differ from it.
        const QString fileName = co_await panel->saveAsNewDocument();
        if (self)
            toast(QStringLiteral("Saved as new document"), fileName + QStringLiteral(" was added to your library."),
                  ToastVariant::success);
    } catch (...) {
        if (self) toast(QStringLiteral("Could not save a copy"), friendly(std::current_exception()), ToastVariant::error);
    }
}

QCoro::Task<void> PanelKebabAction::addToConversation()
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    // Fixed before any wait, so the artifact is added to the conversation that was active at the
    // click even if the user switches during the upload.
    const std::optional<QString> conversation = panel->activeConversationId();
    if (!conversation) co_return;
    // Copied for the same reason: name, summary and source describe the artifact that was chosen,
    // not the one open when the upload ends.
    const OpenArtifact record = *open();
    setBusy(true);
    try {
        QString id = record.backendArtifactId.value_or(QString());
        // Only an artifact without a library id is uploaded, and the id the upload returns is then
        // bound like an existing one.
        if (id.isEmpty()) {
            id = co_await uploadSnapshot(record);
            if (!self) co_return;
        }
        if (!panel) co_return;
        const auto* artifact = qobject_cast<const Artifact*>(record.artifact.data());
        BoundArtifact bound;
        bound.artifactId = id;
        // The buffer may be gone after the upload; the binding then goes ahead with an empty kind.
        bound.kind = artifact ? artifact->kind() : QString();
        bound.fileName = record.title;
        bound.role = BoundArtifactRole::referenced;
        bound.summary = record.summary;
        if (const auto* url = std::get_if<UrlSource>(&record.source)) bound.downloadUrl = url->url;
        panel->bindToConversation(*conversation, bound);
        toast(QStringLiteral("Added to conversation"), record.title + QStringLiteral(" is now in scope."),
              ToastVariant::success);
    } catch (...) {
        if (self)
            toast(QStringLiteral("Could not add to conversation"), friendly(std::current_exception()), ToastVariant::error);
    }
    if (self) setBusy(false);
}

// Writes the artifact's current bytes to a temporary file, hands that to the uploader and returns
// the new library id. Every failure is thrown, and addToConversation() turns it into a toast. The
// record comes by value so that its title and format last through the waits.
QCoro::Task<QString> PanelKebabAction::uploadSnapshot(OpenArtifact record)
{
    auto* editable = qobject_cast<EditableArtifact*>(record.artifact.data());
    if (!editable) throw ArtifactStateError(QStringLiteral("Read-only artifact has no bytes to snapshot."));
    // Lets edits still pending reach the buffer before its bytes are read.
    co_await editable->flush();
    // The buffer may have been deleted during the flush, so the pointer from before the wait is
    // only used again after this check.
    if (!record.artifact) throw ArtifactStateError(QStringLiteral("Read-only artifact has no bytes to snapshot."));
    // A workbook is sent as the bytes it holds after the flush and other buffers are serialised
    // now. A workbook without bytes gives an empty upload.
    const QByteArray bytes = qobject_cast<XlsxBuffer*>(editable) ? editable->originalBytes().value_or(QByteArray())
                                                                 : editable->serialize();
    // A private folder and a generated name: the title is only the upload's file name, so no
    // title can place (or later delete) a file anywhere else.
    std::unique_ptr<QTemporaryDir> ownFolder;
    // A folder set on the object is used as it is. Otherwise a temporary one is made, and its
    // owner lives in the coroutine, so the folder lasts until the upload has finished and is then
    // removed with its content.
    QString folder = m_snapshotFolder;
    if (folder.isEmpty()) {
        ownFolder = std::make_unique<QTemporaryDir>();
        if (!ownFolder->isValid()) throw ArtifactStateError(QStringLiteral("I couldn't prepare the snapshot."));
        folder = ownFolder->path();
    }
    const QString path = QDir(folder).filePath(QStringLiteral("snapshot_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    {
        QFile file(path);
        // NewOnly refuses a file that already exists, and a short write counts as failure, so a
        // truncated snapshot is never uploaded. The enclosing block closes the file before the
        // uploader opens it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
            throw ArtifactStateError(QStringLiteral("I couldn't prepare the snapshot."));
    }
    Attachment attachment;
    attachment.id = QStringLiteral("pending");
    attachment.fileName = record.title;
    // Without a known format the upload goes out as a general document.
    attachment.fileType = record.format ? document_format::attachmentFileType(*record.format) : AttachmentFileType::DOCUMENT;
    attachment.mimeType = panel_frame::snapshotMimeType(record.format);
    attachment.size = bytes.size();
    attachment.localPath = path;
    attachment.uploadStatus = UploadStatus::uploading;
    attachment.uploadProgress = 0;
    try {
        // A copy held by the coroutine, so the function stays alive while its task is running.
        const AttachmentUploader uploader = m_deps.upload;
        if (!uploader) throw ArtifactStateError(QStringLiteral("Upload failed"));
        const Attachment uploaded = co_await uploader(attachment, {});
        QFile::remove(path);
        // The uploader can also report failure through the returned status, without throwing.
        // Throwing here passes through the handler below, where removing the file a second time
        // has no effect.
        if (uploaded.uploadStatus == UploadStatus::error)
            throw ArtifactStateError(uploaded.errorMessage.value_or(QStringLiteral("Upload failed")));
        co_return uploaded.id;
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

// --- PreviousVersionsModel ---

PreviousVersionsModel::PreviousVersionsModel(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

void PreviousVersionsModel::setBackendArtifactId(const QString& id)
{
    // The flag lets the first call through even when the id equals the initial one; after that
    // only a different id loads again.
    if (id == m_backendId && m_loadedOnce) return;
    m_backendId = id;
    load();
}

void PreviousVersionsModel::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    m_conversationId = id;
    Q_EMIT versionsChanged();
}

void PreviousVersionsModel::load()
{
    m_loadedOnce = true;
    // The old rows vanish at once, so versions of the previous document are never shown under the
    // new id while the request runs.
    m_versions.clear();
    // Raised even when the id is empty and nothing is fetched, so that an answer still on its way
    // for the former id is thrown away.
    ++m_generation;
    Q_EMIT versionsChanged();
    if (m_backendId.isEmpty()) return;
    ++m_requests;
    detach(fetch(m_backendId, m_generation), QStringLiteral("panel versions"));
}

QCoro::Task<void> PreviousVersionsModel::fetch(QString id, quint64 generation)
{
    QPointer self(this);
    QList<BoundArtifact> versions = co_await ArtifactIO::fetchVersions(m_deps.http, id);
    // Going from document A to B and back to A starts three generations; only the answer to the
    // third is kept, although the first asked for the same id.
    if (!self || generation != m_generation) co_return;
    m_versions = std::move(versions);
    Q_EMIT versionsChanged();
}

QVariantList PreviousVersionsModel::rows() const
{
    QVariantList out;
    const std::optional<QString> openId = m_backendId.isEmpty() ? std::nullopt : std::optional(m_backendId);
    for (const panel_frame::VersionRow& row : panel_frame::versionRows(m_versions, openId))
        out.append(QVariantMap{{QStringLiteral("index"), row.index}, {QStringLiteral("label"), row.label},
                               {QStringLiteral("current"), row.current}});
    return out;
}

void PreviousVersionsModel::choose(int index)
{
    // The index comes from the rows last shown and may be out of date after a reload has emptied
    // the list.
    if (!m_panel || index < 0 || index >= m_versions.size()) return;
    const std::optional<QString> conversation = m_conversationId.isEmpty() ? std::nullopt : std::optional(m_conversationId);
    QPointer<ArtifactPanelController> panel = m_panel;
    // The lambda captures nothing and gets its values as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures would live in the temporary lambda, which is gone
    // once this statement ends, while the coroutine may still be waiting.
    detach([](QPointer<ArtifactPanelController> panel, BoundArtifact version, std::optional<QString> conversation) -> QCoro::Task<void> {
        if (panel) co_await panel->openFromBoundArtifact(std::move(version), std::move(conversation));
    }(panel, m_versions[index], conversation),
           QStringLiteral("panel open version"));
}

// --- OpenStudioStamp ---

OpenStudioStamp::OpenStudioStamp(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent)
    : PanelHeaderControl(deps, panel, parent)
{
}

QObject* OpenStudioStamp::bufferObject() const
{
    return m_buffer.data();
}

void OpenStudioStamp::setBuffer(QObject* object)
{
    // An object of another type becomes null, which clears the buffer just as passing null does.
    auto* buffer = qobject_cast<MarkdownBuffer*>(object);
    if (buffer == m_buffer) return;
    // Without this, changes in the former buffer would go on raising stampChanged here.
    QObject::disconnect(m_bufferConnection);
    m_buffer = buffer;
    if (m_buffer) m_bufferConnection = connect(m_buffer, &Artifact::changed, this, &OpenStudioStamp::stampChanged);
    // Another buffer: look up again.
    m_lastLookedUp.reset();
    Q_EMIT stampChanged();
    consider();
}

void OpenStudioStamp::setDocumentId(const QString& id)
{
    if (id == m_documentId) return;
    m_documentId = id;
    Q_EMIT stampChanged();
    consider();
}

// Sets open id, buffer and document id in one step and calls consider() once at the end. With the
// single setters, the first call could start a lookup that pairs the new buffer with the old
// document id.
void OpenStudioStamp::follow(const QString& openId, QObject* object, const QString& documentId)
{
    auto* buffer = qobject_cast<MarkdownBuffer*>(object);
    const bool changed = buffer != m_buffer || documentId != m_documentId;
    if (!changed && openId == m_openId) return;
    if (buffer != m_buffer) {
        QObject::disconnect(m_bufferConnection);
        m_buffer = buffer;
        if (m_buffer) m_bufferConnection = connect(m_buffer, &Artifact::changed, this, &OpenStudioStamp::stampChanged);
        m_lastLookedUp.reset();
    }
    m_documentId = documentId;
    if (changed) Q_EMIT stampChanged();
    if (openId != m_openId) {
        m_openId = openId;
        Q_EMIT openIdChanged();
    }
    consider();
}

bool OpenStudioStamp::isManuscript() const
{
    // Unknown counts as no, so the action appears only once the buffer is marked as a manuscript.
    return m_buffer && m_buffer->manuscript() == MarkdownBuffer::Manuscript::yes;
}

void OpenStudioStamp::consider()
{
    // A lookup is needed only when there is a document to ask about and the buffer can't answer by
    // itself; a buffer already marked yes or no is left alone.
    if (m_documentId.isEmpty() || !m_buffer || m_buffer->manuscript() != MarkdownBuffer::Manuscript::unknown) return;
    // The id is remembered when the lookup starts, not when it ends, so repeated calls during the
    // request don't send it again.
    if (m_lastLookedUp == m_documentId) return;
    m_lastLookedUp = m_documentId;
    ++m_lookups;
    ++m_running;
    detach(lookUp(m_documentId), QStringLiteral("manuscript stamp"));
}

QCoro::Task<void> OpenStudioStamp::lookUp(QString id)
{
    QPointer self(this);
    DocumentService service(m_deps.http);
    const record_fetch::Read<Document> read = co_await service.readDocumentById(id);
    if (!self) co_return;
    // Lowered ahead of the early exits below, so that failed and unneeded answers are counted as
    // finished too.
    --m_running;
    if (read.outcome == record_fetch::ReadOutcome::failed) {
        // Not read is not "no manuscript": the buffer stays unknown, so the action is not hidden
        // for good; the next open of the document asks again.
        if (m_lastLookedUp == id) m_lastLookedUp.reset();
        co_return;
    }
    // The stamp may have been settled during the request, and then the buffer's own answer stands.
    if (!m_buffer || m_buffer->manuscript() != MarkdownBuffer::Manuscript::unknown) co_return;
    // A read that worked but found no record marks the buffer as not a manuscript, in contrast to
    // a failed read.
    m_buffer->markManuscript(read.record && read.record->isManuscript());
}

void OpenStudioStamp::openStudio()
{
    if (!isManuscript() || m_documentId.isEmpty() || !m_deps.pushRoute) return;
    // The studio edits the panel's open artifact in place: the route carries that very record.
    ManuscriptOpenPayload payload;
    // The payload goes without an artifact when the panel is gone or empty; the route is pushed
    // all the same.
    if (m_panel && m_panel->openArtifact()) payload.artifact = *m_panel->openArtifact();
    m_deps.pushRoute(QStringLiteral("/documents/manuscript/") + pathSegment(m_documentId) + QStringLiteral("/editor"),
                 QVariant::fromValue(payload));
}

// --- PublishConnections ---

PublishConnections::PublishConnections(OAuthRoot root, QObject* parent)
    : QObject(parent)
    , m_root(root)
{
}

void PublishConnections::load()
{
    // The connections are fetched once in this object's life; later calls do nothing, even if the
    // first request did not succeed.
    if (m_started) return;
    m_started = true;
    detach(fetch(), QStringLiteral("publish connections"));
}

QCoro::Task<void> PublishConnections::fetch()
{
    QPointer self(this);
    const QList<OAuthConnection> connections = co_await OAuthConnectionService::fetchConnections(m_root);
    if (!self) co_return;
    QVariantMap map;
    // Keys are in lower case, so lookups must use that form too: a provider sent as "Abc" is found
    // under "abc". If a provider comes twice, the later entry wins.
    for (const OAuthConnection& connection : connections) map.insert(connection.provider.toLower(), connection.connected);
    m_connected = map;
    m_loading = false;
    Q_EMIT changed();
}
