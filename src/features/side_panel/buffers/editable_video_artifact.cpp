/*
 * Keeps the edits of a video as one parameter set and renders them to a file on demand. A changed
 * parameter drops the last built result, so bytes in m_bakedBytes match the present parameters.
 * exportVideo runs one build at a time and lets later callers wait for it; flush must have built
 * the bytes before serialize can return them. The artifact may be deleted during a co_await, so
 * code after one checks a QPointer before it touches a member. Staged music, the built file and
 * the local copy belong to the artifact, and dispose deletes them.
 */
#include "features/side_panel/buffers/editable_video_artifact.h"

#include "features/side_panel/av/media_playback.h"
#include "services/video/private_media_folder.h"
#include "utils/async.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcEditableVideo, "morvane.video.edit")

void editableVideoRemove(const QString& path)
{
    if (!path.isEmpty()) QFile::remove(path);
}
} // namespace

// The running build, shared by every caller that arrives while it runs. It outlives the
// artifact when that is deleted during the build.
struct EditableVideoArtifact::Flight {
    // Completed after error is set, so a waiter that wakes can read error at once.
    Completion done;
    std::exception_ptr error;
};

EditableVideoArtifact::EditableVideoArtifact(VideoSourceInfo info, QString localPath, QString sourceUrl, FfmpegService& ffmpeg,
                                             QString workDir, QObject* parent)
    : EditableArtifact(std::nullopt, parent)
    , m_info(info)
    , m_localPath(std::move(localPath))
    , m_sourceUrl(std::move(sourceUrl))
    , m_ffmpeg(ffmpeg)
    , m_workDir(std::move(workDir))
    , m_playback(new MediaPlayback(this))
{
    // The first Ready or Failed is recorded once, as neither flag is cleared again; later changes
    // serve only to hold playback inside the trim.
    connect(m_playback, &MediaPlayback::changed, this, [this] {
        PanelMediaPlayer* p = player();
        if (!p || isDisposed()) return;
        if (!m_ready && !m_initFailed) {
            if (p->status() == PanelMediaPlayer::Status::Failed) {
                qCWarning(lcEditableVideo).noquote() << "[EditableVideoArtifact] player init failed: could not open" << m_localPath;
                m_initFailed = true;
                m_failure = p->failure();
                notify();
                return;
            }
            if (p->status() == PanelMediaPlayer::Status::Ready) {
                m_ready = true;
                notify();
            }
        }
        enforceTrimBounds();
    });
}

EditableVideoArtifact::~EditableVideoArtifact()
{
    // Called here because the base destructor can no longer reach this class's override, and the
    // work files would stay on disk.
    if (!isDisposed()) dispose();
}

void EditableVideoArtifact::start(std::unique_ptr<PanelMediaPlayer> next)
{
    if (isDisposed() || !next || m_playback->hasPlayer()) return;
    PanelMediaPlayer* raw = next.get();
    // setPlayer takes the pointer over, so the raw one is kept to open the file once the player is
    // in place.
    m_playback->setPlayer(std::move(next));
    raw->setLocalFile(m_localPath);
}

bool EditableVideoArtifact::hasPlayer() const
{
    return m_playback->hasPlayer();
}

PanelMediaPlayer* EditableVideoArtifact::player() const
{
    return m_playback->player();
}

void EditableVideoArtifact::attachVideoOutput(QObject* output)
{
    if (PanelMediaPlayer* p = player()) p->setVideoOutput(output);
}

void EditableVideoArtifact::notifyUnlessDisposed()
{
    if (!isDisposed()) notify();
}

QString EditableVideoArtifact::newWorkFile(const QString& prefix, const QString& extension) const
{
    // The random part keeps two builds in the same folder from writing to one file.
    return QDir(m_workDir).filePath(prefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension);
}

// --- Edits ---

