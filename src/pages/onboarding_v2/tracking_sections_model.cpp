/*
 * Holds the section maps in a flat list and compares each new list with the held one by key, to
 * choose between a full reset and single row updates.
 */
#include "pages/onboarding_v2/tracking_sections_model.h"

namespace {
// Order counts: keys a, b against b, a are not the same, so a reordering resets the model.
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

int TrackingSectionsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_sections.size()); }

QVariant TrackingSectionsModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty value, as does an unknown role below.
    if (!index.isValid() || index.row() >= m_sections.size()) return {};
    const QVariantMap& section = m_sections.at(index.row());
    if (role == SectionKeyRole) return section.value(QStringLiteral("key"));
    if (role == SectionRole) return section;
    return {};
}

QHash<int, QByteArray> TrackingSectionsModel::roleNames() const
{
    return {{SectionKeyRole, "sectionKey"}, {SectionRole, "sectionView"}};
}

void TrackingSectionsModel::setSections(QList<QVariantMap> sections)
{
    if (!trackingSameKeys(m_sections, sections)) {
        beginResetModel();
        m_sections = std::move(sections);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (m_sections.at(i) == sections.at(i)) continue;
        // Stored before the signal, because views read data() again while handling it. The key is
        // unchanged here, so SectionRole alone is named.
        m_sections[i] = std::move(sections[i]);
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at, {SectionRole});
    }
}
