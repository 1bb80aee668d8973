/*
 * Keeps a leader's supporter list: pages come from the repository, are narrowed there by level and
 * tags, and are narrowed again here by the search text. m_loaded holds the rows received so far,
 * while the model holds just those that pass the search, so row numbers from the view refer to the
 * model. A change of level or tag starts a new first-page load, and scrolling near the end appends
 * the next page. Each first-page load raises m_generation, and a reply that finds the number
 * changed is dropped. The detail sheet works on a chosen supporter, and a successful tag change
 * closes it and reloads the list.
 */
#include "features/supporters/my_supporters_controller.h"

#include "app/toast_queue.h"
#include "features/supporters/supporter_repository.h"
#include "utils/async.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcSupporters)

namespace {

int statusTone(SupporterStatus status)
{
    switch (status) {
    case SupporterStatus::Pending: return SupporterTone::Warning;
    case SupporterStatus::Confirmed: return SupporterTone::Success;
    default: return SupporterTone::Danger;
    }
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a level is added. The return after it covers a value outside the enumerators.
int levelTone(SupportLevel level)
{
    switch (level) {
    case SupportLevel::Sensitive: return SupporterTone::Info;
    case SupportLevel::Regular: return SupporterTone::Accent;
    case SupportLevel::Full: return SupporterTone::Success;
    }
    return SupporterTone::Accent;
}

QString initialOf(const QString& name) { return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(); }

// The query must already be lower-cased, as both callers do; only name and email are lowered here.
// "ANN" arrives as "ann" and finds "Joanna". An empty query passes every row, and tags are not
// searched.
bool passesSearch(const EnrichedSupporter& s, const QString& query)
{
    return query.isEmpty() || s.supporter.name.toLower().contains(query) || s.supporter.email.toLower().contains(query);
}

} // namespace

QVariant SupporterListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const EnrichedSupporter& s = m_rows.at(index.row());
    switch (role) {
    case NameRole: return s.supporter.name;
    case EmailRole: return s.supporter.email;
    case InitialRole: return initialOf(s.supporter.name);
    case LevelLabelRole: return supporter_wire::levelLabel(s.supportLevel);
    case LevelToneRole: return levelTone(s.supportLevel);
    case StatusTextRole: return supporter_wire::statusWord(s.status);
    case StatusToneRole: return statusTone(s.status);
    case TagsRole: return s.tags;
    }
    return {};
}

QHash<int, QByteArray> SupporterListModel::roleNames() const
{
    return {{NameRole, "name"},           {EmailRole, "email"},           {InitialRole, "initial"},
            {LevelLabelRole, "levelLabel"}, {LevelToneRole, "levelTone"},   {StatusTextRole, "statusText"},
            {StatusToneRole, "statusTone"}, {TagsRole, "tags"}};
}

void SupporterListModel::reset(QList<EnrichedSupporter> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The last row given to beginInsertRows is inclusive: 5 rows added to 20 are announced as 20 to
// 24. An empty list would give a last row before the first, hence the early return.
void SupporterListModel::append(const QList<EnrichedSupporter>& rows)
{
    if (rows.isEmpty()) return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows << rows;
    endInsertRows();
}

MySupportersController::MySupportersController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_model(new SupporterListModel(this))
{
    load();
}

// The order matters: loading hides an old error, and an error hides the emptied list. Empty is
// judged on the model's rows, so a search without matches also counts as empty even when
// supporters are loaded.
PageView::State MySupportersController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return m_model->rowCount() == 0 ? PageView::State::Empty : PageView::State::Ready;
}

// The metadata comes from the server as free JSON, so each step is checked, and a missing or
// non-numeric count reads as 0.
int MySupportersController::levelCount(const char* word) const
{
    if (!m_metadata || !m_metadata->is_object()) return 0;
    const auto byLevel = m_metadata->find("byLevel");
    if (byLevel == m_metadata->end() || !byLevel->is_object()) return 0;
    const auto value = byLevel->find(word);
    if (value == byLevel->end() || !value->is_number()) return 0;
    return int(value->get<double>());
}

// Adds up the numeric entries of byLevel, so counts of 2, 5 and 1 give 8, whatever number of rows
// has been loaded. Without that object it falls back to the rows received so far, which grows with
// each further page and ignores the search.
int MySupportersController::totalCount() const
{
    if (m_metadata && m_metadata->is_object()) {
        const auto byLevel = m_metadata->find("byLevel");
        if (byLevel != m_metadata->end() && byLevel->is_object()) {
            int total = 0;
            for (const auto& [key, value] : byLevel->items()) {
                if (value.is_number()) total += int(value.get<double>());
            }
            return total;
        }
    }
    return int(m_loaded.size());
}

QString MySupportersController::levelLabel() const
{
    return m_level ? supporter_wire::levelLabel(*m_level) : QStringLiteral("All levels");
}

