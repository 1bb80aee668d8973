/*
 * Takes one local file from choice to upload to commit. pick() and proceed() each raise a flag,
 * start a detached coroutine and lower the flag when it resumes; the flags keep the two from
 * overlapping, and the view is derived from them and the chosen file. Each coroutine holds the
 * card by QPointer and stops if it went during the wait. The picker and uploader come from the
 * root's seams, with fallbacks when those are empty.
 */
#include "features/onboarding/walker/substeps/file_upload_card.h"

#include "app/app_services.h"
#include "app/open_file_request.h"
#include "services/clipboard_paste_service.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QFileInfo>

using namespace json::exact;

namespace onboarding_file_upload {

Seams& of(AppServices& services) { return services.made<Seams>(); }

std::optional<PickedFileHandle> handleOf(const QString& path)
{
    const QFileInfo info(path);
    // The empty path is refused explicitly; a folder or a missing file fails isFile().
    if (path.isEmpty() || !info.isFile()) return std::nullopt;
    return PickedFileHandle{info.fileName(), info.absoluteFilePath(), info.size()};
}

} // namespace onboarding_file_upload

namespace {

QCoro::Task<std::optional<PickedFileHandle>> defaultPick(QPointer<AppServices> services, QStringList extensions)
{
    // The root may already be gone, in which case the picker is asked with a null host.
    DialogHost* host = services ? services->rootNavigator() : nullptr;
    auto picking = pickFileThroughHost(host, std::move(extensions));
    const std::optional<QString> path = co_await std::move(picking);
    // Closing the dialog is no failure: it gives no file, while the throw below makes pick() show
    // its error text.
    if (!path) co_return std::nullopt;
    const std::optional<PickedFileHandle> handle = onboarding_file_upload::handleOf(*path);
    if (!handle) throw std::runtime_error("the chosen file cannot be read");
    co_return handle;
}

QCoro::Task<Attachment> noUploader(Attachment attachment, std::function<void(int)>)
{
    // Stands in when no uploader is found, so proceed() ends in its ordinary error branch instead
    // of calling an empty function.
    co_return attachment.copyWith({.uploadStatus = UploadStatus::error, .errorMessage = QStringLiteral("Upload failed")});
}

} // namespace

FileUploadCardState::FileUploadCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, AppServices* services,
                                         QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_services(services)
{
    const Json& config = this->descriptor().config;
    m_hasQuestion = textIf(config, "question").has_value();
    // Stays unset when the config has no list; acceptedFormats() then gives an empty list, as it
    // does for an empty one.
    if (const Json* formats = listIf(config, "acceptedFormats")) m_formats = textItems(formats);
}

QString FileUploadCardState::formatsLine() const
{
    if (!m_formats || m_formats->isEmpty()) return {};
    return QStringLiteral("Accepted formats: ") + m_formats->join(QStringLiteral(", "));
}

FileUploadCardState::View FileUploadCardState::view() const
{
    // Picking comes first, so an open picker hides a file chosen earlier.
    if (m_picking) return View::Picking;
    return m_file ? View::Chosen : View::Empty;
}

