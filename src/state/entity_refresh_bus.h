#pragma once

#include "utils/json_fwd.h"

#include <QObject>
#include <QStringList>

#include <optional>

// Tells list pages and the menu badge counts that goals, source adapters (input streams),
// subjects or notes changed (notes: raised by the note service after each change it made). Readers keep the revision they saw last and reload their whole list when
// it moved; the revisions only grow.
class EntityRefreshBus : public QObject {
    Q_OBJECT
    Q_PROPERTY(int goalsRevision READ goalsRevision NOTIFY changed)
    Q_PROPERTY(int sourceAdaptersRevision READ sourceAdaptersRevision NOTIFY changed)
    Q_PROPERTY(int subjectsRevision READ subjectsRevision NOTIFY changed)
    Q_PROPERTY(int notesRevision READ notesRevision NOTIFY changed)
public:
    EntityRefreshBus() = default;

    Q_INVOKABLE void notifyGoalsChanged();
    Q_INVOKABLE void notifySourceAdaptersChanged();
    Q_INVOKABLE void notifySubjectsChanged();
    Q_INVOKABLE void notifyNotesChanged();

    int goalsRevision() const { return m_goals; }
    int sourceAdaptersRevision() const { return m_sourceAdapters; }
    int subjectsRevision() const { return m_subjects; }
    int notesRevision() const { return m_notes; }

Q_SIGNALS:
    void changed();

private:
    int m_goals = 0;
    int m_sourceAdapters = 0;
    int m_subjects = 0;
    int m_notes = 0;
};

// The "entity_changed" event of the chat stream.
struct ChatEntityChangedSseEvent {
    QString entityKind;
    QStringList entityIds;

    // Null when "entityKind" is not text or "entityIds" is not a list. Only the text items of
    // the list are kept, in order; an empty list is valid.
    static std::optional<ChatEntityChangedSseEvent> fromJson(const Json& json);
};

// Bumps the bus for one parsed event and logs it. Returns false for a kind no list page
// listens to (nothing changes then).
bool dispatchEntityChanged(EntityRefreshBus& bus, const ChatEntityChangedSseEvent& event);
