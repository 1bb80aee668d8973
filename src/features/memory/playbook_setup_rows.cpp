/*
 * Keeps a flat list model in step with a freshly built list of items by touching just the rows
 * that differ, so views keep their delegates and scroll place. A new list enters through `apply`,
 * which matches rows by id in three passes: drop the ids that are gone, check that the survivors
 * keep their order, then insert newcomers and refresh changed rows. The equality operators decide
 * whether a surviving row is announced as changed, so a field left out of them would never refresh
 * on screen.
 */
#include "features/memory/playbook_setup_rows.h"

#include <QHash>
#include <QSet>

namespace {
// Two strings on one buffer are equal without a character being read; the full comparison is for
// equal text held in separate buffers.
bool playbookSameText(const QString& a, const QString& b) { return a.isSharedWith(b) || a == b; }
} // namespace

bool PlaybookRowView::operator==(const PlaybookRowView& other) const
{
    // The short fields come first, so a difference there ends the comparison before the long texts
    // are looked at.
    return noteId == other.noteId && chaptered == other.chaptered && editing == other.editing && validity == other.validity
        && platforms == other.platforms && subjectLabel == other.subjectLabel && playbookSameText(content, other.content)
        && playbookSameText(text, other.text);
}

bool PlaybookSetupItem::operator==(const PlaybookSetupItem& other) const
{
    return id == other.id && header == other.header && lastInSection == other.lastInSection && section == other.section
        && row == other.row;
}

PlaybookSetupRows::PlaybookSetupRows(QObject* parent)
    : QAbstractListModel(parent)
{
}

int PlaybookSetupRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant PlaybookSetupRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    const PlaybookSetupItem& item = m_items.at(index.row());
    switch (role) {
    case HeaderRole: return item.header;
    case SectionRole: return QVariant::fromValue(item.section);
    case RowRole: return QVariant::fromValue(item.row);
    case LastInSectionRole: return item.lastInSection;
    default: return {};
    }
}

QHash<int, QByteArray> PlaybookSetupRows::roleNames() const
{
    return {{HeaderRole, "header"}, {SectionRole, "section"}, {RowRole, "row"}, {LastInSectionRole, "lastInSection"}};
}

void PlaybookSetupRows::apply(QList<PlaybookSetupItem> next)
{
    QSet<QString> nextIds;
    nextIds.reserve(next.size());
    for (const PlaybookSetupItem& item : next) nextIds.insert(item.id);

    // The rows that went, from the end, a run at a time.
    for (qsizetype i = m_items.size() - 1; i >= 0;) {
        if (nextIds.contains(m_items.at(i).id)) {
            --i;
            continue;
        }
        // Rows leave from the end so that the indexes still to be visited stay valid. With A B C D
        // and a next list of A D, `last` is 2, `i` stops at 0, and rows 1 to 2 go in one removal.
        const qsizetype last = i;
        while (i >= 0 && !nextIds.contains(m_items.at(i).id)) --i;
        beginRemoveRows({}, int(i + 1), int(last));
        m_items.remove(i + 1, last - i);
        endRemoveRows();
    }

    // What stayed must come in the same order in `next`; else the list starts afresh.
    QHash<QString, qsizetype> nextAt;
    nextAt.reserve(next.size());
    for (qsizetype j = 0; j < next.size(); ++j) nextAt.insert(next.at(j).id, j);
    qsizetype previous = -1;
    for (const PlaybookSetupItem& item : std::as_const(m_items)) {
        // Each id left in the list is also in `next`, so the lookup finds a real position and not
        // the default 0. With A C kept and a next list of C A, A is at 1 and C at 0, which is
        // below 1 and resets the model.
        const qsizetype at = nextAt.value(item.id);
        if (at < previous) {
            beginResetModel();
            m_items = std::move(next);
            endResetModel();
            return;
        }
        previous = at;
    }

    // The rows that came, a run at a time, and the ones that stayed updated where they changed.
    qsizetype i = 0;
    for (qsizetype j = 0; j < next.size();) {
        if (i < m_items.size() && m_items.at(i).id == next.at(j).id) {
            if (!(m_items.at(i) == next.at(j))) {
                m_items[i] = next.at(j);
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
            ++i;
            ++j;
            continue;
        }
        // The run of new rows ends at the next kept row or at the end of `next`. With A D kept and
        // a next list of A B C D, `start` is 1 and `j` stops at 3, so rows 1 to 2 are inserted and
        // `i` moves on to 3, where D now stands.
        const qsizetype start = j;
        while (j < next.size() && !(i < m_items.size() && m_items.at(i).id == next.at(j).id)) ++j;
        beginInsertRows({}, int(i), int(i + (j - start) - 1));
        for (qsizetype k = start; k < j; ++k) m_items.insert(i + (k - start), next.at(k));
        endInsertRows();
        i += j - start;
    }
}
