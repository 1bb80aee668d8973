#pragma once

#include "models/pending_action.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QQmlEngine>
#include <QStringList>

#include <vector>

// The recipients of a multi-recipient send, one row each in the payload's order, and the
// user's selection. The selection is a list of recipient keys in the order they were ticked;
// it belongs to the page, survives reloads of the record, and is emptied only by the page after
// a successful approve.
class RecipientsSection : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(int count READ count NOTIFY recipientsChanged)
    Q_PROPERTY(int approvedCount READ approvedCount NOTIFY recipientsChanged)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY recipientsChanged)
    Q_PROPERTY(bool fromStrategy READ fromStrategy NOTIFY recipientsChanged)
    Q_PROPERTY(QString status READ status NOTIFY recipientsChanged)
    Q_PROPERTY(bool processed READ processed NOTIFY recipientsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString approveSelectedLabel READ approveSelectedLabel NOTIFY selectionChanged)
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        ChannelRole,    // in capitals, "" when none
        DraftRole,
        ApprovedRole,
        SelectedRole,
        InteractiveRole, // a tap toggles it: not approved, not processed, has a key
    };

    explicit RecipientsSection(QObject* parent = nullptr);

    void setRecord(const Json& record);

    int count() const { return static_cast<int>(m_rows.size()); }
    int approvedCount() const { return m_approved; }
    QString summaryLine() const;
    bool fromStrategy() const { return m_fromStrategy; }
    QString status() const { return m_status; }
    bool processed() const { return pending_action::isProcessed(m_status); }

    const QStringList& selection() const { return m_selection; }
    int selectedCount() const { return static_cast<int>(m_selection.size()); }
    QString approveSelectedLabel() const;
    bool isSelected(const QString& key) const;
    // Flips a row's key in the selection (added at the end); nothing for a row without a key,
    // an approved row or a processed action.
    Q_INVOKABLE void toggle(int row);
    void clearSelection();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void recipientsChanged();
    void selectionChanged();

private:
    void notifySelected(const QString& key);

    std::vector<pending_action::PendingRecipient> m_rows;
    QHash<QString, QList<int>> m_rowsByKey; // several rows may share a key
    QStringList m_selection;  // in ticking order
    QSet<QString> m_selected; // the same keys, for lookups
    int m_approved = 0;
    bool m_fromStrategy = false;
    QString m_status;
};
