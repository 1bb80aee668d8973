/*
 * Loads the watched subjects, turns them into prepared rows and mirrors the same list into a
 * snapshot for the active screen. start() begins the first load and then follows the refresh bus;
 * each later reload() goes through load(), where a generation counter picks the answer that
 * counts. Stopping a subject removes its rows after the server's yes and then reloads. QML reads
 * the outcome through the row model and through properties that share the changed() signal, so
 * state changes must be followed by that signal.
 */
#include "features/subjects/subjects_page_controller.h"

#include "models/proposals/subject_spec.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"

#include <algorithm>

namespace {

// The kit's ElegantTone order: Critical, Warning, Success, Info, Neutral.
int subjectKitTone(SubjectSpecCategory::Tone tone)
{
    // The numbers are positions counted from 0 in that order, so Success is 2 and Info is 3.
    // Critical and Warning are not produced here.
    switch (tone) {
    case SubjectSpecCategory::Tone::success: return 2;
    case SubjectSpecCategory::Tone::info: return 3;
    case SubjectSpecCategory::Tone::neutral: break;
    }
    return 4;
}

QVariantMap subjectDetailLine(const QString& label, const QString& value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

// A flat list: a valid parent is a row, and rows have no children.
int SubjectRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SubjectRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const SubjectRow& r = m_rows.at(index.row());
    switch (role) {
    case SubjectIdRole: return r.subject.id;
    case TitleRole: return r.title;
    case CategoryLabelRole: return r.categoryLabel;
    case ToneRole: return r.tone;
    case AliasesRole: return r.aliasesPreview;
    case DetailsRole: return r.details;
    case HasDetailsRole: return r.hasDetails;
    case ExpandedRole: return expanded(index.row());
    default: return {};
    }
}

QHash<int, QByteArray> SubjectRowsModel::roleNames() const
{
    return {{SubjectIdRole, "subjectId"}, {TitleRole, "title"},     {CategoryLabelRole, "categoryLabel"}, {ToneRole, "tone"},
            {AliasesRole, "aliases"},     {DetailsRole, "details"}, {HasDetailsRole, "hasDetails"},       {ExpandedRole, "expanded"}};
}

QList<Subject> SubjectRowsModel::subjects() const
{
    QList<Subject> out;
    for (const SubjectRow& r : m_rows) out << r.subject;
    return out;
}

void SubjectRowsModel::reset(QList<SubjectRow> rows)
{
    // The reset leaves m_expanded alone, so a row whose id comes back after a reload is still
    // open.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void SubjectRowsModel::removeId(const QString& id)
{
    // Walks from the end so that a removal does not shift the indexes still to be visited. With
    // the id at rows 1 and 2, row 2 goes first and row 1 keeps its place.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_rows.at(i).subject.id != id) continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
}

void SubjectRowsModel::toggle(int row)
{
    if (row < 0 || row >= count() || !m_rows.at(row).hasDetails) return;
    const QString& id = m_rows.at(row).subject.id;
    // remove() returns true when the id was in the set, which closes the row; otherwise the id is
    // inserted and the row opens.
    if (!m_expanded.remove(id)) m_expanded.insert(id);
    Q_EMIT dataChanged(index(row), index(row), {ExpandedRole});
}

SubjectsPageController::SubjectsPageController(SubjectRepository repository, Seams seams, QObject* parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_seams(std::move(seams))
{
    ContextualListView<Subject>::Options options;
    options.config = {QStringLiteral("subjects.list"), QStringLiteral("subjects.list"), QStringLiteral("Things I watch"),
                      QStringLiteral("subjects"), QStringLiteral("Not watching anything yet.")};
    options.itemToJson = &SubjectsPageController::snapshotItem;
    options.summaryBuilder = [](const QList<Subject>& items) -> std::optional<QString> { return snapshotSummary(items); };
    // Uses m_seams because the seams parameter has already been moved from.
    m_snapshot = std::make_unique<ContextualListView<Subject>>(std::move(options), m_seams.screen, m_seams.frames);
    readPermission();
    // The connection is made by name at run time, since the static type is plain QObject and has
    // no changed(). onTeamChanged() must therefore stay a declared slot under this name.
    if (m_seams.teamContext) {
        // Any team context with a changed() signal: the permission may have moved with it.
        connect(m_seams.teamContext.data(), SIGNAL(changed()), this, SLOT(onTeamChanged()));
    }
}

SubjectsPageController::~SubjectsPageController() = default;

void SubjectsPageController::readPermission()
{
    // Without a mayManage function the answer is false, so managing stays off.
    const bool may = m_seams.mayManage && m_seams.mayManage();
    if (may == m_mayManage) return;
    m_mayManage = may;
    Q_EMIT changed();
}

QString SubjectsPageController::aliasesPreview(const QStringList& aliases)
{
    const QString joined = aliases.join(QStringLiteral(", "));
    // Up to 80 UTF-16 units stay whole. A text of 81 is cut to 77 plus the ellipsis character, 78
    // in all.
    return joined.size() > 80 ? joined.left(77) + QChar(0x2026) : joined;
}

SubjectRow SubjectsPageController::rowOf(const Subject& subject)
{
    SubjectRow row;
    row.subject = subject;
    row.title = subject.name.isEmpty() ? QStringLiteral("(Untitled)") : subject.name;
    const SubjectSpecCategory category = SubjectSpecCategory::fromString(subject.category);
    row.categoryLabel = category.label();
    row.tone = subjectKitTone(category.tone());
    row.aliasesPreview = aliasesPreview(subject.aliases);
    // An id that is present but empty counts as not matched, and gives no "Matched" line.
    const bool matched = subject.canonicalId && !subject.canonicalId->isEmpty();
    row.hasDetails = matched || (subject.metadata && subject.metadata->is_object() && !subject.metadata->empty());
    if (matched) row.details << subjectDetailLine(QStringLiteral("Matched"), *subject.canonicalId);
    if (subject.metadata && subject.metadata->is_object()) {
        for (const auto& [key, value] : subject.metadata->items()) {
            if (value.is_null()) continue;
            // Strings of nothing but white space are left out like nulls; other values, such as 0
            // or false, are shown as text.
            if (value.is_string() && json::toQt(value.get<std::string>()).trimmed().isEmpty()) continue;
            row.details << subjectDetailLine(json::toQt(key), json::toText(value));
        }
    }
    return row;
}

QList<Subject> SubjectsPageController::sorted(QList<Subject> subjects)
{
    // Each name lower-cased once, then compared by code units.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(subjects.size()));
    for (qsizetype i = 0; i < subjects.size(); ++i) keys.emplace_back(subjects.at(i).name.toLower(), i);
    // Stable, so names equal apart from case keep the server's order: "beta", "Alpha", "alpha"
    // become "Alpha", "alpha", "beta".
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Subject> out;
    out.reserve(subjects.size());
    // Each index occurs once in keys, so every subject is moved out exactly once.
    for (const auto& key : keys) out.append(std::move(subjects[key.second]));
    return out;
}

Json SubjectsPageController::snapshotItem(const Subject& subject)
{
    Json item = Json::object();
    item["id"] = json::toStd(subject.id);
    item["name"] = json::toStd(subject.name);
    item["category"] = json::toStd(SubjectSpecCategory::fromString(subject.category).label());
    if (!subject.aliases.isEmpty()) item["aliases"] = json::fromStringList(subject.aliases);
    return item;
}

QString SubjectsPageController::snapshotSummary(const QList<Subject>& subjects)
{
    return subjects.size() == 1 ? QStringLiteral("1 subject") : QString::number(subjects.size()) + QStringLiteral(" subjects");
}

SubjectsPageController::ViewState SubjectsPageController::viewState() const
{
    // Loading shows only while there are no rows, so a reload keeps the present list on screen. As
    // m_loading begins true, this is also the state before start().
    if (m_loading && m_rows.count() == 0) return ViewState::Loading;
    if (!m_error.isEmpty()) return ViewState::Error;
    return m_rows.count() > 0 ? ViewState::List : ViewState::Empty;
}

PageView::State SubjectsPageController::view() const
{
    switch (viewState()) {
    case ViewState::Loading: return PageView::State::Loading;
    case ViewState::Error: return PageView::State::Error;
    case ViewState::Empty: return PageView::State::Empty;
    case ViewState::List: break;
    }
    return PageView::State::Ready;
}

void SubjectsPageController::start()
{
    // A repeated call does nothing, which keeps the bus from being connected twice.
    if (m_started) return;
    m_started = true;
    m_snapshot->start();
    reload();
    if (m_seams.bus) {
        // The present revision is the baseline, as the load just begun covers it.
        m_seenRevision = m_seams.bus->subjectsRevision();
        connect(m_seams.bus.data(), &EntityRefreshBus::changed, this, &SubjectsPageController::followBus);
    }
}

void SubjectsPageController::reload() { detach(load(), QStringLiteral("subjects list")); }

void SubjectsPageController::followBus()
{
    // The bus signal alone is no reason to load: an unchanged subjects revision means that
    // something else moved.
    if (!m_seams.bus || m_seams.bus->subjectsRevision() == m_seenRevision) return;
    m_seenRevision = m_seams.bus->subjectsRevision();
    reload();
}

QCoro::Task<void> SubjectsPageController::load()
{
    QPointer<SubjectsPageController> self(this);
    // With two loads under way, the first holds 1 and the second 2. When the first answers, 1 no
    // longer equals m_generation, so it ends without touching the rows or m_loading, which now
    // belong to the second.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    const QList<Subject> answer = co_await m_repository.listSubjects();
    // self is tested first: the page may have been destroyed during the wait, and m_generation is
    // a member of it.
    if (!self || generation != m_generation) co_return;
    QList<SubjectRow> rows;
    for (const Subject& s : sorted(answer)) rows << rowOf(s);
    m_rows.reset(std::move(rows));
    // Taken from the model, so the snapshot has the same subjects in the same order as the rows.
    m_snapshot->setItems(m_rows.subjects());
    m_loading = false;
    Q_EMIT changed();
}

void SubjectsPageController::toggle(int row) { m_rows.toggle(row); }

QString SubjectsPageController::stopTitle(int row) const
{
    if (row < 0 || row >= m_rows.count()) return {};
    return QStringLiteral("Stop watching \"") + m_rows.at(row).subject.name + QStringLiteral("\"?");
}

void SubjectsPageController::stopWatching(int row)
{
    // The permission is tested here too, whatever the page chose to offer, and the row may be out
    // of range after a reload.
    if (!m_mayManage || row < 0 || row >= m_rows.count()) return;
    detach(runStop(m_rows.at(row).subject), QStringLiteral("stop watching"));
}

// Takes the subject by value, because a reload during the wait can replace the row it came from.
QCoro::Task<void> SubjectsPageController::runStop(Subject subject)
{
    QPointer<SubjectsPageController> self(this);
    const bool stopped = co_await m_repository.stopWatching(subject.id);
    if (!self) co_return;
    if (!stopped) {
        Q_EMIT stopFailed(QStringLiteral("I couldn't stop watching ") + subject.name + QStringLiteral("."));
        co_return;
    }
    m_rows.removeId(subject.id);
    m_snapshot->setItems(m_rows.subjects());
    Q_EMIT changed();
    // Besides fetching the server's list, this raises the generation, so an older list answer
    // still on its way cannot bring the removed row back.
    reload();
}

void SubjectsPageController::startWatching()
{
    // Hands the composer the opening words, whose trailing space lets the user type the subject
    // straight on.
    if (m_seams.composer) m_seams.composer->focus(startSeed);
}
