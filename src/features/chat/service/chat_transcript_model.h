#pragma once

// The transcript of one chat as a list model: the controller's message history itself, so that
// every change of a message during a turn is one dataChanged of its row, an added message one
// inserted row, and only a whole new history (a first load, a new chat) resets the model. The
// text a reply streams in is announced once a frame, at the frame clock's tick ahead of the
// frame that shows it: however many deltas of one message arrive between two ticks, its row
// gets one dataChanged with the roles they changed.

#include "models/message.h"
#include "utils/frame_scheduler.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <memory>
#include <utility>
#include <vector>

class ChatTranscriptModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ContentRole,
        RoleRole, // "user" or "assistant"
        StatusRole,
        MessageTypeRole,
        InterruptIdRole,
        ReasoningRole,
        MetadataJsonRole,
        CreatedAtRole,
        IsPendingRole,
    };
    Q_ENUM(Role)

    // Streamed changes are announced at the frame ticks of the scheduler `frames` gives at that
    // moment (the window's once it shows); at once when it gives none (its root is gone).
    explicit ChatTranscriptModel(FrameSchedulerSource frames, QObject* parent = nullptr);
    ~ChatTranscriptModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_messages.size()); }
    bool isEmpty() const { return m_messages.isEmpty(); }
    const QList<Message>& messages() const { return m_messages; }
    const Message& at(int row) const { return m_messages.at(row); }
    // -1 when no message has the id.
    int indexOf(const QString& id) const;
    const Message* find(const QString& id) const;
    // The last row whose id begins with the prefix, -1 when none.
    int lastIndexWithPrefix(const QString& prefix) const;

    void append(Message message);
    // Replaces the message at the row: one dataChanged of that row (none when equal).
    void replace(int row, Message message);
    // Changes the message at the row in place (a long answer grows without being copied on
    // every token): one dataChanged of that row. The id must stay.
    template<typename Fn>
    void edit(int row, Fn change)
    {
        if (row < 0 || row >= count()) return;
        flushStreamedChanges();
        change(m_messages[row]);
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed);
    }
    // Changes the message at the row in place now (readers see the new text at once) and
    // announces it at the next frame tick: every streamed change of the row until then is one
    // dataChanged of the roles given. The id must stay.
    template<typename Fn>
    void editStreamed(int row, const QList<int>& roles, Fn change)
    {
        if (row < 0 || row >= count()) return;
        change(m_messages[row]);
        noteStreamed(row, roles);
    }
    // Announces the streamed changes still waiting for the tick now. Every change of the
    // list's shape, and every other edit, does so first, so that no announcement reaches a
    // row that moved.
    void flushStreamedChanges();
    bool hasStreamedChanges() const { return !m_streamed.empty(); }
    // Counts the changes that put other messages in place of the ones there (a replace, a
    // removal, a new history), never an edit in place: what a reader that indexes the inside
    // of a message it edits compares to tell its index still holds.
    quint64 replacements() const { return m_replacements; }
    void removeAt(int row);
    // Removes every message the predicate picks, row by row.
    template<typename Pred>
    int removeIf(Pred pred)
    {
        int removed = 0;
        for (int row = count() - 1; row >= 0; --row) {
            if (pred(m_messages.at(row))) {
                removeAt(row);
                ++removed;
            }
        }
        return removed;
    }
    // A new history: the rows that keep their id at its head and tail are updated in place and
    // only the rows between them are removed and inserted; a history with nothing in common
    // at its ends resets the model.
    void setMessages(QList<Message> messages);
    void clear() { setMessages({}); }

Q_SIGNALS:
    void countChanged();

private:
    void reindexFrom(int row);
    void noteStreamed(int row, const QList<int>& roles);

    QList<Message> m_messages;
    QHash<QString, int> m_rowById;
    FrameSchedulerSource m_frames;
    std::vector<std::pair<int, QList<int>>> m_streamed;    // rows with their changed roles
    bool m_frameAsked = false;
    quint64 m_replacements = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
