/*
 * Turns section maps into flat list entries and works out which model signals a new set of maps
 * needs. Each section is held under one index in three forms: the whole map for comparing, the map
 * without rows for its head and foot, and the row list. A fourth list gives each entry its section
 * and row. The four have to stay in step, and when entries come or go they change between the
 * begin and end calls, because a view may read the data back as soon as it is told.
 */
#include "features/onboarding/plans/tracking_sections_model.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kTrackingHead = -1;
constexpr int kTrackingFoot = -2;

// Order counts: the same keys in another order compare as different and lead to a reset. Two empty
// lists compare as the same.
bool trackingSameKeys(const QList<QVariantMap>& a, const QList<QVariantMap>& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).value(QStringLiteral("key")) != b.at(i).value(QStringLiteral("key"))) return false;
    return true;
}
} // namespace

TrackingSectionsModel::TrackingSectionsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TrackingSectionsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_places.size()); }

QVariant TrackingSectionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_places.size()) return {};
    const Place& place = m_places.at(index.row());
    switch (role) {
    case SectionKeyRole:
        return m_cards.at(place.section).value(QStringLiteral("key"));
    case SectionRole:
        return m_cards.at(place.section);
    case EntryRole:
        return QVariant::fromValue(place.row == kTrackingHead ? TrackingCardLook::Part::CardHead
                                   : place.row == kTrackingFoot ? TrackingCardLook::Part::CardFoot
                                                                : TrackingCardLook::Part::CardRow);
    case RowRole:
        // Heads and feet carry negative rows, so they get an empty map and never index the row
        // list.
        return place.row >= 0 ? m_rows.at(place.section).at(place.row) : QVariant(QVariantMap());
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackingSectionsModel::roleNames() const
{
    return {{SectionKeyRole, "sectionKey"}, {SectionRole, "sectionView"}, {EntryRole, "entry"}, {RowRole, "rowView"}};
}

QVariantMap TrackingSectionsModel::cardOf(const QVariantMap& section)
{
    QVariantMap card = section;
    card.remove(QStringLiteral("rows"));
    return card;
}

// Adds the rows of the earlier sections plus two each for head and foot: with 3 rows in section 0
// and 1 in section 1, the first three heads stand at 0, 5 and 8.
int TrackingSectionsModel::headAt(int section) const
{
    int at = 0;
    for (int i = 0; i < section; ++i) at += int(m_rows.at(i).size()) + 2;
    return at;
}

void TrackingSectionsModel::rebuildPlaces()
{
    m_places.clear();
    for (int s = 0; s < m_rows.size(); ++s) {
        m_places.append({s, kTrackingHead});
        for (int r = 0; r < m_rows.at(s).size(); ++r) m_places.append({s, r});
        m_places.append({s, kTrackingFoot});
    }
}

void TrackingSectionsModel::setSections(QList<QVariantMap> sections)
{
    if (!trackingSameKeys(m_sections, sections)) {
        beginResetModel();
        m_sections = std::move(sections);
        m_cards.clear();
        m_rows.clear();
        for (const QVariantMap& section : std::as_const(m_sections)) {
            m_cards.append(cardOf(section));
            m_rows.append(section.value(QStringLiteral("rows")).toList());
        }
        rebuildPlaces();
        endResetModel();
        return;
    }
    for (int s = 0; s < sections.size(); ++s) {
        if (m_sections.at(s) == sections.at(s)) continue;
        // Card and rows are taken out before the new map is moved into m_sections below.
        QVariantMap card = cardOf(sections.at(s));
        const QVariantList rows = sections.at(s).value(QStringLiteral("rows")).toList();
        m_sections[s] = std::move(sections[s]);
        const int head = headAt(s);
        if (card != m_cards.at(s)) {
            m_cards[s] = std::move(card);
            const QModelIndex top = index(head);
            // The foot is found with the old row count, since no row has been inserted or removed
            // yet.
            const QModelIndex foot = index(head + int(m_rows.at(s).size()) + 1);
            Q_EMIT dataChanged(top, top, {SectionRole});
            Q_EMIT dataChanged(foot, foot, {SectionRole});
        }
        QVariantList& kept = m_rows[s];
        const int common = int(std::min(kept.size(), rows.size()));
        for (int r = 0; r < common; ++r) {
            if (kept.at(r) == rows.at(r)) continue;
            kept[r] = rows.at(r);
            const QModelIndex at = index(head + 1 + r);
            Q_EMIT dataChanged(at, at, {RowRole});
        }
        // The first entry after the rows both lists share, which is the foot's place if none are
        // left over. With the head at 0, going from 10 to 12 rows inserts entries 11 to 12 and
        // pushes the foot from 11 to 13; going back removes 11 to 12.
        const int end = head + 1 + common;
        if (rows.size() > common) {
            beginInsertRows({}, end, end + int(rows.size()) - common - 1);
            for (int r = common; r < rows.size(); ++r) kept.append(rows.at(r));
            rebuildPlaces();
            endInsertRows();
        } else if (kept.size() > common) {
            beginRemoveRows({}, end, end + int(kept.size()) - common - 1);
            kept.resize(common);
            rebuildPlaces();
            endRemoveRows();
        }
    }
}

// Writes to both copies that setSections compares. If "abc" was typed and the next map has an
// empty text, the two differ and the head and foot are told; without this the old empty text would
// equal the new one and the field would keep "abc".
void TrackingSectionsModel::keepShown(const QString& sectionKey, const QString& name, const QString& text)
{
    for (int s = 0; s < m_sections.size(); ++s) {
        if (m_sections.at(s).value(QStringLiteral("key")) != sectionKey) continue;
        m_sections[s].insert(name, text);
        m_cards[s].insert(name, text);
        return;
    }
}
