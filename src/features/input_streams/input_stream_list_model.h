#pragma once

// The shown rows of the list of watched sources: the loaded rows with what each card shows
// worked out once per load (heading, search keys, cadence line, detail grid), the search as a
// filter that removes and inserts the rows that change (no reset per keystroke), the expanded
// ids, and an id-to-row index over the shown rows.

#include "features/input_streams/input_stream_rules.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class InputStreamListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the input streams page")
public:
    enum Role {
        StreamIdRole = Qt::UserRole + 1,
        HeadingRole,
        StatusLabelRole,
        StatusToneRole,
        DescriptionRole,
        CadenceLineRole,
        AnchoredRole,
        AnchorTextRole,
        LastErrorRole,
        ExpandedRole,
        DetailsRole,
        HasMenuRole,
    };
    Q_ENUM(Role)

    explicit InputStreamListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new load: every row and its worked-out texts; the filter runs again over them.
    void setRows(const QList<InputStreamRow>& rows);
    const QList<InputStreamRow>& rows() const { return m_rows; }
    // The search needle (trimmed, lower-cased): rows that stop matching are removed, rows that
    // start matching inserted, in the backend's order.
    void setNeedle(const QString& needle);
    QString needle() const { return m_needle; }
    // The row of that id among the loaded rows; null when there is none.
    const InputStreamRow* find(const QString& id) const;
    // The shown row of that id; -1 when it is not shown.
    int indexOf(const QString& id) const { return m_shownIndex.value(id, -1); }

    bool isExpanded(const QString& id) const { return m_expanded.contains(id); }
    void toggleExpanded(const QString& id);
    void clearExpanded();

private:
    struct Worked {
        stream_rules::SearchKeys keys;
        QString heading;
        QString cadenceLine;
        QString lastError;
        QVariantList details;
    };
    QList<int> matching() const;
    void reindex();
    void changedRow(const QString& id);

    QList<InputStreamRow> m_rows;
    QList<Worked> m_worked; // beside m_rows
    QList<int> m_shown;     // positions in m_rows, ascending
    QHash<QString, int> m_shownIndex;
    QSet<QString> m_expanded;
    QString m_needle;
};