QVariantList MySupportersController::levelItems() const
{
    QVariantList items;
    // The value -1 stands for no level; setLevel() turns it back into an empty choice.
    items << QVariantMap{{"label", QStringLiteral("All levels")}, {"value", -1}, {"selected", !m_level.has_value()}};
    for (SupportLevel level : {SupportLevel::Sensitive, SupportLevel::Regular, SupportLevel::Full}) {
        items << QVariantMap{{"label", supporter_wire::levelLabel(level)}, {"value", int(level)}, {"selected", m_level == level}};
    }
    return items;
}

QVariantList MySupportersController::tagItems() const
{
    QVariantList items;
    for (const QString& tag : m_allTags) items << QVariantMap{{"label", tag}, {"value", tag}, {"selected", m_selectedTags.contains(tag)}};
    return items;
}

QString MySupportersController::tagsLabel() const
{
    if (m_selectedTags.isEmpty()) return QStringLiteral("All tags");
    if (m_selectedTags.size() == 1) return m_selectedTags.first();
    return QString::number(m_selectedTags.size()) + QStringLiteral(" tags");
}

// Searches the loaded rows only and sends no request. The model is refilled before the signals, so
// whoever reads view() or the empty texts in response sees the new result.
void MySupportersController::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    applySearch();
    Q_EMIT searchChanged();
    Q_EMIT changed();
}

void MySupportersController::setSearchFocused(bool focused)
{
    if (focused == m_searchFocused) return;
    m_searchFocused = focused;
    Q_EMIT searchChanged();
}

QString MySupportersController::emptyTitle() const
{
    return m_search.isEmpty() ? QStringLiteral("No supporters yet") : QStringLiteral("No supporters found");
}

QString MySupportersController::emptyHint() const
{
    return m_search.isEmpty() ? QStringLiteral("Share your Ostrel Card to recruit supporters") : QStringLiteral("Try adjusting your search");
}

void MySupportersController::applySearch()
{
    const QString query = m_search.toLower();
    QList<EnrichedSupporter> shown;
    for (const EnrichedSupporter& s : m_loaded) {
        if (passesSearch(s, query)) shown << s;
    }
    m_model->reset(std::move(shown));
}

void MySupportersController::load() { detach(runLoad(), QStringLiteral("my supporters load")); }

