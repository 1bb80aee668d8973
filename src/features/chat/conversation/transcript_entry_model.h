#pragma once

#include <utility>
// The rows of the conversation view: the optional top, snapshot and setup rows, the messages
// and pending-action cells merged by time, and the polling row last. A message that changes
// in place is one dataChanged of its row; a change of the list's shape inserts and removes
// only the rows that differ, so delegates on screen survive a streamed turn.
#include "features/chat/conversation/conversation_data_source.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class TranscriptEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its source (ConversationDataSource::entries)")
    Q_PROPERTY(ConversationDataSource* source READ source NOTIFY sourceChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int messageCount READ messageCount NOTIFY countChanged)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY countChanged)
    // What the conversation view shows: the skeleton during a load, the error view when a load
    // failed and there is nothing to show, the empty view, or the list of rows.
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY viewStateChanged)
public:
    enum class ViewState { Loading, Error, Empty, List };
    Q_ENUM(ViewState)
    enum class EntryKind { Top, Snapshot, Setup, Message, Hitl, Polling };
    Q_ENUM(EntryKind)
    enum Role {
        EntryKindRole = Qt::UserRole + 1,  // an EntryKind
        MessageIndexRole,                  // -1 for anything but a message
        TotalRole,                         // the number of messages
        StatusMessageRole,                 // the workflow status, on the last message only
        MessageIdRole,
        ContentRole,
        RoleRole,
        MetadataJsonRole,
        InterruptIdRole,
        IsPendingRole,
        CellIdRole,
        CellDataRole,
        MetadataRole,                      // the message's metadata as a map
    };
    Q_ENUM(Role)

    explicit TranscriptEntryModel(QObject* parent = nullptr);

    ConversationDataSource* source() const { return m_source.data(); }
    void setSource(ConversationDataSource* source);
    int count() const { return int(m_keys.size()); }
    int messageCount() const { return m_messageCount; }
    int cellCount() const { return int(m_cells.size()); }
    ViewState viewState() const { return m_viewState; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The entry row of a message, -1 when it has none.
    Q_INVOKABLE int rowOfMessage(int messageIndex) const;
    // "top", "snapshot", "setup", "message", "hitl" or "polling", for logs and tests.
    Q_INVOKABLE QString kindAt(int row) const;

Q_SIGNALS:
    void sourceChanged();
    void countChanged();
    void viewStateChanged();

private:
    struct Row {
        EntryKind kind;
        int messageIndex = -1;
        int cellIndex = -1;
    };
    void rebuild();
    void updateViewState();
    void onMessageChanged(int messageIndex, bool contentOnly);
    QList<Row> computeRows(QStringList* keys) const;
    // The rows above the messages (the older page's loader, the context cards) and whether the
    // polling row ends the list, as the source stands now.
    QList<std::pair<EntryKind, QString>> headRows() const;
    bool endsWithPolling() const;
    // Whether computeRows would give the rows there are: the same rows around the same
    // messages and no cards between them. The source announces every streamed token, and
    // most change no row; telling so reads each message's id once and builds nothing.
    bool rowsAreCurrent() const;
    // The last message's status line, when it changed.
    void announceStatus(const QString& status, int messages);

    QPointer<ConversationDataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    QList<Row> m_rows;
    QStringList m_keys;
    QList<HitlInterruptCell> m_cells;
    QList<int> m_rowOfMessage;
    int m_messageCount = 0;
    QString m_status;
    ViewState m_viewState = ViewState::Empty;
};
