#pragma once

// The rows of a plan table for a view: each row a map of its role values, known by its "key".
// A new list whose keys are those of the shown rows, in the same order, updates in place (one
// dataChanged per changed row, for the changed roles only), so delegates, their animations and
// whatever a row's editor has open live on across the toggles and rewrites of a plan; any other
// list resets the model.

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PlanRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A plan page's controller makes its row models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // The role names, in role order (the first is Qt::UserRole + 1); "key" among them.
    explicit PlanRowsModel(QByteArrayList roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    void setRows(QList<QVariantMap> rows);
    // One row again, keeping its key; dataChanged for the changed roles only.
    void setRow(int index, QVariantMap row);
    const QList<QVariantMap>& rows() const { return m_rows; }
    // The row of that key; -1 when none.
    int indexOf(const QString& key) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<int> changedRoles(const QVariantMap& before, const QVariantMap& after) const;

    QByteArrayList m_roles;
    QList<QVariantMap> m_rows;
};
