#pragma once

// The video of one post played in its own dialog: loading, then ready and playing (play and
// pause alternate), or failed ("Could not play video"), over the panel's video player.

#include "features/side_panel/av/panel_media_player.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SocialVideoPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its list")
public:
    enum class State { Loading, Ready, Failed };
    Q_ENUM(State)
private:
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(double buffered READ buffered NOTIFY changed)
public:
    SocialVideoPlayer(std::unique_ptr<PanelMediaPlayer> player, const QString& url, QObject* parent = nullptr);
    ~SocialVideoPlayer() override;

    State state() const { return m_state; }
    bool playing() const { return m_player && m_player->isPlaying(); }
    QString positionText() const;
    QString durationText() const;
    double progress() const;
    double buffered() const { return m_player ? m_player->buffered() : 0.0; }

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekTo(double fraction);
    Q_INVOKABLE void attachOutput(QObject* output);

Q_SIGNALS:
    void changed();

private:
    void onReported();

    std::unique_ptr<PanelMediaPlayer> m_player;
    State m_state = State::Loading;
};
