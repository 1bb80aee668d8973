#pragma once

// The rows of one contacts table (people or lists) as typed roles: what each cell shows, already
// worked out, so the view only lays them out. A page of rows replaces the last page.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct ContactTableRow {
    QString rowId;
    QString name;
    QString initial;     // the name's first character upper-cased, "?" for an empty name
    QString firstCell;   // people: title and organisation; lists: the description
    QString secondCell;  // people: the e-mail; lists: the member count
    QString thirdCell;   // people: the phone
    bool isPrivate = false;
    bool selected = false; // a member ticked in selection mode
};

class ContactRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the contacts page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { RowIdRole = Qt::UserRole + 1, NameRole, InitialRole, FirstCellRole, SecondCellRole, ThirdCellRole, PrivateRole, StripedRole, LastRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<ContactTableRow>& rows() const { return m_rows; }
    void setRows(QList<ContactTableRow> rows);

    static QString initialOf(const QString& name);

Q_SIGNALS:
    void countChanged();

private:
    QList<ContactTableRow> m_rows;
};
