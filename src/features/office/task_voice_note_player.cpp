/*
 * Turns a toggle of a voice note into play or pause through one lazily made player, whose
 * completion signal clears the id that marks the playing note.
 */
#include "features/office/task_voice_note_player.h"

bool TaskVoiceNotePlayer::toggle(const QString& attachmentId, const QUrl& url, const DigestAudioPlayers& players)
{
    if (!m_playing.isEmpty() && m_playing == attachmentId) {
        if (m_player) m_player->pause();
        setPlaying(QString());
        return true;
    }
    if (!m_player) {
        m_player = players.create();
        if (!m_player) return false;
        connect(m_player.get(), &DigestAudioPlayer::completed, this, [this] { setPlaying(QString()); });
    }
    m_player->pause();
    if (!m_player->setUrl(url)) {
        setPlaying(QString());
        return false;
    }
    setPlaying(attachmentId);
    m_player->play();
    return true;
}

void TaskVoiceNotePlayer::setPlaying(const QString& id)
{
    // An unchanged id emits nothing, so bindings on playingId are read again only after a real
    // change.
    if (m_playing == id) return;
    m_playing = id;
    Q_EMIT playingIdChanged();
}
