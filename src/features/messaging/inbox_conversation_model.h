#pragma once

// The inbox's rows. Each merge hands in the whole shown list; the model turns it into removes,
// moves and inserts and one dataChanged per row whose text changed, never a reset, so the view
// keeps its place while the accounts answer one by one.

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct InboxRow {
    QString id;
    QString name;
    QString initial;
    QString time;
    QString accountLine; // empty: none
    QString snippet;     // "No messages yet" when the thread has none
    QString icon;        // the platform's icon asset, empty when not shown
    qint64 unread = 0;
    bool operator==(const InboxRow&) const = default;
};
// Its strings move as their pointers: a row put in among a thousand shifts the rest by memmove.
Q_DECLARE_TYPEINFO(InboxRow, Q_RELOCATABLE_TYPE);

class InboxConversationModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the inbox")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, InitialRole, TimeRole, AccountLineRole, SnippetRole, IconRole, UnreadRole };

    explicit InboxConversationModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<InboxRow>& rows() const { return m_rows; }

    // Makes the rows these (the first of a repeated id kept).
    void apply(QList<InboxRow> rows);

Q_SIGNALS:
    void countChanged();

private:
    // The common merge, held rows in their order with new ones among them: one walk, each run of
    // new rows one insert. False, and nothing touched, for any other change.
    bool applyInsertsOnly(const QList<InboxRow>& incoming);

    QList<InboxRow> m_rows;
    QSet<QString> m_ids; // the ids of m_rows
};
