/*
 * Builds the text of a linked note's card from one read through the note client, with fallbacks
 * for an empty title or blank content.
 */
#include "features/notes/note_link.h"

#include "features/notes/note_client.h"

QString describeNote(const Note& note, int currentYear)
{
    for (const QString& raw : note.content.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // A line of exactly 80 characters stays whole; one of 81 becomes its first 80 plus "...",
        // 83 in all.
        return line.size() <= 80 ? line : line.left(80) + QStringLiteral("...");
    }
    // Reached for empty content and for content of only blank lines.
    return QStringLiteral("Updated ") + entityShortDate(note.updatedAt, currentYear);
}

QCoro::Task<std::optional<EntityDisplay>> fetchNoteLink(NoteClient& notes, QString id, int currentYear)
{
    auto task = notes.getNote(std::move(id));
    const std::optional<Note> note = co_await std::move(task);
    if (!note) co_return std::nullopt;
    const bool playbook = note->isPlaybook();
    QString title = note->title;
    if (title.isEmpty()) title = playbook ? QStringLiteral("Playbook") : QStringLiteral("Note");
    const QString subtitle = describeNote(*note, currentYear);
    co_return EntityDisplay{title, playbook ? QStringLiteral("Playbook \u00b7 ") + subtitle : subtitle};
}
