/*
 * Holds the watch plan's rows and shows them through two layers of list models. A section owns its
 * rows and a small model that reads them by reference; every edit goes through the section, which
 * changes the row first and then has the model report it. The flat page list stores no row data:
 * it keeps where each section starts, forwards reads to the section's model and repeats that
 * model's signals at shifted positions. Appending is the one change of length, and the begin and
 * end calls of both layers nest around it.
 */
#include "features/onboarding/plans/watch_plan_editor.h"

#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "utils/json.h"

#include <algorithm>
#include <limits>

namespace watch_plan {

namespace {

struct KindEntry {
    const char* kind;
    const char* menuLabel;
    const char* sectionTitle;
    const char* hint;
    const char* advisoryName;
};
// The order matters twice: it is the order addableKinds returns, and the first entry lends its
// menu label to unknown kinds.
constexpr KindEntry kKinds[] = {
    {"news", "News feed", "News", "+ add a news feed URL", "news feed"},
    {"twitter", "Account on X", "Accounts on X", "+ add an X handle", "social account"},
    {"instagram", "Instagram account", "Instagram accounts", "+ add an Instagram username", "Instagram account"},
    {"facebook", "Facebook page", "Facebook pages", "+ add a Facebook page URL", "Facebook page"},
    {"linkedin", "LinkedIn profile", "LinkedIn profiles", "+ add a LinkedIn profile URL", "LinkedIn profile"},
    {"reddit", "Reddit community", "Reddit communities", "+ add a Reddit community URL", "Reddit community"},
    {"youtube", "YouTube channel", "YouTube channels", "+ add a YouTube channel URL", "YouTube channel"},
    {"keyword", "Keyword", "Keywords", "+ add a keyword", "keyword"},
};

// Matches the exact text, case included. The pointer leads into the constant table, so it stays
// valid; null means an unknown kind, and each caller has its own fallback.
const KindEntry* watchKind(const QString& kind)
{
    for (const KindEntry& entry : kKinds)
        if (kind == QLatin1String(entry.kind)) return &entry;
    return nullptr;
}

} // namespace

QStringList addableKinds()
{
    QStringList out;
    for (const KindEntry& entry : kKinds) out << QString::fromLatin1(entry.kind);
    return out;
}

QString menuLabel(const QString& kind)
{
    const KindEntry* entry = watchKind(kind);
    return QString::fromLatin1(entry ? entry->menuLabel : kKinds[0].menuLabel);
}

QString sectionTitle(const QString& kind)
{
    const KindEntry* entry = watchKind(kind);
    return entry ? QString::fromLatin1(entry->sectionTitle) : kind;
}

QString addHint(const QString& kind)
{
    const KindEntry* entry = watchKind(kind);
    return entry ? QString::fromLatin1(entry->hint) : QStringLiteral("+ add");
}

QString advisoryName(const QString& kind)
{
    // The calendar kind has no table entry, so it is not among the addable kinds and needs its
    // name here.
    if (kind == QLatin1String("calendar")) return QStringLiteral("event date");
    const KindEntry* entry = watchKind(kind);
    return entry ? QString::fromLatin1(entry->advisoryName) : kind;
}

// An empty list means the source has no cadence to choose: the row then reads "as it happens",
// HasCadenceRole is false and the commit leaves the minutes out. Unknown kinds get the three
// choices.
QList<CadenceOption> defaultOptions(const QString& kind)
{
    if (kind == QLatin1String("youtube")) return {};
    return {{QStringLiteral("Few times a day"), 360}, {QStringLiteral("Daily"), 1440}, {QStringLiteral("Weekly"), 10080}};
}

int defaultMinutes(const QString& kind)
{
    if (kind == QLatin1String("news") || kind == QLatin1String("twitter")) return 360;
    if (kind == QLatin1String("keyword")) return 720;
    if (kind == QLatin1String("youtube")) return 0;
    return 1440;
}

// With the default options, 1440 gives "Daily" and 720, which matches none of them, gives "720m".
QString cadenceLabel(const QList<CadenceOption>& options, int minutes)
{
    if (options.isEmpty()) return QStringLiteral("as it happens");
    for (const CadenceOption& option : options)
        if (option.value == minutes) return option.label;
    return QString::number(minutes) + QLatin1Char('m');
}

QString failuresNote(const QList<WatchPlanFailure>& failures)
{
    QStringList names;
    for (const WatchPlanFailure& failure : failures) names << advisoryName(failure.kind);
    return QStringLiteral("I could not gather ") + names.join(QStringLiteral(", "))
           + QStringLiteral(" suggestions this time. You can add them manually below.");
}

QString timezoneLine(const QString& timezone, const std::optional<QString>& regionLabel)
{
    return QStringLiteral("Times shown in ") + regionLabel.value_or(timezone) + QStringLiteral(" time");
}

// The selected flag keeps its default, so rows from the server start ticked.
Row Row::fromApi(const WatchTableRow& row, const QString& kind)
{
    Row out;
    out.candidateId = row.candidateId;
    out.kind = kind;
    out.label = row.label;
    out.identifier = row.identifier;
    out.rationale = row.rationale;
    out.forGoalIds = row.forGoalIds;
    out.cadenceOptions = row.cadenceOptions;
    out.cadenceMinutes = row.defaultCadenceMinutes;
    return out;
}

Row Row::added(const QString& kind, const QString& text, QList<CadenceOption> options, int minutes)
{
    Row out;
    out.kind = kind;
    out.label = text;
    out.identifier = text;
    out.cadenceOptions = std::move(options);
    out.cadenceMinutes = minutes;
    return out;
}

// The ticked flag is not part of the result, so choosing which rows to commit is up to the caller.
// Minutes are sent only for a row with options, since without them the number is not a choice the
// user could see.
WatchPlanCommitRow Row::toCommitRow() const
{
    WatchPlanCommitRow out;
    out.candidateId = candidateId;
    out.kind = kind;
    out.identifier = identifier;
    if (!label.isEmpty()) out.label = label;
    if (!cadenceOptions.isEmpty()) out.cadenceMinutes = cadenceMinutes;
    return out;
}

Json Row::snapshot() const
{
    Json out = Json::object();
    // A row without a candidate id, such as a typed one, still has the key, with null as its
    // value.
    out["candidateId"] = candidateId ? Json(json::toStd(*candidateId)) : Json(nullptr);
    json::put(out, "kind", kind);
    json::put(out, "identifier", identifier);
    json::put(out, "label", label);
    out["cadenceMinutes"] = cadenceMinutes;
    out["selected"] = selected;
    return out;
}

// Each key is taken on its own, so one with the wrong type leaves its field as it was while the
// others still apply. Kind, identifier and candidate id can't be changed this way.
void Row::apply(const Json& patched)
{
    if (!patched.is_object()) return;
    if (const auto it = patched.find("label"); it != patched.end() && it->is_string()) label = json::toQt(it->get<std::string>());
    if (const auto it = patched.find("cadenceMinutes"); it != patched.end() && it->is_number_integer()) {
        // Read as 64 bits and checked before narrowing, so that a number too large for int is
        // dropped instead of wrapping. Minutes need not match an option: 90 is kept and shown as
        // "90m".
        const qint64 minutes = it->get<qint64>();
        if (minutes >= 0 && minutes <= std::numeric_limits<int>::max()) cadenceMinutes = int(minutes);
    }
    if (const auto it = patched.find("selected"); it != patched.end() && it->is_boolean()) selected = it->get<bool>();
}

} // namespace watch_plan

