#pragma once

// A note linked in the assistant's text, as its link card shows it: the note's title ("Note", or
// "Playbook" for a playbook without one) over its first non-blank line (at most 80 characters and
// "..."), "Playbook · " before it for a playbook; a note without content shows when it changed.

#include "features/notes/note.h"
#include "features/chat/content/entity_link_card.h"

#include <QCoroTask>

#include <optional>

class NoteClient;

QString describeNote(const Note& note, int currentYear);
// The note's card; none when the note cannot be had.
QCoro::Task<std::optional<EntityDisplay>> fetchNoteLink(NoteClient& notes, QString id, int currentYear);
