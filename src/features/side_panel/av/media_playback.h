#pragma once

// What the audio and video views show of a player and what they ask of it: the play/pause
// state, the busy spinner, the scrubber and the two times. It owns the player; the artifact
// owns it, so playback goes on while no view shows it and ends when the artifact goes.

#include "features/side_panel/av/panel_media_player.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace media_time {
// Minutes and seconds under one hour ("03:07"), hours, minutes and seconds from one hour
// ("1:02:05"); minutes and seconds always in two digits. A negative duration reads as zero.
QString format(std::chrono::microseconds duration);
} // namespace media_time

// The scrubber of a duration and a position (none or zero: unknown).
struct MediaScrubber {
    qint64 maximum = 1;  // the duration in ms, at least 1
    qint64 value = 0;    // the position kept within 0..duration (0..1 without one)
    bool enabled = false; // only with a known duration

    static MediaScrubber of(std::optional<std::chrono::milliseconds> duration, std::chrono::milliseconds position);
};

class MediaPlayback : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool scrubbable READ scrubbable NOTIFY changed)
    Q_PROPERTY(double maximum READ maximum NOTIFY changed)
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(double playedFraction READ playedFraction NOTIFY changed)
    Q_PROPERTY(double bufferedFraction READ bufferedFraction NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
public:
    explicit MediaPlayback(QObject* parent = nullptr);
    ~MediaPlayback() override;

    // Takes the player (owned from now on); its reports become this object's changes.
    void setPlayer(std::unique_ptr<PanelMediaPlayer> player);
    // Stops and deletes the player; nothing is notified afterwards.
    void release();
    PanelMediaPlayer* player() const { return m_player.get(); }

    bool hasPlayer() const { return m_player != nullptr; }
    bool playing() const { return m_player && m_player->isPlaying(); }
    bool busy() const { return m_player && PanelMediaPlayer::isBusy(m_player->status()); }
    MediaScrubber scrubber() const;
    bool scrubbable() const { return scrubber().enabled; }
    double maximum() const { return double(scrubber().maximum); }
    double value() const { return double(scrubber().value); }
    double playedFraction() const { return double(scrubber().value) / double(scrubber().maximum); }
    double bufferedFraction() const { return m_player ? m_player->buffered() : 0.0; }
    QString positionText() const;
    QString durationText() const;

    // Pauses while playing, plays otherwise (also while busy).
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // Seeks to the slider's value in ms, cut to whole ms; nothing while the duration is unknown.
    Q_INVOKABLE void seekTo(double ms);

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<PanelMediaPlayer> m_player;
};
