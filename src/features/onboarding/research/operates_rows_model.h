#pragma once

// The rows of the research page's "Where you operate" chapter: each a location's name (a text
// holder the view edits in place) and whether it is the head office. The model owns the
// holders; a removed row's holder is released at once, the rest in row order by
// releaseHolders() or when the model goes.

#include "features/onboarding/research/research_piece_model.h"
#include "features/onboarding/research/research_records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class OperatesRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the research page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { HolderRole = Qt::UserRole + 1, IsHqRole, HasNameRole };

    explicit OperatesRowsModel(QObject* parent = nullptr);
    ~OperatesRowsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    struct Row {
        SectionTextHolder* holder = nullptr;
        bool isHq = false;
        bool hasName() const { return holder && !holder->text().trimmed().isEmpty(); }
    };
    const QList<Row>& rows() const { return m_rows; }
    bool anyNamed() const;

    // Releases the old rows' holders, then holds one row per seed.
    void reset(const QList<OperatesLocationSeed>& seeds);
    void append();
    void removeAt(int index);
    // At most one head office: the row's flag flips, every other row's clears.
    void toggleHq(int index);
    void releaseHolders();

Q_SIGNALS:
    void countChanged();
    // A name was edited.
    void edited();

private:
    SectionTextHolder* holderFor(const QString& name);
    QList<Row> m_rows;
};
