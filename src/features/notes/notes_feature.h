#pragma once

// The notes: the notes page, a note's page and the playbook library's client, over one note
// client. Made once by the composition root (AppFeatures) or a test's FeatureRig; it gives the
// page registry its two pages and the chat's link cards the summary of a linked note.

#include "app/core.h"
#include "features/notes/note_client.h"

class NotesFeature {
public:
    explicit NotesFeature(Core& core);
    ~NotesFeature();
    NotesFeature(const NotesFeature&) = delete;
    NotesFeature& operator=(const NotesFeature&) = delete;

    NoteClient& notes() { return m_notes; }

private:
    NoteClient m_notes;
};
