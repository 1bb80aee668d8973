#pragma once

// The player of the assistant's spoken replies. The speech service talks to this interface; the
// real one runs libmpv in a module of its own, loaded when the first reply plays, so that the
// player's libraries cost nothing at start-up. Tests use a fake or libmpv without audio output.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class SpeechPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SpeechPlayer() override = default;

    // Opens a file, paused; completes with its duration in milliseconds, none when the player
    // cannot tell. Throws when the file cannot be opened. Opening replaces what was open.
    virtual QCoro::Task<std::optional<qint64>> open(QString path) = 0;
    virtual void setVolume(double volume) = 0; // 0 to 1
    virtual void play() = 0;
    // Stops playback at once; neither completed() nor playbackError() follows for that file.
    virtual void stop() = 0;

Q_SIGNALS:
    void completed();
    void playbackError(const QString& message);
    // Every event of playback, for the log.
    void playbackEvent(const QString& description);
};

using SpeechPlayerFactory = std::function<std::unique_ptr<SpeechPlayer>()>;

// What the player module implements. Free of QObject on the core's side: the callbacks run on
// the thread that made the backend.
class ReplyPlayerBackend {
public:
    struct Callbacks {
        std::function<void(std::optional<double> durationSeconds)> loaded;
        std::function<void()> ended;
        std::function<void(const QString& message)> failed;
        std::function<void(const QString& description)> event;
        // Observed properties, reported as they change (a backend that has none never calls them).
        std::function<void(double seconds)> position;
        std::function<void(double seconds)> duration;
        std::function<void(bool paused)> paused;
        // A stream waiting for its cache to fill (true) and playing on again (false).
        std::function<void(bool buffering)> buffering;
    };
    virtual ~ReplyPlayerBackend() = default;
    // Starts loading a file, paused; loaded() or failed() follows.
    virtual void load(const QString& path) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() {}
    virtual void seek(double /*seconds*/) {}
    // Starts reporting position, duration and the pause flag through the callbacks.
    virtual void observe() {}
};

class ReplyPlayerModule {
public:
    virtual ~ReplyPlayerModule() = default;
    // options: libmpv options as "name=value" ("ao=null" for a silent player).
    virtual std::unique_ptr<ReplyPlayerBackend> createBackend(const QStringList& options, ReplyPlayerBackend::Callbacks callbacks,
                                                              QString* error) = 0;
};

#define MorvaneReplyPlayerModule_iid "app.morvane.ReplyPlayerModule/1.0"
Q_DECLARE_INTERFACE(ReplyPlayerModule, MorvaneReplyPlayerModule_iid)

// The player over the libmpv module.
class ModuleSpeechPlayer final : public SpeechPlayer {
    Q_OBJECT
public:
    explicit ModuleSpeechPlayer(QStringList options = {}, QObject* parent = nullptr);
    ~ModuleSpeechPlayer() override;

    QCoro::Task<std::optional<qint64>> open(QString path) override;
    void setVolume(double volume) override;
    void play() override;
    void stop() override;

    static SpeechPlayerFactory factory(QStringList options = {});

Q_SIGNALS:
    void loadFinished(quint64 load, bool ok, qint64 durationMs, const QString& error);

private:
    bool ensureBackend(QString* error);
    QStringList m_options;
    std::unique_ptr<ReplyPlayerBackend> m_backend;
    quint64 m_load = 0;
    bool m_playing = false;
    double m_volume = 1.0;
};