// Starts over at page 1 with the current level and tags. Clearing m_loadingMore here is needed
// because a further page still on its way will be dropped as outdated and will not clear the flag
// itself.
QCoro::Task<void> MySupportersController::runLoad()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_loadingMore = false;
    m_error.clear();
    m_page = 1;
    m_hasMore = true;
    Q_EMIT changed();
    QPointer<MySupportersController> self(this);
    SupporterRepository& repository = m_deps.repository;
    // Both asked at once; the load waits for both.
    QCoro::Task<ClientReply<PaginatedResponse<EnrichedSupporter>>> page =
        repository.getSupporters(PaginationParams{1, kPageSize}, m_level, m_selectedTags);
    QCoro::Task<ClientReply<QStringList>> tags = repository.getAllTags();
    const ClientReply<PaginatedResponse<EnrichedSupporter>> pageReply = co_await std::move(page);
    const ClientReply<QStringList> tagsReply = co_await std::move(tags);
    // The controller may be gone after the wait, so self is tested before any member is read. With
    // two loads running as 1 and 2, the reply to 1 finds m_generation at 2 and ends without
    // touching the list or emitting settled().
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    // Either failure fails the whole load. Rows and metadata are dropped together, so the counts
    // do not describe a list that is no longer shown.
    if (!pageReply.ok() || !tagsReply.ok()) {
        m_error = QStringLiteral("Failed to load supporters");
        m_loaded.clear();
        m_metadata.reset();
        m_model->reset({});
    } else {
        const PaginatedResponse<EnrichedSupporter> got = pageReply.value.value_or(PaginatedResponse<EnrichedSupporter>{});
        m_loaded = got.items;
        m_metadata = got.metadata;
        m_hasMore = got.pagination.hasNext;
        m_allTags = tagsReply.value.value_or(QStringList());
        applySearch();
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

// Scrolling can report the same end many times; these guards keep it to one further page at a time
// and none during a first-page load.
void MySupportersController::loadMore()
{
    if (m_loadingMore || !m_hasMore || m_loading) return;
    detach(runLoadMore(), QStringLiteral("my supporters more"));
}

void MySupportersController::scrolled(double distanceToEnd)
{
    if (distanceToEnd <= kLoadMoreDistance) loadMore();
}

QCoro::Task<void> MySupportersController::runLoadMore()
{
    // Takes the generation without raising it: a further page belongs to the current list, and a
    // load() started meanwhile makes it outdated.
    const quint64 mine = m_generation;
    const int next = m_page + 1;
    m_loadingMore = true;
    Q_EMIT changed();
    QPointer<MySupportersController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<PaginatedResponse<EnrichedSupporter>> reply =
        co_await repository.getSupporters(PaginationParams{next, kPageSize}, m_level, m_selectedTags);
    if (!self || mine != m_generation) co_return;
    m_loadingMore = false;
    // m_page moves on only after success, so a failed page is asked for again at the next scroll
    // and the rows already shown stay.
    if (reply.ok() && reply.value) {
        m_page = next;
        m_loaded << reply.value->items;
        m_hasMore = reply.value->pagination.hasNext;
        // The search text is read after the wait, so typing meanwhile is respected. If 3 of 20 new
        // rows match, m_loaded grows by 20 and the model by 3; the other 17 appear once the search
        // allows them.
        const QString query = m_search.toLower();
        QList<EnrichedSupporter> shown;
        for (const EnrichedSupporter& s : reply.value->items) {
            if (passesSearch(s, query)) shown << s;
        }
        m_model->append(shown);
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

// Numbers outside 0 to 2 mean all levels. Picking the level already set does not reload.
void MySupportersController::setLevel(int level)
{
    const std::optional<SupportLevel> picked = level < 0 || level > 2 ? std::nullopt : std::optional<SupportLevel>(SupportLevel(level));
    if (picked == m_level) return;
    m_level = picked;
    load();
}

void MySupportersController::toggleTag(const QString& tag)
{
    if (m_selectedTags.contains(tag)) m_selectedTags.removeAll(tag);
    else m_selectedTags << tag;
    load();
}

// The row counts within the searched rows, not m_loaded. The supporter is copied, so the open
// sheet keeps its data when a reload replaces the rows.
void MySupportersController::openSupporter(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    m_detail = m_model->rows().at(row);
    Q_EMIT detailChanged();
}

void MySupportersController::closeSupporter()
{
    if (!m_detail) return;
    m_detail.reset();
    Q_EMIT detailChanged();
}

QVariantMap MySupportersController::detail() const
{
    if (!m_detail) return {};
    const EnrichedSupporter& s = *m_detail;
    return {{"name", s.supporter.name},
            {"email", s.supporter.email},
            {"initial", initialOf(s.supporter.name)},
            {"levelLabel", supporter_wire::levelLabel(s.supportLevel)},
            {"levelTone", levelTone(s.supportLevel)},
            {"statusText", supporter_wire::statusWord(s.status)},
            {"statusTone", statusTone(s.status)},
            {"tags", s.tags},
            {"message", s.message.value_or(QString())},
            {"skills", s.skills.value_or(QStringList())},
            {"joined", QStringLiteral("Joined ") + joinedDate(s.createdAt)}};
}

// The C locale keeps the month names English whatever the system language, as in "Jan 5, 2024".
QString MySupportersController::joinedDate(const QDateTime& time)
{
    return QLocale::c().toString(time.date(), QStringLiteral("MMM d, yyyy"));
}

// Matching ignores case and outer spaces, but tags the supporter already has are left out by exact
// spelling. With "Events" and "Vegan events" known and "Events" already set, " eve " suggests just
// "Vegan events".
QStringList MySupportersController::suggestions(const QString& query) const
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty() || !m_detail) return {};
    QStringList out;
    for (const QString& tag : m_allTags) {
        if (tag.toLower().contains(q) && !m_detail->tags.contains(tag)) out << tag;
    }
    return out;
}

// True means the request was started, not that the tag was saved; a failure shows up later as a
// toast.
bool MySupportersController::addTag(const QString& text)
{
    if (text.trimmed().isEmpty() || !m_detail || !m_deps.mayEditTags) return false;
    detach(runTagChange(true, text.trimmed()), QStringLiteral("supporter add tag"));
    return true;
}

void MySupportersController::removeTag(const QString& tag)
{
    if (!m_detail || !m_deps.mayEditTags) return;
    detach(runTagChange(false, tag), QStringLiteral("supporter remove tag"));
}

// The tag is taken by value because the callers' strings may be gone when the coroutine resumes.
// m_detail must be set on entry; its id is read before the first wait, while the caller's check
// still holds.
QCoro::Task<void> MySupportersController::runTagChange(bool add, QString tag)
{
    QPointer<MySupportersController> self(this);
    QStringList ids;
    ids << m_detail->supporterId;
    QStringList tags;
    tags << tag;
    SupporterRepository& repository = m_deps.repository;
    ClientReply<bool> reply;
    if (add) reply = co_await repository.addTags(ids, tags);
    else reply = co_await repository.removeTags(ids, tags);
    if (!self) co_return;
    // A reply that arrived but says false counts as a failure too; it gets the toast but no log
    // line, as there is no transport error to report.
    if (!reply.ok() || !reply.value.value_or(false)) {
        // Said, not only logged: the sheet stays open with the tags as they were.
        if (!reply.ok())
            qCDebug(lcSupporters).noquote() << (add ? QStringLiteral("Failed to add tag: ") : QStringLiteral("Failed to remove tag: ")) + reply.error;
        m_deps.toasts.show(add ? QStringLiteral("I couldn't add that tag") : QStringLiteral("I couldn't remove that tag"), {}, ToastVariant::error);
        Q_EMIT settled();
        co_return;
    }
    // The sheet's copy still has the old tags, so it is closed and the list fetched again. On this
    // path settled() comes from that load.
    closeSupporter();
    load();
}