void EditableVideoArtifact::update(const VideoEditParams& next)
{
    // Sameness is judged on the canonical text, so setting a value to what it already is keeps the
    // built result and does not mark the artifact dirty.
    if (isDisposed() || next.canonical() == m_params.canonical()) return;
    const VideoEditParams previous = m_params;
    m_params = next;
    invalidateRender();
    markDirty();
    if (PanelMediaPlayer* p = player(); p && m_ready) {
        if (std::abs(next.speed - previous.speed) > 0.001) p->setSpeed(next.speed);
        // Only the player's volume is clamped: 1.5 plays at 1.0 while the parameters keep 1.5.
        if (std::abs(next.originalVolume - previous.originalVolume) > 0.001) p->setVolume(std::clamp(next.originalVolume, 0.0, 1.0));
    }
    notify();
}

void EditableVideoArtifact::setTrim(std::optional<qint64> startMs, std::optional<qint64> endMs)
{
    update(m_params.copyWith({.trimStartMs = startMs, .trimEndMs = endMs}));
}

void EditableVideoArtifact::setCrop(double left, double top, double right, double bottom)
{
    update(m_params.copyWith({.cropLeft = left, .cropTop = top, .cropRight = right, .cropBottom = bottom}));
}

void EditableVideoArtifact::clearCrop()
{
    update(m_params.withoutCrop());
    // Leaves crop mode even when there was no crop to remove and update returned early.
    setCropping(false);
}

void EditableVideoArtifact::rotate(bool clockwise)
{
    // Three quarter turns clockwise equal one the other way, which avoids a negative remainder:
    // from 0, a turn anticlockwise gives (0 + 3) % 4 = 3.
    update(m_params.copyWith({.quarterTurns = (m_params.quarterTurns + (clockwise ? 1 : 3)) % 4}));
}

void EditableVideoArtifact::toggleFlipH()
{
    update(m_params.copyWith({.flipH = !m_params.flipH}));
}

void EditableVideoArtifact::toggleFlipV()
{
    update(m_params.copyWith({.flipV = !m_params.flipV}));
}

void EditableVideoArtifact::setSpeed(double speed)
{
    update(m_params.copyWith({.speed = speed}));
}

void EditableVideoArtifact::setScale(double scale)
{
    update(m_params.copyWith({.scale = scale}));
}

void EditableVideoArtifact::setOriginalVolume(double volume)
{
    update(m_params.copyWith({.originalVolume = volume}));
}

void EditableVideoArtifact::setMusicVolume(const QString& id, double volume)
{
    // Works on a copy, as update compares the new parameters with m_params; an unknown id leaves
    // the copy equal and changes nothing.
    QList<VideoAudioTrack> tracks = m_params.musicTracks;
    for (VideoAudioTrack& track : tracks)
        if (track.id == id) track = track.copyWith(volume);
    update(m_params.copyWith({.musicTracks = tracks}));
}

void EditableVideoArtifact::removeMusicTrack(const QString& id)
{
    QList<VideoAudioTrack> tracks = m_params.musicTracks;
    const auto first = std::find_if(tracks.cbegin(), tracks.cend(), [&id](const VideoAudioTrack& t) { return t.id == id; });
    if (first == tracks.cend()) return;
    // The file goes before removeIf, since first points into the list that removeIf alters.
    editableVideoRemove(first->path);
    tracks.removeIf([&id](const VideoAudioTrack& t) { return t.id == id; });
    update(m_params.copyWith({.musicTracks = tracks}));
}

QString EditableVideoArtifact::musicExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not count: "song.mp3" gives ".mp3", while ".mp3" and "song" give
    // "".
    return dot > 0 ? name.mid(dot) : QString();
}

