#pragma once

// What the video editor shows of an editable video and what its controls do to it: the kept
// range on the trim bar and its grips (never closer than 200 ms), a tap that seeks into the kept
// range, the play button that starts again from the kept start, the time text, the tool states,
// the slider texts, the music rows, the build row by phase and the crop rectangle's drags (never
// smaller than 5 % of the box, never out of it). The views bind to it and forward gestures in
// pixels; every rule lives here.

#include "features/side_panel/buffers/editable_video_artifact.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct EditableVideoArtifactForeign {
    Q_GADGET
    QML_FOREIGN(EditableVideoArtifact)
    QML_NAMED_ELEMENT(EditableVideoArtifact)
    QML_UNCREATABLE("made by the artifact panel in video edit mode")
};

namespace video_editor {

constexpr qint64 kMinKeptMs = 200;
constexpr double kMinCropFraction = 0.05;

// Whole seconds as minutes and seconds, both in two digits; minutes are not capped.
QString clock(qint64 ms);
// x / w × D rounded and kept within 0..D.
qint64 msAt(double x, double width, qint64 durationMs);
// The grips dragged by dx pixels: the new start (0..end − 200) or end (start + 200..D).
qint64 draggedStart(qint64 startMs, qint64 endMs, double dx, double width, qint64 durationMs);
qint64 draggedEnd(qint64 startMs, qint64 endMs, double dx, double width, qint64 durationMs);
// A tap at x seeks here: its time, kept within the kept range.
qint64 tapSeek(qint64 startMs, qint64 endMs, double x, double width, qint64 durationMs);
// Where play starts: the kept start when the position is before it or at or after the end.
std::optional<qint64> playSeek(qint64 positionMs, qint64 startMs, qint64 endMs);

// The crop rectangle (pixels of a w × h box) moved whole, kept inside the box.
QRectF cropMoved(const QRectF& rect, double dx, double dy, double width, double height);
// A corner dragged: `left`/`top` tell which edges it moves; at least 5 % of the box each way.
QRectF cropCornerMoved(const QRectF& rect, bool left, bool top, double dx, double dy, double width, double height);
// Pixels to fractions, each edge kept within 0..1.
QRectF cropFractions(const QRectF& rect, double width, double height);

} // namespace video_editor

class ArtifactPanelController;
class ToastQueue;

class VideoEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame for its view")
    Q_PROPERTY(EditableVideoArtifact* artifact READ artifact NOTIFY artifactChanged)
    Q_PROPERTY(ArtifactPanelController* panel READ panel NOTIFY artifactChanged)
    // The extensions the music picker offers.
    Q_PROPERTY(QStringList musicExtensions READ musicExtensions CONSTANT)
    Q_PROPERTY(QStringList musicNameFilters READ musicNameFilters CONSTANT)
    Q_PROPERTY(QString leaveQuestion READ leaveQuestion CONSTANT)
    // Width over height of the turned frame: the preview takes this shape, so the crop
    // rectangle over it is the crop that is built.
    Q_PROPERTY(double frameAspect READ frameAspect NOTIFY changed)
    Q_PROPERTY(double durationMs READ durationValue NOTIFY changed)
    Q_PROPERTY(double startMs READ startValue NOTIFY changed)
    Q_PROPERTY(double endMs READ endValue NOTIFY changed)
    Q_PROPERTY(double positionFraction READ positionFraction NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(bool showReset READ showReset NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool cropActive READ cropActive NOTIFY changed)
    Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY changed)
    Q_PROPERTY(bool flipH READ flipH NOTIFY changed)
    Q_PROPERTY(bool flipV READ flipV NOTIFY changed)
    Q_PROPERTY(double speed READ speed NOTIFY changed)
    Q_PROPERTY(QString speedText READ speedText NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(QString scaleText READ scaleText NOTIFY changed)
    Q_PROPERTY(double originalVolume READ originalVolume NOTIFY changed)
    Q_PROPERTY(QString originalVolumeText READ originalVolumeText NOTIFY changed)
    // id, name, volume, volumeText per track.
    Q_PROPERTY(QVariantList musicRows READ musicRows NOTIFY changed)
    Q_PROPERTY(QRectF cropRect READ cropRect NOTIFY changed)
    Q_PROPERTY(QString exportText READ exportText NOTIFY changed)
    Q_PROPERTY(ExportAction exportAction READ exportAction NOTIFY changed)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY changed)
public:
    enum class ExportAction { None, Cancel, TryAgain, Build };
    Q_ENUM(ExportAction)

    static constexpr const char* kIdleText
        = "The preview shows the trim, rotation and speed. Cropping, size and music are applied when you build the video.";
    static constexpr const char* kDoneText = "Ready. Use \"Save as new document\" to keep it.";

    static constexpr const char* kLeaveQuestion = "Your changes to this video haven't been saved. Save a copy before leaving?";

    // Edits the video that panel shows; the toasts tell how a saved copy went.
    VideoEditorModel(ToastQueue& toasts, EditableVideoArtifact* artifact, ArtifactPanelController* panel, QObject* parent = nullptr);

    ArtifactPanelController* panel() const { return m_panel; }
    static QStringList musicExtensions();
    static QStringList musicNameFilters();
    double durationValue() const { return double(durationMs()); }
    double startValue() const { return double(startMs()); }
    double endValue() const { return double(endMs()); }
    static QString leaveQuestion() { return QString::fromUtf8(kLeaveQuestion); }
    double frameAspect() const;

    EditableVideoArtifact* artifact() const { return m_artifact; }

    qint64 durationMs() const;
    qint64 startMs() const;
    qint64 endMs() const;
    double positionFraction() const;
    bool playing() const;
    QString timeText() const;
    bool showReset() const;
    bool busy() const;
    bool cropActive() const;
    int quarterTurns() const;
    bool flipH() const;
    bool flipV() const;
    double speed() const;
    QString speedText() const;
    double scale() const;
    QString scaleText() const;
    double originalVolume() const;
    QString originalVolumeText() const;
    QVariantList musicRows() const;
    QRectF cropRect() const;
    QString exportText() const;
    ExportAction exportAction() const;
    bool exportEnabled() const;

    Q_INVOKABLE static QString percentText(double value);
    Q_INVOKABLE void dragStartGrip(double dx, double width);
    Q_INVOKABLE void dragEndGrip(double dx, double width);
    Q_INVOKABLE void tapBar(double x, double width);
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void dragCrop(double dx, double dy, double width, double height);
    Q_INVOKABLE void dragCropCorner(bool left, bool top, double dx, double dy, double width, double height);
    Q_INVOKABLE void runExportAction();
    // "Done": leaves at once when nothing was edited (true); otherwise the view asks (false).
    Q_INVOKABLE bool close();
    // The answer to the question (an UnsavedChangesChoice): Save saves a copy and leaves when
    // that worked, Discard leaves, Cancel stays.
    Q_INVOKABLE void answerClose(int choice);
    // A file the music picker gave (a local file URL).
    Q_INVOKABLE void addMusicFile(const QUrl& file);

Q_SIGNALS:
    void artifactChanged();
    void changed();

private:
    PanelMediaPlayer* player() const;
    void leave();
    QCoro::Task<void> saveAndLeave();
    QPointer<EditableVideoArtifact> m_artifact;
    QPointer<ArtifactPanelController> m_panel;
    void setArtifact(EditableVideoArtifact* artifact);
    ToastQueue& m_toasts;
    bool m_saving = false;
};