QString FileUploadCardState::humanSize(qint64 bytes)
{
    // The unit is picked from the raw byte count before rounding: 1536 gives "1.5 KB", and 1048575
    // is still below the MB limit and gives "1024.0 KB".
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
    if (bytes >= 1048576) return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

void FileUploadCardState::pick()
{
    // One picker at a time, and no new choice while the current file is being sent.
    if (m_picking || m_uploading) return;
    m_picking = true;
    m_error.reset();
    Q_EMIT changed();
    onboarding_file_upload::Picker picker = m_services ? onboarding_file_upload::of(*m_services).picker : nullptr;
    // The lambda captures nothing and takes all it needs as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda and dangle after the first
    // suspension.
    detach(
        [](QPointer<FileUploadCardState> self, onboarding_file_upload::Picker picker, QPointer<AppServices> services,
           QStringList formats) -> QCoro::Task<void> {
            std::optional<PickedFileHandle> chosen;
            bool failed = false;
            try {
                if (picker) {
                    auto picking = picker(formats);
                    chosen = co_await std::move(picking);
                } else {
                    auto picking = defaultPick(services, formats);
                    chosen = co_await std::move(picking);
                }
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[FileUploadCard] picker failed: " + QString::fromUtf8(e.what());
                failed = true;
            }
            // The card may have been destroyed while the picker was open; no member may be touched
            // before this check.
            if (!self) co_return;
            self->m_picking = false;
            // A failed picker keeps the file chosen before; a picker closed without a choice
            // leaves none.
            if (failed) self->m_error = QString::fromLatin1(kPickerFailed);
            else self->m_file = std::move(chosen);
            Q_EMIT self->changed();
        }(QPointer<FileUploadCardState>(this), std::move(picker), m_services, acceptedFormats()),
        QStringLiteral("[FileUploadCard] pick"));
}

void FileUploadCardState::clear()
{
    // The file cannot be dropped during its upload, and clearing an empty card emits nothing.
    if (m_uploading || !m_file) return;
    m_file.reset();
    Q_EMIT changed();
}

void FileUploadCardState::proceed()
{
    // A second press of Continue during the upload stops here, so the same file is not sent twice.
    if (!m_file || m_uploading || m_picking) return;
    m_uploading = true;
    m_progress = 0;
    m_error.reset();
    Q_EMIT changed();
    // The card's own seam, else the root's uploader (the upload service, with its 25 MB cap).
    onboarding_file_upload::Uploader uploader = m_services ? onboarding_file_upload::of(*m_services).uploader : nullptr;
    if (!uploader && m_services) uploader = m_services->uploader();
    if (!uploader) uploader = &noUploader;
    // A copy, so the committed name and size are those of the file sent, whatever m_file holds
    // later.
    const PickedFileHandle file = *m_file;
    Attachment::LocalFile local;
    local.fileName = file.fileName;
    // Named on the root's clock; a card without a root uploads nothing, and names on the system's.
    const SystemClock systemTime;
    // The cast gives both branches of the conditional a common Clock type; systemTime must outlive
    // the call.
    local.id = Attachment::generateId(QStringLiteral("onboarding"), m_services ? m_services->clock() : static_cast<const Clock&>(systemTime));
    local.localPath = file.filePath;
    // The type is derived from the name's last suffix, not from the content: "report.pdf" is
    // looked up as "pdf".
    local.mimeType = ClipboardPasteService::mimeFromExtension(QFileInfo(file.fileName).suffix());
    local.size = file.size;
    QPointer<FileUploadCardState> self(this);
    const auto onProgress = [self](int percent) {
        // Progress may arrive after the card has gone, and a repeated percentage would only redraw
        // the same value.
        if (!self || self->m_progress == percent) return;
        self->m_progress = percent;
        Q_EMIT self->changed();
    };
    detach(
        [](QPointer<FileUploadCardState> self, onboarding_file_upload::Uploader uploader, Attachment attachment,
           std::function<void(int)> onProgress, PickedFileHandle file) -> QCoro::Task<void> {
            auto uploading = uploader(std::move(attachment), std::move(onProgress));
            const Attachment uploaded = co_await std::move(uploading);
            if (!self) co_return;
            self->m_uploading = false;
            // A success without a URL counts as failed too, since the commit below needs the URL.
            // The chosen file stays, so Continue can be pressed again.
            if (uploaded.uploadStatus != UploadStatus::success || !uploaded.url) {
                self->m_error = QStringLiteral("Couldn't upload this file: ")
                                + uploaded.errorMessage.value_or(QStringLiteral("Upload failed"));
                Q_EMIT self->changed();
                co_return;
            }
            Q_EMIT self->changed();
            // The id and URL come from the uploader's answer, the name and size from the copy
            // taken before the upload.
            self->commit(Json{{"fileName", json::toStd(file.fileName)},
                              {"size", file.size},
                              {"fileId", json::toStd(uploaded.id)},
                              {"fileUrl", json::toStd(*uploaded.url)}});
        }(self, std::move(uploader), Attachment::fromLocalFile(local), onProgress, file),
        QStringLiteral("[FileUploadCard] upload"));
}