// Runs while the section is still being constructed, so it may only store the reference.
WatchRowsModel::WatchRowsModel(WatchSectionState& section)
    : m_section(section)
{
}

int WatchRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_section.m_rows.size()); }

QVariant WatchRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_section.m_rows.size()) return {};
    const watch_plan::Row& row = m_section.m_rows.at(index.row());
    switch (role) {
    case TitleRole: return row.label.isEmpty() ? row.identifier : row.label;
    case RationaleRole: return row.rationale;
    // The second line appears only when it adds something: an empty label already puts the
    // identifier in the title, and an equal label would show it twice.
    case IdentifierLineRole: return !row.label.isEmpty() && row.label != row.identifier ? row.identifier : QString();
    case GoalChipsRole: {
        QStringList names;
        // Goal ids without a known name are skipped, so a row can show fewer chips than it has
        // goals until the names arrive and allChanged is called.
        for (const QString& id : row.forGoalIds)
            if (m_section.m_goalNames && m_section.m_goalNames->contains(id)) names << m_section.m_goalNames->value(id);
        return names;
    }
    case SelectedRole: return row.selected;
    case OddRole: return index.row() % 2 == 1;
    case HasCadenceRole: return !row.cadenceOptions.isEmpty();
    case CadenceLabelRole: return watch_plan::cadenceLabel(row.cadenceOptions, row.cadenceMinutes);
    case CadenceItemsRole: {
        QVariantList items;
        for (const CadenceOption& option : row.cadenceOptions)
            items.append(QVariantMap{{"value", option.value}, {"label", option.label}, {"icon", "clock"}, {"enabled", true},
                                     {"selected", option.value == row.cadenceMinutes}});
        return items;
    }
    case SnapshotRole: return QVariant::fromValue(RowSnapshot{row.snapshot()});
    case FirstRole: return index.row() == 0;
    default: return {};
    }
}

