// The panel's video edit mode: the open video swapped for an editable one over a private local
// copy, and back.

#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/editable_video_artifact.h"
#include "features/side_panel/buffers/video_artifact.h"
#include "services/video/private_media_folder.h"
#include "features/side_panel/video/video_tools.h"
#include "net/error_translator.h"
#include "utils/async.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>

namespace {
// Entering is one coroutine: it claims the busy flag, locates ffmpeg, downloads the open video
// into the work folder, probes the copy and hands an editable artifact to the panel content
// through replaceOpen. The panel can change or be destroyed during a wait, so the code checks
// again after waiting before it touches the panel. Failures meet in a single catch that removes
// the files and sets the panel error. Leaving is synchronous and rebuilds the plain video from the
// source URL that the editable one kept.
Q_LOGGING_CATEGORY(lcPanelVideoEdit, "morvane.panel.video")

constexpr const char* kNotSetUpToEdit = "This computer isn't set up to edit videos yet.";

// The record of the open one with another artifact: same id, source, names and origin.
OpenArtifact videoRecordLike(const OpenArtifact& open)
{
    OpenArtifact record = open;
    record.format = DocumentFormat::video;
    return record;
}
} // namespace

void ArtifactPanelController::startVideoEditMode()
{
    detach(enterVideoEditMode(), QStringLiteral("ArtifactPanelController.enterVideoEditMode"));
}

QCoro::Task<void> ArtifactPanelController::enterVideoEditMode()
{
    const std::optional<OpenArtifact>& open = m_content->current();
    auto* video = open ? qobject_cast<VideoArtifact*>(m_content->artifact()) : nullptr;
    if (!video || m_videoEditBusy) co_return;
    // No co_await lies between the test and this assignment, so a second call on the same thread
    // finds the flag set.
    m_videoEditBusy = true;
    m_content->setError(std::nullopt);

    QPointer<ArtifactPanelController> self(this);
    const quint64 generation = m_content->generation();
    // Copied because the open record and the video may be gone after the first co_await.
    const QString openId = open->id;
    const QString url = video->url();
    // Tests self first, so it may be called after the panel is destroyed. If entry began at
    // generation 4 and the content now reports 5, the answer is false even when the same id is
    // open again.
    const auto stillOn = [self, generation, openId] {
        return self && !self->m_disposed && self->m_content->generation() == generation && self->m_content->current()
            && self->m_content->current()->id == openId;
    };
    // Both paths live outside the try so that the catch can delete whichever file exists.
    QString localPath;
    QString partial;
    try {
        std::optional<FfmpegBinaries> binaries;
        if (m_videoTools) {
            QCoro::Task<std::optional<FfmpegBinaries>> locating = m_videoTools->ffmpeg.locate();
            binaries = co_await std::move(locating);
        }
        if (!self) co_return;
        // Without m_videoTools, binaries stays empty as well, so the code past this test can use
        // the tools without a null check.
        if (!binaries) {
            if (stillOn()) m_content->setError(QString::fromLatin1(kNotSetUpToEdit));
        } else if (stillOn()) {
            const QString folder = m_videoWorkDir.isEmpty() ? private_media::defaultFolder() : private_media::ensureFolder(m_videoWorkDir);
            if (folder.isEmpty()) throw ArtifactStateError(QStringLiteral("There is no private folder for the video's copy."));
            // The download goes to a name of its own first: only a whole, current copy takes
            // the local copy's name, and nothing is left when the panel moved on meanwhile.
            const QString name = QStringLiteral("ostrel_edit_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            partial = QDir(folder).filePath(name + QStringLiteral(".part"));
            if (m_downloadVideo) {
                QCoro::Task<void> downloading = m_downloadVideo(url, partial);
                co_await std::move(downloading);
            } else {
                if (!m_http) throw ArtifactStateError(QStringLiteral("There is no connection to copy the video over."));
                QCoro::Task<qint64> downloading = ArtifactIO::downloadUrlToFile(*m_http, url, partial, FetchOptions{.suppressErrorToast = true});
                co_await std::move(downloading);
            }
            if (!stillOn()) {
                // The path is a local of the coroutine, so the file can be removed even when the
                // panel is gone.
                QFile::remove(partial);
            } else {
                localPath = QDir(folder).filePath(name + QStringLiteral(".mp4"));
                // QFile::rename reports failure by returning false and doesn't throw, so the throw
                // below is what leads to the panel error.
                if (!QFile::rename(partial, localPath)) {
                    QFile::remove(partial);
                    throw ArtifactStateError(QStringLiteral("Couldn't keep the video's copy."));
                }
                QFile::setPermissions(localPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QCoro::Task<VideoSourceInfo> probing = m_videoTools->ffmpeg.probe(localPath);
                const VideoSourceInfo info = co_await std::move(probing);
                // The probe waited too, so the earlier check no longer counts.
                if (!stillOn()) {
                    QFile::remove(localPath);
                } else {
                    auto editable = std::make_unique<EditableVideoArtifact>(info, localPath, url, m_videoTools->ffmpeg, folder);
                    localPath.clear(); // the editable video owns it from here
                    m_content->replaceOpen(videoRecordLike(*m_content->current()), std::move(editable));
                    detach(m_videoTools->manager.checkForUpdate(), QStringLiteral("VideoToolsManager.checkForUpdate"));
                }
            }
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // After a successful rename nothing has this name any more, and the removal simply returns
        // false.
        if (!partial.isEmpty()) QFile::remove(partial);
        if (!localPath.isEmpty()) QFile::remove(localPath);
        // A panel that moved on gets no error from a video it no longer shows.
        if (self && stillOn()) {
            try {
                std::rethrow_exception(error);
            } catch (const FfmpegException& e) {
                m_content->setError(e.message());
            } catch (const FfmpegUnavailableException&) {
                m_content->setError(QString::fromLatin1(kNotSetUpToEdit));
            } catch (...) {
                qCWarning(lcPanelVideoEdit).noquote() << "[ArtifactPanel] enterVideoEditMode failed:" << describeException(error);
                m_content->setError(friendlyErrorMessage(error, QStringLiteral("open this video for editing")));
            }
        }
    }
    if (!self) co_return;
    // Reached after success, failure and a panel that moved on; a flag left set would make every
    // later entry return at once.
    m_videoEditBusy = false;
    Q_EMIT changed();
}

void ArtifactPanelController::exitVideoEditMode()
{
    auto* editable = qobject_cast<EditableVideoArtifact*>(m_content->artifact());
    if (!editable || !m_content->current()) return;
    // Read before replaceOpen, which lets go of the editable video.
    const QString url = editable->sourceUrl();
    // Disposing the editable video deletes its local copy and every file of its edits.
    m_content->replaceOpen(videoRecordLike(*m_content->current()), std::make_unique<VideoArtifact>(url, m_content->urls()));
}
