#pragma once

// The rows of one section of the contact page (contact info, addresses, web and social, special
// days, lists, and the add-to-list picker) as typed roles, each worked out in C++.

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct ContactDetailRow {
    QString key;      // a list's id, a row's own key
    QString icon;     // the kit's icon name
    QString asset;    // an image in place of the icon ("qrc:/..."), empty for none
    QString label;
    QString value;
    QColor accent;
    bool secondaryAccent = false; // the secondary text colour in place of accent
    QString badge;                // a special day's countdown, empty for none
    bool badgeSoon = false;       // orange, else green
    bool checked = false;         // the picker's tick
};

class ContactDetailRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the contact page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { KeyRole = Qt::UserRole + 1, IconRole, AssetRole, LabelRole, ValueRole, AccentRole, SecondaryAccentRole, BadgeRole, BadgeSoonRole, CheckedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<ContactDetailRow>& rows() const { return m_rows; }
    void setRows(QList<ContactDetailRow> rows);
    void setChecked(int row, bool checked);
    // Rows added at the end with one insert, the rows before kept.
    void appendRows(const QList<ContactDetailRow>& rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<ContactDetailRow> m_rows;
};