QHash<int, QByteArray> WatchRowsModel::roleNames() const { return rowRoleNames(); }

QHash<int, QByteArray> WatchRowsModel::rowRoleNames()
{
    return {{TitleRole, "title"},           {RationaleRole, "rationale"},     {IdentifierLineRole, "identifierLine"},
            {GoalChipsRole, "goalChips"},   {SelectedRole, "selected"},       {OddRole, "odd"},
            {HasCadenceRole, "hasCadence"}, {CadenceLabelRole, "cadenceLabel"}, {CadenceItemsRole, "cadenceItems"},
            {SnapshotRole, "snapshot"},     {FirstRole, "first"}};
}

// No roles are named, which tells the view that all of them may have changed; one edit can touch
// the title, the cadence label, the menu items and the snapshot together.
void WatchRowsModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount()) Q_EMIT dataChanged(index(row), index(row));
}

// With no rows there is no valid index to report.
void WatchRowsModel::allChanged()
{
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

// Takes the position from the current row count, so it must be called before the row is added to
// the list, and endAppend after it.
void WatchRowsModel::beginAppend()
{
    const int at = rowCount();
    beginInsertRows({}, at, at);
}

void WatchRowsModel::endAppend() { endInsertRows(); }

// The rows are moved in before the model that reads them is built, which follows from the order in
// which the members are declared. The text holder and the goal names are only pointed to, so they
// have to outlive their use here.
WatchSectionState::WatchSectionState(QString key, QString title, QString kind, QList<watch_plan::Row> rows, FormTextHolder* addText,
                                     const QHash<QString, QString>* goalNames, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
    , m_title(std::move(title))
    , m_kind(std::move(kind))
    , m_rows(std::move(rows))
    , m_model(*this)
    , m_addText(addText)
    , m_goalNames(goalNames)
{
}

int WatchSectionState::tickedCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const watch_plan::Row& row) { return row.selected; }));
}

void WatchSectionState::toggle(int row)
{
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].selected = !m_rows[row].selected;
    m_model.rowChanged(row);
    Q_EMIT countChanged();
}

// The ticks stay as they are, so countChanged is not emitted.
void WatchSectionState::setCadence(int row, int minutes)
{
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].cadenceMinutes = minutes;
    m_model.rowChanged(row);
}

void WatchSectionState::applyPatch(int row, const QVariant& result)
{
    // A result of any other type is ignored, so an empty one can't reset the row.
    if (row < 0 || row >= m_rows.size() || result.metaType() != QMetaType::fromType<RowPatchResult>()) return;
    m_rows[row].apply(result.value<RowPatchResult>().patched);
    m_model.rowChanged(row);
    // The rewrite may have flipped the ticked flag.
    Q_EMIT countChanged();
}

// Rows are added at the end only, so the odd and first flags of the existing rows stay true
// without a refresh.
void WatchSectionState::append(watch_plan::Row row)
{
    m_model.beginAppend();
    m_rows.append(std::move(row));
    m_model.endAppend();
    Q_EMIT countChanged();
}

void WatchSectionState::addTyped()
{
    const QString text = m_addText->text().trimmed();
    // Returns before the field is cleared, so typed spaces stay in it.
    if (text.isEmpty()) return;
    // The first row stands for the section's cadence: if it was set to 1440, the new row starts at
    // 1440 too. A section without rows gives a row with no options.
    const QList<CadenceOption> options = m_rows.isEmpty() ? QList<CadenceOption>() : m_rows.first().cadenceOptions;
    const int minutes = m_rows.isEmpty() ? 360 : m_rows.first().cadenceMinutes;
    append(watch_plan::Row::added(m_kind, text, options, minutes));
    m_addText->setText(QString());
}

