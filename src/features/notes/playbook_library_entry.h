#pragma once

// The playbook library and the leader's playbook notes: ready-made playbooks offered for a line
// of business (listed, read in full, imported), and the leader's own notes that are playbooks,
// with the subject and validity window the server adds to them. Readers only; none is written.

#include "features/notes/note.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One ready-made playbook of the library list. Texts take the text form of any present value;
// "imported" is true only for the boolean true.
struct PlaybookLibraryEntry {
    QString tag; // the library key; it goes into the detail and import paths
    QString title;
    QString summary;
    QString vertical;
    bool imported = false;

    static PlaybookLibraryEntry fromJson(const Json& json);
    // The same entry marked imported (after a successful import).
    PlaybookLibraryEntry copyWith() const;
};

// One library playbook in full; its content is divided into chapters at lines beginning "## ".
struct LibraryPlaybookDetail {
    QString title;
    QString content;

    static LibraryPlaybookDetail fromJson(const Json& json);
};

// A successful import: the reply's data must be a map; none of its values is kept.
struct PlaybookImportResult {
    // Throws json::TypeError when the data is no map.
    static PlaybookImportResult fromJson(const Json& json);
};

// One of the leader's playbook notes.
struct PlaybookNoteEntry {
    Note note;
    std::optional<QString> subjectId;   // a non-empty "subjectId" text
    std::optional<QString> subjectName; // "metadata"."subjectName", trimmed, when not blank
    std::optional<QDateTime> from;      // "metadata"."validity"."from", read leniently
    std::optional<QDateTime> until;     // "metadata"."validity"."until", likewise

    // The note read with Note::fromJson (which may throw); the extra fields never fail: a value
    // of another kind, or a date that does not parse, gives none.
    static PlaybookNoteEntry fromJson(const Json& json);
    // Whether a note object is a playbook: "isPlaybook" true, or a text tag beginning "playbook:".
    static bool isPlaybookNote(const Json& json);

    // The first playbook tag that is a line-of-work word ("growth", "restaurant", "retail",
    // "poultry", "politics"); none when no tag is.
    std::optional<QString> lineOfWorkCategory() const;
    // The platform words among the playbook tags, each once in the order of first appearance;
    // "x" reported as "twitter".
    QStringList platforms() const;
    // The note's own tags (not its playbook tags) hold "playbook:temporary".
    bool isTemporary() const;
};
