#pragma once

// The tracking plan's section cards, one row per section in page order, each the map its card
// draws. A change that keeps the same sections tells the view about the rows whose map changed
// alone, so the other cards (and what is typed in them) stay as they are; other sections start
// the list again.

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TrackingSectionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tracking plan page")
public:
    enum Role { SectionKeyRole = Qt::UserRole + 1, SectionRole };

    explicit TrackingSectionsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Each map holds its section's "key".
    void setSections(QList<QVariantMap> sections);
    const QList<QVariantMap>& sections() const { return m_sections; }

private:
    QList<QVariantMap> m_sections;
};
