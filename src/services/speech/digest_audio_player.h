#pragma once

// The one player of a home page's digest audio. The dashboard talks to this interface; the real
// one runs over the libmpv player module (loaded at the first play, so the player costs nothing
// at start-up), tests hand in a fake. Every signal comes on the thread that made the player.
//
// A digest's address comes from a server reply, so only http and https addresses are played,
// with libmpv's scripts and its download hook off: a reply cannot make the player read a local
// file or start another program.

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class ReplyPlayerBackend;

class DigestAudioPlayer : public QObject {
    Q_OBJECT
public:
    // The player's reports that can fail: whether it plays, where it is, how long the audio is.
    enum class Stream { state, position, duration };
    Q_ENUM(Stream)

    using QObject::QObject;
    ~DigestAudioPlayer() override = default;

    // Loads the address, paused, replacing what was loaded. False, and nothing loaded, for an
    // address that is not http or https or when the player cannot start.
    virtual bool setUrl(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;

    static bool isPlayable(const QUrl& url);

Q_SIGNALS:
    void positionChanged(std::chrono::milliseconds position);
    void durationChanged(std::chrono::milliseconds duration);
    void playingChanged(bool playing);
    // The loaded audio played to its end.
    void completed();
    // A report the player could not give, with the reason (playback failed, a position or a
    // length that is no number of seconds).
    void streamFailed(DigestAudioPlayer::Stream stream, const QString& error);
};

using DigestAudioPlayerFactory = std::function<std::unique_ptr<DigestAudioPlayer>()>;

// What a composition root hands its home pages (AppServices::made<DigestAudioPlayers>()): none
// makes the libmpv player.
struct DigestAudioPlayers {
    DigestAudioPlayerFactory make;
    std::unique_ptr<DigestAudioPlayer> create() const;
};

class MpvDigestAudioPlayer final : public DigestAudioPlayer {
    Q_OBJECT
public:
    // options: further libmpv options ("ao=null" for a silent player).
    explicit MpvDigestAudioPlayer(QStringList options = {}, QObject* parent = nullptr);
    ~MpvDigestAudioPlayer() override;

    bool setUrl(const QUrl& url) override;
    void play() override;
    void pause() override;
    void seek(std::chrono::milliseconds position) override;

    // The options the player always starts libmpv with.
    static QStringList safeOptions();

private:
    bool ensureBackend();
    QStringList m_options;
    std::unique_ptr<ReplyPlayerBackend> m_backend;
    bool m_playing = false;
    bool m_loaded = false;
};
