#pragma once

// "/digest/latest" and "/digest/:id": one digest with its player. The digest loads once; a
// digest without audio asks the server for it at the first play (one request, taps ignored
// while it runs), then plays. The player's source is set once for the page's life and the
// player goes with the page. A drag of the slider seeks at most once a frame, to where the
// slider was last.

#include "features/digests/digest_repository.h"
#include "features/side_panel/av/panel_media_player.h"
#include "state/screen_context_mixins.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class FrameScheduler;
class ToastQueue;

class DigestDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canViewHistory READ canViewHistory NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(Glyph glyph READ glyph NOTIFY changed)
    Q_PROPERTY(QString playerTitle READ playerTitle NOTIFY changed)
    Q_PROPERTY(QString playerSubtitle READ playerSubtitle NOTIFY changed)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
public:
    enum class ViewState { Loading, None, Shown };
    Q_ENUM(ViewState)
    // What the round button shows.
    enum class Glyph { Spinner, Pause, Play };
    Q_ENUM(Glyph)

    using Push = std::function<void(const QString& location)>;

    // id: none for the latest digest. players: makes the page's one player.
    DigestDetailController(DigestRepository repository, std::optional<QString> id, const Clock& clock, ToastQueue& toasts,
                           const PanelMediaPlayers& players, Push push, std::shared_ptr<FrameScheduler> frames,
                           ScreenContextPublisher::Environment screen, QObject* parent = nullptr);
    ~DigestDetailController() override;

    ViewState viewState() const;
    PageView::State view() const;
    QString title() const;
    bool canViewHistory() const { return m_digest.has_value(); }
    QString dateText() const;
    QString timeText() const { return m_digest ? m_digest->timeOfDay() : QString(); }
    QString content() const { return m_digest ? m_digest->content : QString(); }
    Glyph glyph() const;
    QString playerTitle() const;
    QString playerSubtitle() const;
    // The position over the duration, within 0..1; 0 while the duration is under 1 ms.
    double sliderValue() const;
    bool generating() const { return m_generating; }
    bool playing() const { return m_playing; }
    const std::optional<Digest>& digest() const { return m_digest; }
    PanelMediaPlayer* player() const { return m_player.get(); }

    // "1:15" for 75 s, "62:05" for 3725 s.
    static QString formatDuration(std::chrono::milliseconds duration);
    static Json serialize(const Digest& digest);
    std::optional<ScreenSnapshot> snapshot() const { return m_screen->buildSnapshot(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void togglePlayPause();
    // The slider moved to value (0..1).
    Q_INVOKABLE void seekTo(double value);
    Q_INVOKABLE void viewHistory();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> generateThenPlay(QString id);
    void playLoaded();
    void onPlayerReported();
    void failPlayback(const QString& why);
    void seekNow();

    DigestRepository m_repository;
    std::optional<QString> m_id;
    const Clock& m_clock;
    ToastQueue& m_toasts;
    Push m_push;
    std::shared_ptr<FrameScheduler> m_frames;
    std::unique_ptr<PanelMediaPlayer> m_player;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::optional<Digest> m_digest;
    bool m_started = false;
    bool m_loading = true;
    bool m_generating = false;
    bool m_playing = false;
    bool m_buffering = false;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    bool m_sourceSet = false;
    // A play waits for the source to load.
    bool m_playWhenLoaded = false;
    PanelMediaPlayer::Status m_lastStatus = PanelMediaPlayer::Status::Idle;
    std::optional<double> m_pendingSeek;
    bool m_seekScheduled = false;
};