WatchPlanEntries::WatchPlanEntries(QObject* parent)
    : QAbstractListModel(parent)
{
    // The list of starts is never empty, so rowCount can read its last element before any section
    // is set.
    m_starts.push_back(0);
}

int WatchPlanEntries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_starts.back(); }

QVariant WatchPlanEntries::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // The section holding the entry: the last one starting at or before it.
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), index.row());
    // The starts grow strictly, as even an empty section has its add row. Sections of 2 and 0 rows
    // give 0, 3, 4: entry 2 falls in section 0 as row 2, its add row, and entry 3 in section 1 as
    // row 0, again the add row.
    const int at = int(after - m_starts.cbegin()) - 1;
    WatchSectionState* section = m_sections.at(at);
    const int row = index.row() - m_starts[at];
    const bool add = row == section->rowList().size();
    switch (role) {
    case EntryRole: return int(add ? Entry::AddRow : Entry::SourceRow);
    case SectionRole: return QVariant::fromValue<QObject*>(section);
    case RowIndexRole: return row;
    default: break;
    }
    if (add) {
        // The add row shows none of a row's values; its delegate still asks for them.
        switch (role) {
        // Each role gets an empty value of the type a real row would give.
        case WatchRowsModel::GoalChipsRole: return QStringList();
        case WatchRowsModel::CadenceItemsRole: return QVariantList();
        case WatchRowsModel::SnapshotRole: return QVariant();
        case WatchRowsModel::SelectedRole:
        case WatchRowsModel::OddRole:
        case WatchRowsModel::HasCadenceRole:
        case WatchRowsModel::FirstRole: return false;
        default: return QString();
        }
    }
    // The role passes through unchanged, which works because this model's own roles are numbered
    // after the last row role.
    return section->rows()->data(section->rows()->index(row), role);
}

QHash<int, QByteArray> WatchPlanEntries::roleNames() const
{
    QHash<int, QByteArray> names = WatchRowsModel::rowRoleNames();
    names.insert(EntryRole, "entry");
    names.insert(SectionRole, "section");
    names.insert(RowIndexRole, "rowIndex");
    return names;
}

void WatchPlanEntries::setSections(const QList<WatchSectionState*>& sections)
{
    beginResetModel();
    // Drops the links to the earlier sections; a section that is set again would otherwise report
    // each change twice.
    for (const QMetaObject::Connection& link : std::as_const(m_links)) disconnect(link);
    m_links.clear();
    m_sections = sections;
    countStarts();
    for (WatchSectionState* section : sections) {
        WatchRowsModel* rows = section->rows();
        // The start is looked up when the signal comes, not captured, because appends to earlier
        // sections move it.
        m_links << connect(rows, &QAbstractItemModel::dataChanged, this,
                           [this, section](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                               const int start = startOf(section);
                               Q_EMIT dataChanged(index(start + from.row()), index(start + to.row()), roles);
                           });
        m_links << connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this, [this, section](const QModelIndex&, int first, int last) {
            const int start = startOf(section);
            // The new row takes the add row's place and pushes it down. With starts 0, 3, 4, a row
            // appended to section 0 goes in at entry 2, its add row moves to 3 and the starts
            // become 0, 4, 5.
            beginInsertRows({}, start + first, start + last);
        });
        m_links << connect(rows, &QAbstractItemModel::rowsInserted, this, [this] {
            // Recounted between begin and end, so rowCount gives the old total before the
            // insertion and the new one when the view is told it is done.
            countStarts();
            endInsertRows();
        });
    }
    endResetModel();
}

void WatchPlanEntries::countStarts()
{
    m_starts.assign(1, 0);
    // Each section's rows and its add row.
    for (const WatchSectionState* section : std::as_const(m_sections)) m_starts.push_back(m_starts.back() + int(section->rowList().size()) + 1);
}

// The section must be in the list, as a missing one would give an index of -1. The signal handlers
// meet this because their links are replaced together with the list.
int WatchPlanEntries::startOf(const WatchSectionState* section) const { return m_starts[std::size_t(m_sections.indexOf(section))]; }