// Copies the file into the work folder under a fresh id and adds the track only once the copy
// exists. The arguments are taken by value so that they live in the coroutine's frame; the
// references addMusic was given may be gone when the copy ends.
QCoro::Task<void> EditableVideoArtifact::addMusicTrack(QString name, QString path)
{
    if (isDisposed()) co_return;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString staged = QDir(m_workDir).filePath(QStringLiteral("ostrel_music_") + id + musicExtension(name));
    QPointer<EditableVideoArtifact> self(this);
    QCoro::Task<std::optional<QString>> copying = private_media::copyFileExclusive(path, staged);
    const std::optional<QString> failure = co_await std::move(copying);
    if (failure) {
        qCWarning(lcEditableVideo).noquote() << "[EditableVideoArtifact] could not stage music track:" << *failure;
        if (!self || self->isDisposed()) co_return;
        m_errorMessage = QString::fromLatin1(kMusicUnreadable);
        m_phase = Phase::Error;
        notify();
        co_return;
    }
    if (!self || self->isDisposed()) {
        // The copy is not in m_params yet, so dispose could not have deleted it.
        editableVideoRemove(staged);
        co_return;
    }
    // Read after the await, so that tracks added or removed during the copy are not undone.
    QList<VideoAudioTrack> tracks = m_params.musicTracks;
    tracks << VideoAudioTrack{.id = id, .path = staged, .name = name, .volume = 1.0};
    update(m_params.copyWith({.musicTracks = tracks}));
}

void EditableVideoArtifact::addMusic(const QString& name, const QString& path)
{
    detach(addMusicTrack(name, path), QStringLiteral("EditableVideoArtifact.addMusicTrack"));
}

void EditableVideoArtifact::setCropping(bool on)
{
    if (m_cropping == on || isDisposed()) return;
    m_cropping = on;
    if (on && m_ready && m_playback->playing()) m_playback->pause();
    notify();
}

void EditableVideoArtifact::resetAll()
{
    if (isDisposed()) return;
    m_cropping = false;
    if (!isIdentity()) {
        // The files go first, because replacing m_params loses their paths.
        for (const VideoAudioTrack& track : std::as_const(m_params.musicTracks)) editableVideoRemove(track.path);
        m_params = VideoEditParams{};
        invalidateRender();
        if (PanelMediaPlayer* p = player(); p && m_ready) {
            // Resetting bypasses update, so the player has to be put back to normal speed and
            // volume here.
            p->setSpeed(1.0);
            p->setVolume(1.0);
        }
    }
    notify();
}

void EditableVideoArtifact::invalidateRender()
{
    m_bakedBytes.reset();
    if (m_bakedPath) editableVideoRemove(*m_bakedPath);
    m_bakedPath.reset();
    // While a build runs, phase and progress belong to it; at its end it notices the changed
    // parameters by itself.
    if (!m_flight) {
        m_phase = Phase::Idle;
        m_progress = 0.0;
        m_errorMessage.reset();
    }
}

void EditableVideoArtifact::enforceTrimBounds()
{
    PanelMediaPlayer* p = player();
    if (!p || !m_ready || !p->isPlaying()) return;
    const qint64 end = m_params.effectiveEndMs(m_info.durationMs);
    const qint64 pos = p->position().count();
    // With a start of 2000 and an end of 8000, position 8010 goes back to 2000 and pauses, 1700
    // jumps to 2000 and plays on, and 1800 is left alone, being within the 250 ms allowed before
    // the start.
    if (pos >= end) {
        p->seek(std::chrono::milliseconds(m_params.trimStartMs));
        p->pause();
    } else if (pos < m_params.trimStartMs - 250) {
        p->seek(std::chrono::milliseconds(m_params.trimStartMs));
    }
}

// --- Building ---

QCoro::Task<void> EditableVideoArtifact::exportVideo(bool rethrowOnFailure)
{
    if (m_bakedBytes || isDisposed()) co_return;
    // The local copy of the pointer keeps the flight alive during the wait, after runBuild has
    // cleared m_flight or the artifact is gone.
    if (std::shared_ptr<Flight> running = m_flight) {
        if (!running->done.isDone()) co_await qCoro(&running->done, &Completion::completed);
        // A waiter gets the outcome the first caller asked for: if startExport began the build, a
        // failure throws nothing here, and the caller has to look for the bytes.
        if (running->error) std::rethrow_exception(running->error);
        co_return;
    }
    auto flight = std::make_shared<Flight>();
    // Set before runBuild, which starts at once and clears m_flight at its end; set afterwards, a
    // build that never suspended would leave a finished flight for later exports to join.
    m_flight = flight;
    QPointer<EditableVideoArtifact> self(this);
    try {
        QCoro::Task<void> building = runBuild(rethrowOnFailure);
        co_await std::move(building);
    } catch (...) {
        // Held back so that done completes after a failure too; otherwise the waiters would hang.
        flight->error = std::current_exception();
    }
    // From here on only the local flight is used, as the artifact may have been deleted during the
    // build.
    flight->done.complete();
    if (flight->error) std::rethrow_exception(flight->error);
}

