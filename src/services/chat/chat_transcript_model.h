#pragma once

// The transcript of one chat as a list model: the controller's message history itself, so that
// every change of a message during a turn is one dataChanged of its row, an added message one
// inserted row, and only a whole new history (a first load, a new chat) resets the model.

#include "models/message.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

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

    explicit ChatTranscriptModel(QObject* parent = nullptr);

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
        change(m_messages[row]);
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed);
    }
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

    QList<Message> m_messages;
    QHash<QString, int> m_rowById;
};
