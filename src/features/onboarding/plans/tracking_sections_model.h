#pragma once

// The tracking plan's section cards as the entries of the page's one list: per section in page
// order its head (title, line, connect), one entry per shown row, and its foot (the hidden rows'
// link, the add-row field or the date form), so the list makes only the rows in sight.
//
// A change that keeps the same sections tells the view only what changed: an edited row is that
// row's entry changed in place, rows shown or added are entries inserted at the section's end,
// and a head and foot change only when their own part of the section's map does, so the other
// entries (and what is typed in them) stay as they are. Other sections start the list again.

#include "features/onboarding/plans/tracking_section_card.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TrackingSectionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tracking plan page")
public:
    enum Role { SectionKeyRole = Qt::UserRole + 1, SectionRole, EntryRole, RowRole };

    explicit TrackingSectionsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Each map holds its section's "key" and its shown "rows" (tracking_card::sectionView).
    void setSections(QList<QVariantMap> sections);
    const QList<QVariantMap>& sections() const { return m_sections; }
    int sectionCount() const { return int(m_sections.size()); }
    // What a field of a section already shows (typed there), kept without telling the view, so
    // that a later change of it (the field cleared) is seen as one.
    void keepShown(const QString& sectionKey, const QString& name, const QString& text);

private:
    struct Place {
        int section;
        int row; // -1 for the head, -2 for the foot
    };
    // A section's map without its rows: what its head and foot draw.
    static QVariantMap cardOf(const QVariantMap& section);
    int headAt(int section) const;
    void rebuildPlaces();

    QList<QVariantMap> m_sections;
    QList<QVariantMap> m_cards;
    QList<QVariantList> m_rows;
    QList<Place> m_places;
};
