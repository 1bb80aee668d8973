#pragma once

// The keep-or-drop list of several proposed items of one kind. The keep flags are the only
// record of the person's choices; they live here, not in the view, so a table scrolled out of
// sight (its delegate destroyed) still answers with them.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct BatchProposalRow {
    QString title;
    std::optional<QString> badge;
    std::optional<QString> description;
    QStringList detailLines; // empty: the row cannot be expanded
    QStringList platforms;   // platform words shown as small icons

    bool operator==(const BatchProposalRow&) const = default;
};

class BatchProposalTableState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    // One map per row: title, badge, description, detailLines, platformIcons.
    Q_PROPERTY(QVariantList rows READ rowMaps CONSTANT)
    Q_PROPERTY(QVariantList keepFlags READ keepFlagList NOTIFY changed)
    Q_PROPERTY(QVariantList expandedFlags READ expandedFlagList NOTIFY changed)
    Q_PROPERTY(bool allDropped READ allDropped NOTIFY changed)
public:
    BatchProposalTableState(QString heading, QList<BatchProposalRow> rows, QObject* parent = nullptr);

    QString heading() const { return m_heading; }
    const QList<BatchProposalRow>& rows() const { return m_rows; }
    QVariantList rowMaps() const;
    QVariantList keepFlagList() const;
    QVariantList expandedFlagList() const;

    // Ascending zero-based indices of the dropped rows.
    QList<int> droppedIndices() const;
    bool allDropped() const;

    Q_INVOKABLE void toggleKeep(int row);
    Q_INVOKABLE void toggleExpanded(int row);

Q_SIGNALS:
    void changed();

private:
    QString m_heading;
    QList<BatchProposalRow> m_rows;
    QList<bool> m_keepFlags;
    QList<bool> m_expanded;
};