void EditableVideoArtifact::startExport()
{
    detach(exportVideo(false), QStringLiteral("EditableVideoArtifact.export"));
}

// Renders a snapshot of the parameters to a new work file and keeps the result only if they are
// still the same at the end. Failures are shown through phase and message, and thrown to the
// caller only when rethrowOnFailure is set.
QCoro::Task<void> EditableVideoArtifact::runBuild(bool rethrowOnFailure)
{
    QPointer<EditableVideoArtifact> self(this);
    auto handle = std::make_shared<FfmpegRenderHandle>();
    m_renderHandle = handle;
    m_phase = Phase::Rendering;
    m_progress = 0.0;
    m_errorMessage.reset();
    notifyUnlessDisposed();

    // What the render needs is taken into locals, because edits may replace m_params while it
    // runs.
    const VideoEditParams snapshot = m_params;
    const QString snapshotText = snapshot.canonical();
    const QString output = newWorkFile(QStringLiteral("ostrel_export_"), QStringLiteral(".mp4"));
    FfmpegService& ffmpeg = m_ffmpeg;
    const VideoSourceInfo info = m_info;
    const QString input = m_localPath;
    // Holds a failure until the clean-up at the end has cleared the handle and the flight;
    // throwing from a handler would skip that.
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<VideoEncoder>> detecting = ffmpeg.detectEncoder();
        const std::optional<VideoEncoder> encoder = co_await std::move(detecting);
        if (!self) {
            editableVideoRemove(output);
            co_return;
        }
        if (!encoder) throw FfmpegUnavailableException();
        const QStringList args = buildFfmpegArgs(*encoder, info, input, output, snapshot);
        QCoro::Task<void> rendering = ffmpeg.render(args, snapshot.outputDurationMs(info.durationMs), handle, [self](double fraction) {
            if (!self || self->isDisposed()) return;
            self->m_progress = fraction;
            self->notify();
        });
        co_await std::move(rendering);
        // The output becomes m_bakedPath only further down, so dispose did not know of it and it
        // is removed here. The early return skips the clean-up at the end, hence the reset of
        // m_flight.
        if (!self || self->isDisposed()) {
            editableVideoRemove(output);
            if (self) self->m_flight.reset();
            co_return;
        }
        // The texts are compared rather than a flag kept, so an edit that was taken back, such as
        // flipping twice, still lets the result count.
        if (m_params.canonical() == snapshotText) {
            QFile built(output);
            if (!built.open(QIODevice::ReadOnly)) throw FfmpegException(QString::fromLatin1(FfmpegService::kRenderFailed));
            QByteArray bytes = built.readAll();
            built.close();
            if (m_bakedPath && *m_bakedPath != output) editableVideoRemove(*m_bakedPath);
            m_bakedBytes = std::move(bytes);
            m_bakedPath = output;
            m_phase = Phase::Done;
            m_progress = 1.0;
        } else {
            editableVideoRemove(output);
            m_phase = Phase::Idle;
            m_progress = 0.0;
            notify();
            // Thrown inside the try, so the FfmpegException handler below catches it and turns
            // Idle into Error with this message.
            if (rethrowOnFailure) throw FfmpegException(QString::fromLatin1(kChangedDuringBuild));
        }
    } catch (const FfmpegCancelledException&) {
        editableVideoRemove(output);
        if (self) {
            // Cancelling is not shown as an error: the phase returns to Idle without a message.
            m_phase = Phase::Idle;
            m_progress = 0.0;
        }
        if (rethrowOnFailure) failure = std::current_exception();
    } catch (const FfmpegUnavailableException&) {
        editableVideoRemove(output);
        if (self) {
            m_phase = Phase::Error;
            m_errorMessage = QString::fromLatin1(kNotSetUp);
        }
        if (rethrowOnFailure) failure = std::current_exception();
    } catch (const FfmpegException& e) {
        editableVideoRemove(output);
        if (self) {
            m_phase = Phase::Error;
            m_errorMessage = e.message();
        }
        if (rethrowOnFailure) failure = std::current_exception();
    } catch (...) {
        qCWarning(lcEditableVideo).noquote() << "[EditableVideoArtifact] export failed:" << describeException(std::current_exception());
        editableVideoRemove(output);
        if (self) {
            m_phase = Phase::Error;
            m_errorMessage = QString::fromLatin1(FfmpegService::kRenderFailed);
        }
        if (rethrowOnFailure) failure = std::current_exception();
    }
    if (self) {
        m_renderHandle.reset();
        // Cleared before exportVideo completes the flight, so a waiter that wakes and exports
        // again starts a new build.
        m_flight.reset();
        // An edit made during the build found it running and left the phase alone.
        if (m_phase == Phase::Rendering) m_phase = Phase::Idle;
        notifyUnlessDisposed();
    }
    if (failure) std::rethrow_exception(failure);
}

