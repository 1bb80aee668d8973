#pragma once

// The sidebar's rows: the loaded conversations in the order the service gave them, each with
// its title, the short age of its last update and the text of its last message. A load
// replaces the rows; a further page appends the ones not yet shown.

#include "models/conversation.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QList>

class Clock;

class ConversationListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        AgeRole,
        LastMessageRole,
        HasLastMessageRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    // The rows' ages read on clock.
    explicit ConversationListModel(Clock& clock, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void replace(QList<Conversation> items);
    void append(const QList<Conversation>& items);
    const QList<Conversation>& items() const { return m_items; }
    std::optional<Conversation> find(const QString& id) const;
    Q_INVOKABLE QString idAt(int row) const;
    Q_INVOKABLE QString titleAt(int row) const;

    // The row whose id equals this one is marked selected.
    void setSelectedId(const QString& id);
    QString selectedId() const { return m_selectedId; }
    // The clock moved on: the age texts are read again.
    void refreshAges();

    // The age of a time seen from now: "now" under a minute (and for the future), then whole
    // minutes "5m", hours "3h", days "6d" and weeks "2w".
    static QString relativeTime(const QDateTime& time, const QDateTime& now);

Q_SIGNALS:
    void countChanged();

private:
    Clock& m_clock;
    void reindex();
    QList<Conversation> m_items;
    QHash<QString, int> m_rowOfId;
    QString m_selectedId;
};
