/*
 * Flattens several sheets into one list by keeping a span per sheet, in display order, with its
 * entry count and whether it is folded. Positions are not stored: locate() and startOf() derive
 * them by summing the counts, so a sheet that grows or shrinks moves the later ones by itself.
 * Signals from each watched sheet are translated to list positions, and a change of approval
 * rebuilds that sheet's span through respan().
 */
#include "features/onboarding/plans/plan_sheet_entries.h"

#include "features/onboarding/plans/row_edit/row_edit_controller.h"

// Three rows make five entries, with the head and the foot; an approved sheet makes one, so the
// count is never zero.
int PlanSheetEntriesModel::entriesOf(const PlanSheetState& state) { return state.approved() ? 1 : int(state.sheet().rows.size()) + 2; }

int PlanSheetEntriesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    int count = 0;
    for (const Span& span : m_spans) count += span.count;
    return count;
}

// With spans of 5 and 1 entries, entry 5 is past the first span, becomes 0 and yields {1, 0}; an
// entry past the end yields {-1, -1}.
std::pair<int, int> PlanSheetEntriesModel::locate(int entry) const
{
    for (int s = 0; s < int(m_spans.size()); ++s) {
        if (entry < m_spans[s].count) return {s, entry};
        entry -= m_spans[s].count;
    }
    return {-1, -1};
}

int PlanSheetEntriesModel::startOf(int span) const
{
    int start = 0;
    for (int s = 0; s < span; ++s) start += m_spans[s].count;
    return start;
}

int PlanSheetEntriesModel::spanOf(const PlanSheetState* state) const
{
    for (int s = 0; s < int(m_spans.size()); ++s)
        if (m_spans[s].state == state) return s;
    return -1;
}

// In an open span of five, offset 0 is the head, 1 to 3 are rows and 4 is the foot.
PlanSheetEntriesModel::Kind PlanSheetEntriesModel::kindAt(const Span& span, int offset) const
{
    if (span.folded) return Approved;
    if (offset == 0) return Head;
    return offset == span.count - 1 ? Foot : Row;
}

QVariant PlanSheetEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const auto [s, offset] = locate(index.row());
    if (s < 0) return {};
    const Span& span = m_spans[s];
    const Kind kind = kindAt(span, offset);
    switch (role) {
    case EntryKindRole: return int(kind);
    case SheetRole: return QVariant::fromValue<QObject*>(span.state);
    case GapAboveRole: return offset == 0 && s > 0;
    // Offset 0 is the head, so the sheet's row is one less than the offset.
    case RowEditorRole: return QVariant::fromValue<QObject*>(kind == Row ? span.state->rowEditor(offset - 1) : nullptr);
    default: break;
    }
    // Heads, feet and folded entries have no row behind them, but delegates still ask for the row
    // roles.
    if (kind != Row) return PlanSheetRowsModel::emptyRole(role);
    PlanSheetRowsModel* rows = span.state->rows();
    return rows->data(rows->index(offset - 1), role);
}

QHash<int, QByteArray> PlanSheetEntriesModel::roleNames() const
{
    QHash<int, QByteArray> names = PlanSheetRowsModel::rowRoleNames();
    names.insert(EntryKindRole, "entryKind");
    names.insert(SheetRole, "sheet");
    names.insert(GapAboveRole, "gapAbove");
    names.insert(RowEditorRole, "rowEditor");
    return names;
}

void PlanSheetEntriesModel::watch(PlanSheetState* state)
{
    connect(state->rows(), &QAbstractItemModel::dataChanged, this,
            [this, state](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                const int s = spanOf(state);
                // A folded sheet shows no row entries, so its rows' changes have no place in the
                // list.
                if (s < 0 || m_spans[s].folded) return;
                // Skips the head: a sheet starting at entry 5 has its row 0 at entry 6.
                const int start = startOf(s) + 1;
                Q_EMIT dataChanged(index(start + from.row()), index(start + to.row()), roles);
            });
    connect(state, &PlanSheetState::changed, this, [this, state] { refold(state); });
}

void PlanSheetEntriesModel::unwatch(PlanSheetState* state)
{
    disconnect(state->rows(), nullptr, this, nullptr);
    disconnect(state, nullptr, this, nullptr);
}

void PlanSheetEntriesModel::setSheets(const QList<PlanSheetState*>& sheets)
{
    beginResetModel();
    // The outgoing states are dereferenced here, so they must stay alive until this call has
    // dropped them.
    for (const Span& span : m_spans) unwatch(span.state);
    m_spans.clear();
    for (PlanSheetState* state : sheets) {
        m_spans.push_back(Span{state, entriesOf(*state), state->approved()});
        watch(state);
    }
    endResetModel();
}

void PlanSheetEntriesModel::replaceSheet(int at, PlanSheetState* state)
{
    if (at < 0 || at >= int(m_spans.size())) return;
    // Comes before respan(), which overwrites the pointer to the old state.
    unwatch(m_spans[at].state);
    respan(at, state);
    watch(state);
}

void PlanSheetEntriesModel::refold(PlanSheetState* state)
{
    const int s = spanOf(state);
    // The state's signal covers other changes too; only a changed approval needs new entries.
    if (s >= 0 && m_spans[s].folded != state->approved()) respan(s, state);
}

// The entries are removed and then inserted, with the count updated inside each begin/end pair so
// that rowCount() agrees with what views are told. Folding a five-entry span at 5 removes 5 to 9
// and inserts 5 alone.
void PlanSheetEntriesModel::respan(int s, PlanSheetState* state)
{
    const int start = startOf(s);
    Span& span = m_spans[s];
    if (span.count > 0) {
        beginRemoveRows({}, start, start + span.count - 1);
        span.count = 0;
        endRemoveRows();
    }
    span.state = state;
    span.folded = state->approved();
    const int count = entriesOf(*state);
    beginInsertRows({}, start, start + count - 1);
    span.count = count;
    endInsertRows();
}