void EditableVideoArtifact::cancelExport()
{
    // The phase is left to runBuild, which sets it when the render ends.
    if (m_phase == Phase::Rendering && m_renderHandle) m_renderHandle->cancel();
}

// --- Saving ---

QCoro::Task<void> EditableVideoArtifact::flush()
{
    if (!m_bakedBytes) {
        QPointer<EditableVideoArtifact> self(this);
        QCoro::Task<void> building = exportVideo(true);
        co_await std::move(building);
        // exportVideo can return normally without bytes, for instance after joining a build from
        // startExport that failed, so the result is checked here.
        if (!self || !self->m_bakedBytes) throw FfmpegException(QString::fromLatin1(kNothingToSave));
    }
}

QByteArray EditableVideoArtifact::serialize() const
{
    // This call cannot wait for a build, so flush has to come first; an edit after flush drops the
    // bytes again.
    if (!m_bakedBytes) throw std::logic_error(QString::fromLatin1(kNotBuilt).toStdString());
    return *m_bakedBytes;
}

QString EditableVideoArtifact::fingerprint() const
{
    const auto hex = [](const QString& text) {
        return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    };
    // The source contributes 16 hex digits and the parameters all 64, so an edit changes only the
    // last part, and taking it back restores the earlier fingerprint.
    return QStringLiteral("video:") + hex(m_sourceUrl).left(16) + QLatin1Char(':') + hex(m_params.canonical());
}

void EditableVideoArtifact::onVisibilityChanged(bool visible)
{
    // Showing the video again does not resume it.
    if (!visible && m_ready && m_playback->playing()) m_playback->pause();
}

void EditableVideoArtifact::dispose()
{
    if (isDisposed()) return;
    // runBuild holds the handle as well, so dropping it below does not take it from a render still
    // winding down.
    if (m_renderHandle) m_renderHandle->cancel();
    m_renderHandle.reset();
    // Released before m_localPath is deleted further down, since that is the file the player was
    // given and some platforms refuse to delete an open file.
    m_playback->release();
    if (m_bakedPath) editableVideoRemove(*m_bakedPath);
    m_bakedPath.reset();
    m_bakedBytes.reset();
    for (const VideoAudioTrack& track : std::as_const(m_params.musicTracks)) editableVideoRemove(track.path);
    // The local copy goes too: a panel that closes or opens something else while the video is
    // under edit would otherwise leave the user's video behind.
    editableVideoRemove(m_localPath);
    EditableArtifact::dispose();
}
