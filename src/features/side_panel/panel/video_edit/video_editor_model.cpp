/*
 * Computes what the video editor shows and carries its gestures out on the edited artifact. The
 * free functions in video_editor hold the arithmetic and keep no state; the model feeds them
 * pixels and the artifact's times, then hands the results back through setTrim, setCrop or a seek.
 * Getters read the artifact's parameters afresh on each call, and the change signals of the
 * artifact and its playback are passed on as one changed signal. Artifact and panel are held
 * weakly, so each use checks for null and getters fall back on neutral values. Leaving goes
 * through close, then answerClose when there are unsaved edits.
 */
#include "features/side_panel/panel/video_edit/video_editor_model.h"

#include "app/toast_queue.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/av/media_playback.h"
#include "services/request_failure.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"

#include <QFileInfo>

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace video_editor {

// Rounds to the nearest second before splitting, so 59500 ms reads "01:00", not "00:59"; 3725000
// ms reads "62:05".
QString clock(qint64 ms)
{
    const qint64 seconds = std::llround(double(ms) / 1000.0);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 msAt(double x, double width, qint64 durationMs)
{
    // A bar that has no width yet maps to 0 instead of dividing by zero.
    if (width <= 0) return 0;
    // With a 600 px bar and 10000 ms, x = 150 gives 2500 and x = -20 gives 0. The duration must
    // not be negative, as std::clamp needs its bounds in order.
    return std::clamp<qint64>(std::llround(x / width * double(durationMs)), 0, durationMs);
}

// Turns the start into a pixel, adds the drag and converts back. With 2000..2500 of 10000 ms on a
// 500 px bar, dx = 50 goes from 100 px to 150 px, which is 3000 ms, and the 200 ms gap cuts that
// to 2300.
qint64 draggedStart(qint64 startMs, qint64 endMs, double dx, double width, qint64 durationMs)
{
    if (width <= 0 || durationMs < 1) return startMs;
    const double px = double(startMs) / double(durationMs) * width;
    // The inner max keeps the upper bound from going negative when the end lies below 200 ms; the
    // start then stays at 0.
    return std::clamp<qint64>(msAt(px + dx, width, durationMs), 0, std::max<qint64>(0, endMs - kMinKeptMs));
}

qint64 draggedEnd(qint64 startMs, qint64 endMs, double dx, double width, qint64 durationMs)
{
    if (width <= 0 || durationMs < 1) return endMs;
    const double px = double(endMs) / double(durationMs) * width;
    // The inner min matters for clips shorter than the gap: with a duration of 150 and a start of
    // 0 the lower bound becomes 150 instead of 200, which would lie above the upper bound.
    return std::clamp<qint64>(msAt(px + dx, width, durationMs), std::min(durationMs, startMs + kMinKeptMs), durationMs);
}

qint64 tapSeek(qint64 startMs, qint64 endMs, double x, double width, qint64 durationMs)
{
    // The max keeps the bounds in order should the end ever lie before the start; the tap then
    // lands on the start.
    return std::clamp<qint64>(msAt(x, width, durationMs), startMs, std::max(startMs, endMs));
}

// The end is exclusive: for 2000..8000 a position of 8000 restarts at 2000, while 7999 gives
// nullopt, which means play on from where it is.
std::optional<qint64> playSeek(qint64 positionMs, qint64 startMs, qint64 endMs)
{
    if (positionMs < startMs || positionMs >= endMs) return startMs;
    return std::nullopt;
}

QRectF cropMoved(const QRectF& rect, double dx, double dy, double width, double height)
{
    // The shift is limited, not the edges, so the rectangle keeps its size. In a 200 px box a
    // rectangle from 20 to 120 can move by -20 to 80. One wider than the box has no room, and the
    // max then pins it to the left edge.
    const double x = std::clamp(dx, -rect.left(), std::max(-rect.left(), width - rect.right()));
    const double y = std::clamp(dy, -rect.top(), std::max(-rect.top(), height - rect.bottom()));
    return rect.translated(x, y);
}

// Moves just the two edges that meet at the grabbed corner; the opposite corner stays put as the
// anchor.
QRectF cropCornerMoved(const QRectF& rect, bool left, bool top, double dx, double dy, double width, double height)
{
    double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const double minW = kMinCropFraction * width;
    const double minH = kMinCropFraction * height;
    // In a 400 px box the minimum is 20 px, so with the right edge at 100 the left one stops at
    // 80. The max and min around the limits keep them in order when the anchored edge is nearer to
    // the border than that minimum: a left edge at 390 puts the right one at 400.
    if (left) l = std::clamp(l + dx, 0.0, std::max(0.0, r - minW));
    else r = std::clamp(r + dx, std::min(width, l + minW), width);
    if (top) t = std::clamp(t + dy, 0.0, std::max(0.0, b - minH));
    else b = std::clamp(b + dy, std::min(height, t + minH), height);
    return QRectF(QPointF(l, t), QPointF(r, b));
}

QRectF cropFractions(const QRectF& rect, double width, double height)
{
    // A box without size gives 0 for the edge rather than a division by zero.
    const auto f = [](double v, double size) { return size > 0 ? std::clamp(v / size, 0.0, 1.0) : 0.0; };
    return QRectF(QPointF(f(rect.left(), width), f(rect.top(), height)), QPointF(f(rect.right(), width), f(rect.bottom(), height)));
}

} // namespace video_editor

VideoEditorModel::VideoEditorModel(ToastQueue& toasts, EditableVideoArtifact* artifact, ArtifactPanelController* panel,
                                   QObject* parent)
    : QObject(parent)
    , m_panel(panel)
    , m_toasts(toasts)
{
    // Goes through setArtifact so that the signal connections are made in one place; a null
    // artifact returns early there and leaves the model empty.
    setArtifact(artifact);
}

QStringList VideoEditorModel::musicExtensions()
{
    return {QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"),
            QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("flac")};
}

// Gives a single file dialog filter of the form "Audio (*.mp3 *.m4a …)", built from
// musicExtensions so that both lists stay in step.
QStringList VideoEditorModel::musicNameFilters()
{
    QStringList patterns;
    for (const QString& extension : musicExtensions()) patterns << QStringLiteral("*.") + extension;
    return {QStringLiteral("Audio (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

bool VideoEditorModel::close()
{
    // An artifact that no longer exists has no edits to lose, so the editor leaves without asking.
    if (m_artifact && m_artifact->isDirty()) return false;
    leave();
    return true;
}

void VideoEditorModel::answerClose(int choice)
{
    // Any other choice matches neither branch and the editor stays open. The m_saving check keeps
    // a repeated Save from starting a second copy while the first is still running.
    if (choice == UnsavedChangesChoice::Discard) leave();
    else if (choice == UnsavedChangesChoice::Save && !m_saving) detach(saveAndLeave(), QStringLiteral("VideoEditor.saveAndLeave"));
}

// 1920 by 1080 gives about 1.78; after one or three quarter turns the sides swap and it gives
// 0.5625. Unknown dimensions fall back on 16:9, which also avoids dividing by zero.
double VideoEditorModel::frameAspect() const
{
    if (!m_artifact || m_artifact->info().width < 1 || m_artifact->info().height < 1) return 16.0 / 9.0;
    const double w = double(m_artifact->info().width);
    const double h = double(m_artifact->info().height);
    return quarterTurns() % 2 == 1 ? h / w : w / h;
}

void VideoEditorModel::leave()
{
    if (m_panel) m_panel->exitVideoEditMode();
}

QCoro::Task<void> VideoEditorModel::saveAndLeave()
{
    // The model may be destroyed while the save is awaited, so after the co_await no member may be
    // touched until this pointer has been checked.
    QPointer<VideoEditorModel> self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    if (!panel) co_return;
    m_saving = true;
    try {
        QCoro::Task<QString> saving = panel->saveAsNewDocument();
        const QString fileName = co_await std::move(saving);
        if (!self) co_return;
        m_saving = false;
        m_toasts.show(QStringLiteral("Saved as new document"), fileName + QStringLiteral(" was added to your library."),
                      ToastVariant::success);
        // Leaving comes last, after the flag and the toast, so this coroutine uses no member once
        // the panel has been told to end edit mode.
        leave();
    } catch (...) {
        // A failed save does not leave: the editor stays open, and clearing the flag lets the user
        // answer Save again.
        if (!self) co_return;
        m_saving = false;
        m_toasts.show(QStringLiteral("Could not save a copy"), friendlyFailureText(std::current_exception()),
                      ToastVariant::error);
    }
}

void VideoEditorModel::addMusicFile(const QUrl& file)
{
    // URLs that are not local files are dropped without a message.
    if (!m_artifact || !file.isLocalFile()) return;
    const QString path = file.toLocalFile();
    if (path.isEmpty()) return;
    // The bare file name serves as the track's name and the full path as its source:
    // "/music/a.mp3" is listed as "a.mp3".
    m_artifact->addMusic(QFileInfo(path).fileName(), path);
}

void VideoEditorModel::setArtifact(EditableVideoArtifact* artifact)
{
    if (m_artifact == artifact) return;
    if (m_artifact) {
        // Both connections of the old artifact have to go, its own and its playback's; otherwise
        // the previous video would keep triggering changed here.
        disconnect(m_artifact, nullptr, this, nullptr);
        disconnect(m_artifact->playback(), nullptr, this, nullptr);
    }
    m_artifact = artifact;
    if (artifact) {
        connect(artifact, &Artifact::changed, this, &VideoEditorModel::changed);
        connect(artifact->playback(), &MediaPlayback::changed, this, &VideoEditorModel::changed);
    }
    // Two signals are needed because the properties are split between them: artifact and panel
    // listen to artifactChanged, the rest to changed.
    Q_EMIT artifactChanged();
    Q_EMIT changed();
}

PanelMediaPlayer* VideoEditorModel::player() const
{
    return m_artifact ? m_artifact->player() : nullptr;
}

qint64 VideoEditorModel::durationMs() const
{
    return m_artifact ? m_artifact->durationMs() : 0;
}

qint64 VideoEditorModel::startMs() const
{
    return m_artifact ? m_artifact->params().trimStartMs : 0;
}

qint64 VideoEditorModel::endMs() const
{
    return m_artifact ? m_artifact->params().effectiveEndMs(durationMs()) : 0;
}

double VideoEditorModel::positionFraction() const
{
    const PanelMediaPlayer* p = player();
    // Guards the division while the duration is still unknown. The clamp below keeps the play head
    // on the bar if the player reports a position past the end.
    if (!p || durationMs() < 1) return 0.0;
    return std::clamp(double(p->position().count()) / double(durationMs()), 0.0, 1.0);
}

bool VideoEditorModel::playing() const
{
    const PanelMediaPlayer* p = player();
    return p && p->isPlaying();
}

// The final length comes from outputDurationMs, not from end minus start. With 2000..8000 and an
// output of 3000 ms it reads "00:02 – 00:08   (00:03 final)".
QString VideoEditorModel::timeText() const
{
    if (!m_artifact) return {};
    return video_editor::clock(startMs()) + QStringLiteral(" – ") + video_editor::clock(endMs()) + QStringLiteral("   (")
        + video_editor::clock(m_artifact->params().outputDurationMs(durationMs())) + QStringLiteral(" final)");
}

bool VideoEditorModel::showReset() const
{
    return m_artifact && !m_artifact->isIdentity();
}

bool VideoEditorModel::busy() const
{
    return m_artifact && m_artifact->phase() == EditableVideoArtifact::Phase::Rendering;
}

bool VideoEditorModel::cropActive() const
{
    return m_artifact && m_artifact->params().hasCrop();
}

int VideoEditorModel::quarterTurns() const
{
    return m_artifact ? int(m_artifact->params().quarterTurns) : 0;
}

bool VideoEditorModel::flipH() const
{
    return m_artifact && m_artifact->params().flipH;
}

bool VideoEditorModel::flipV() const
{
    return m_artifact && m_artifact->params().flipV;
}

double VideoEditorModel::speed() const
{
    return m_artifact ? m_artifact->params().speed : 1.0;
}

QString VideoEditorModel::speedText() const
{
    return QString::number(speed(), 'f', 2) + QStringLiteral("×");
}

double VideoEditorModel::scale() const
{
    return m_artifact ? m_artifact->params().scale : 1.0;
}

// Takes a fraction, not a percentage, and rounds to a whole number: 1.25 reads "125%".
QString VideoEditorModel::percentText(double value)
{
    return QString::number(std::llround(value * 100.0)) + QLatin1Char('%');
}

QString VideoEditorModel::scaleText() const
{
    return percentText(scale());
}

double VideoEditorModel::originalVolume() const
{
    return m_artifact ? m_artifact->params().originalVolume : 1.0;
}

QString VideoEditorModel::originalVolumeText() const
{
    return percentText(originalVolume());
}

// Builds plain copies on each read, so a list kept by the caller does not follow later volume
// changes; it has to be read again after changed.
QVariantList VideoEditorModel::musicRows() const
{
    QVariantList rows;
    if (!m_artifact) return rows;
    for (const VideoAudioTrack& track : m_artifact->params().musicTracks) {
        rows << QVariantMap{{QStringLiteral("id"), track.id},
                            {QStringLiteral("name"), track.name},
                            {QStringLiteral("volume"), track.volume},
                            {QStringLiteral("volumeText"), percentText(track.volume)}};
    }
    return rows;
}

QRectF VideoEditorModel::cropRect() const
{
    if (!m_artifact) return QRectF(0, 0, 1, 1);
    const VideoEditParams& p = m_artifact->params();
    // Edges are fractions of the frame from 0 to 1. Two corner points are used because the
    // four-number QRectF constructor expects a width and height, not right and bottom.
    return QRectF(QPointF(p.cropLeft, p.cropTop), QPointF(p.cropRight, p.cropBottom));
}

QString VideoEditorModel::exportText() const
{
    if (!m_artifact) return {};
    switch (m_artifact->phase()) {
    case EditableVideoArtifact::Phase::Rendering:
        return QStringLiteral("Putting your video together… ") + percentText(m_artifact->progress());
    case EditableVideoArtifact::Phase::Error: return m_artifact->errorMessage().value_or(QStringLiteral("That didn't work."));
    case EditableVideoArtifact::Phase::Done: return QString::fromUtf8(kDoneText);
    // Idle leaves the switch and takes the text after it, so there is a return value for any
    // phase.
    case EditableVideoArtifact::Phase::Idle: break;
    }
    return QString::fromUtf8(kIdleText);
}

VideoEditorModel::ExportAction VideoEditorModel::exportAction() const
{
    if (!m_artifact) return ExportAction::None;
    switch (m_artifact->phase()) {
    case EditableVideoArtifact::Phase::Rendering: return ExportAction::Cancel;
    case EditableVideoArtifact::Phase::Error: return ExportAction::TryAgain;
    case EditableVideoArtifact::Phase::Done: return ExportAction::None;
    case EditableVideoArtifact::Phase::Idle: break;
    }
    return ExportAction::Build;
}

// Just Build depends on unsaved edits. The other actions count as enabled, None included, so a
// view must look at exportAction to know whether there is anything to press.
bool VideoEditorModel::exportEnabled() const
{
    return exportAction() != ExportAction::Build || (m_artifact && m_artifact->isDirty());
}

void VideoEditorModel::dragStartGrip(double dx, double width)
{
    if (!m_artifact) return;
    // The drag is added to the start as it stands at this call, so while a gesture updates the
    // trim, dx has to be the movement since the last call, not since the press. The end is passed
    // as nullopt because this grip does not set it.
    m_artifact->setTrim(video_editor::draggedStart(startMs(), endMs(), dx, width, durationMs()), std::nullopt);
}

void VideoEditorModel::dragEndGrip(double dx, double width)
{
    if (!m_artifact) return;
    m_artifact->setTrim(std::nullopt, video_editor::draggedEnd(startMs(), endMs(), dx, width, durationMs()));
}

void VideoEditorModel::tapBar(double x, double width)
{
    if (PanelMediaPlayer* p = player())
        p->seek(std::chrono::milliseconds(video_editor::tapSeek(startMs(), endMs(), x, width, durationMs())));
}

void VideoEditorModel::togglePlay()
{
    PanelMediaPlayer* p = player();
    if (!p) return;
    if (p->isPlaying()) {
        p->pause();
        return;
    }
    // The seek comes before play, so playback begins inside the kept range.
    if (const auto to = video_editor::playSeek(p->position().count(), startMs(), endMs())) p->seek(std::chrono::milliseconds(*to));
    p->play();
}

// Goes from fractions to pixels and back. In a 400 px wide box a crop of 0.25..0.75 spans
// 100..300; dx = 150 is cut to 100, giving 200..400, stored as 0.5..1.0. The early return protects
// the crop from collapsing to zero when the box has no size.
void VideoEditorModel::dragCrop(double dx, double dy, double width, double height)
{
    if (!m_artifact || width <= 0 || height <= 0) return;
    const QRectF f = cropRect();
    const QRectF px(f.left() * width, f.top() * height, f.width() * width, f.height() * height);
    const QRectF next = video_editor::cropFractions(video_editor::cropMoved(px, dx, dy, width, height), width, height);
    m_artifact->setCrop(next.left(), next.top(), next.right(), next.bottom());
}

// Same round trip as dragCrop. The minimum follows the box on each axis: 20 by 10 px in a box of
// 400 by 200.
void VideoEditorModel::dragCropCorner(bool left, bool top, double dx, double dy, double width, double height)
{
    if (!m_artifact || width <= 0 || height <= 0) return;
    const QRectF f = cropRect();
    const QRectF px(f.left() * width, f.top() * height, f.width() * width, f.height() * height);
    const QRectF next
        = video_editor::cropFractions(video_editor::cropCornerMoved(px, left, top, dx, dy, width, height), width, height);
    m_artifact->setCrop(next.left(), next.top(), next.right(), next.bottom());
}

void VideoEditorModel::runExportAction()
{
    if (!m_artifact) return;
    switch (exportAction()) {
    case ExportAction::Cancel: m_artifact->cancelExport(); break;
    case ExportAction::TryAgain:
    case ExportAction::Build:
        // Checked here as well as in the view, so a Build call on an unedited video does nothing;
        // TryAgain passes in any case.
        if (exportEnabled()) m_artifact->startExport();
        break;
    case ExportAction::None: break;
    }
}
