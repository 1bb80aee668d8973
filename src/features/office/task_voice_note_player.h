#pragma once

// The one player of the tasks' voice notes, for the whole client: a note keeps playing after its
// page has gone, and a page opened again shows which note plays. Only one note plays at a time;
// the mark follows the player (cleared when a note plays to its end, moved when another starts).
// The player itself is made at the first play, from the root's players (libmpv by default: only
// http and https addresses play).

#include "services/speech/digest_audio_player.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class TaskVoiceNotePlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString playingId READ playingId NOTIFY playingIdChanged)
public:
    TaskVoiceNotePlayer() = default;

    // Pauses the note when it is the one playing; else stops any other and plays it from its
    // start. False when the address does not play (nothing changes then).
    bool toggle(const QString& attachmentId, const QUrl& url, const DigestAudioPlayers& players);
    QString playingId() const { return m_playing; }

Q_SIGNALS:
    void playingIdChanged();

private:
    void setPlaying(const QString& id);

    std::unique_ptr<DigestAudioPlayer> m_player;
    QString m_playing;
};
