/*
 * Turns three menu choices and the scope's subject into review queries, and the replies into list
 * rows with a parallel snapshot list. Filter changes, reloads and subject changes end in
 * loadFirst, which raises m_generation, empties both lists and awaits the service. Scrolling near
 * the end leads to loadMore, which keeps the generation and appends. After its await, each
 * compares the generation it noted with the current one and drops the reply if they differ. Rows
 * and snapshot are filled from the same reply, so they hold the same reviews in the same order.
 */
#include "features/watch_feed/reviews/reviews_page_controller.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"
#include "utils/path_segment.h"
#include "view_models/scope_context_view_model.h"

#include <QRegularExpression>

namespace reviews_page_detail {

struct NamedState {
    const char* key;
    const char* name;
};
// The position here is the menu value: stateItems numbers the entries in this order and
// chooseState indexes back into it, so index 1 selects "replied". The initial m_state must be one
// of these keys for the menu to show a selection.
const NamedState kStates[] = {{"drafted", "Drafted"}, {"replied", "Replied"}, {"new", "New"}, {"all", "All"}};

QVariantMap menuItem(int value, const QString& label, bool selected, const QString& svgIcon = {}, const QString& icon = {})
{
    QVariantMap item{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("selected"), selected},
                     {QStringLiteral("enabled"), true}};
    if (!svgIcon.isEmpty()) item.insert(QStringLiteral("svgIcon"), svgIcon);
    if (!icon.isEmpty()) item.insert(QStringLiteral("icon"), icon);
    return item;
}

} // namespace reviews_page_detail

using namespace reviews_page_detail;

// ---- rows

int ReviewRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ReviewRowsModel::data(const QModelIndex& index, int role) const
{
    // row() gives null outside the list, so an invalid index, whose row is -1, yields an empty
    // QVariant.
    const ReviewRow* r = row(index.row());
    if (!r) return {};
    switch (role) {
    case ReviewIdRole: return r->review.reviewId;
    case StarTextRole: return r->starText;
    case StarToneRole: return r->starTone;
    case TitleRole: return r->title;
    case ExcerptRole: return r->excerpt;
    case BylineRole: return r->byline;
    case LogoRole: return r->logo;
    case StatusRole: return r->statusChip;
    case StatusToneRole: return r->statusTone;
    default: return {};
    }
}

QHash<int, QByteArray> ReviewRowsModel::roleNames() const
{
    // QML delegates bind to these names, so a role handled in data() needs its entry here too.
    return {{ReviewIdRole, "reviewId"}, {StarTextRole, "starText"}, {StarToneRole, "starTone"},  {TitleRole, "title"},
            {ExcerptRole, "excerpt"},   {BylineRole, "byline"},     {LogoRole, "logo"},          {StatusRole, "statusChip"},
            {StatusToneRole, "statusTone"}};
}

QList<Review> ReviewRowsModel::reviews() const
{
    QList<Review> out;
    for (const ReviewRow& r : m_rows) out.append(r.review);
    return out;
}

void ReviewRowsModel::clear()
{
    // An empty model would announce the range 0 to -1, which beginRemoveRows does not accept.
    if (m_rows.isEmpty()) return;
    beginRemoveRows({}, 0, count() - 1);
    m_rows.clear();
    endRemoveRows();
}

void ReviewRowsModel::append(const QList<ReviewRow>& rows)
{
    if (rows.isEmpty()) return;
    // The last index is inclusive and is worked out before the rows go in: 20 rows plus 10 new
    // ones announce 20 to 29.
    beginInsertRows({}, count(), count() + static_cast<int>(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

// ---- the page

ReviewsPageController::ReviewsPageController(ReviewsService& reviews, const Clock& clock, QPointer<ScopeContextViewModel> scope, Push push,
                                             QPointer<ActiveScreenContext> context, std::shared_ptr<FrameScheduler> frames, QObject* parent)
    : QObject(parent)
    , m_reviews(reviews)
    , m_clock(clock)
    , m_scope(std::move(scope))
    , m_push(std::move(push))
{
    ContextualListView<Review>::Options options;
    options.config = {QStringLiteral("reviews.list"), QStringLiteral("reviews.list"), QStringLiteral("Reviews"), QStringLiteral("reviews"),
                      QStringLiteral("No reviews to show.")};
    options.itemToJson = &ReviewsPageController::snapshotItem;
    options.summaryBuilder = [](const QList<Review>& items) -> std::optional<QString> { return snapshotSummary(items); };
    m_snapshot = std::make_unique<ContextualListView<Review>>(std::move(options), std::move(context), std::move(frames));
    // Without a scope there is nothing to follow, and scopeSubject then answers with an empty
    // string. Signals that come before start() are ignored by followScope.
    if (m_scope) connect(m_scope.data(), &ScopeContextViewModel::changed, this, &ReviewsPageController::followScope);
}

ReviewsPageController::~ReviewsPageController() = default;

ReviewRow ReviewsPageController::rowOf(const Review& review, const QDateTime& now)
{
    ReviewRow row;
    row.review = review;
    // Only the text uses the clamped value: a rating of 7 reads as five stars, and -1 as a dash.
    const int stars = std::clamp(review.rating, 0, 5);
    row.starText = stars == 0 ? QStringLiteral("—") : QString::number(stars) + QChar(0x2605);
    // The tone goes by the raw rating: 1 and 2 are critical, 4 and up success, and 3, 0 or a
    // negative number neutral.
    row.starTone = int(review.rating == 1 || review.rating == 2 ? Tone::Critical : review.rating >= 4 ? Tone::Success : Tone::Neutral);
    const ReviewProvider* provider = ReviewProvider::byKey(review.provider);
    // The first non-blank source wins: the review's own title, then the subject's name, then the
    // provider's list name, then a fixed word. A row therefore has a heading even for an unknown
    // provider key.
    if (review.title && !review.title->trimmed().isEmpty()) row.title = review.title->trimmed();
    else if (!review.subjectName.trimmed().isEmpty()) row.title = review.subjectName.trimmed();
    else if (provider) row.title = provider->listName;
    else row.title = QStringLiteral("Review");
    // Static, so the pattern is built once and not for every row. Runs of spaces, tabs and line
    // breaks become one space, which keeps the excerpt on one line.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString excerpt = QString(review.body).replace(spaces, QStringLiteral(" ")).trimmed();
    // The limit counts UTF-16 units before the ellipsis. If the 80th is a space, it is chopped and
    // the result is 79 units plus the ellipsis, so no gap shows before it.
    if (excerpt.size() > 80) {
        excerpt = excerpt.left(80);
        while (!excerpt.isEmpty() && excerpt.back().isSpace()) excerpt.chop(1);
        excerpt += QStringLiteral("…");
    }
    row.excerpt = excerpt;
    // The vendor's update time is preferred, and the creation time stands in when there is none.
    const QString when = formatRelativeTime(review.vendorUpdatedAt ? review.vendorUpdatedAt : review.vendorCreatedAt, now);
    const QString author = review.authorName.value_or(QString()).trimmed();
    // A missing or blank author leaves the time alone, without a leading separator.
    row.byline = author.isEmpty() ? when : author + QStringLiteral(" · ") + when;
    row.logo = review.provider == u"google_business_profile" ? QStringLiteral("assets/icons/google.svg") : QString();
    if (review.draft) {
        row.statusChip = QStringLiteral("Reply drafted");
        row.statusTone = int(Tone::Info);
    } else if (review.hasVendorResponse()) {
        row.statusChip = QStringLiteral("Replied");
        row.statusTone = int(Tone::Success);
    }
    return row;
}

Json ReviewsPageController::snapshotItem(const Review& review)
{
    Json item = Json::object();
    item["id"] = json::toStd(review.reviewId);
    item["provider"] = json::toStd(review.provider);
    item["rating"] = review.rating;
    // The trimmed copy only decides whether the title is blank; the text itself goes out as
    // written. Optional fields that are absent get no key at all.
    if (review.title && !review.title->trimmed().isEmpty()) item["title"] = json::toStd(*review.title);
    if (review.authorName) item["author"] = json::toStd(*review.authorName);
    if (!review.subjectName.isEmpty()) item["subject"] = json::toStd(review.subjectName);
    item["state"] = review.hasVendorResponse() ? "replied" : !review.draft ? "new" : "drafted";
    return item;
}

QString ReviewsPageController::snapshotSummary(const QList<Review>& reviews)
{
    int drafted = 0;
    int replied = 0;
    // Each review counts at most once, with a response taking precedence over a draft. Five
    // reviews, one with only a draft and two with responses, give "5 reviews · 1 drafted, 2
    // replied".
    for (const Review& r : reviews) {
        if (r.hasVendorResponse()) ++replied;
        else if (r.draft) ++drafted;
    }
    QString summary = QString::number(reviews.size()) + QStringLiteral(" reviews");
    QStringList parts;
    if (drafted > 0) parts << QString::number(drafted) + QStringLiteral(" drafted");
    if (replied > 0) parts << QString::number(replied) + QStringLiteral(" replied");
    if (!parts.isEmpty()) summary += QStringLiteral(" · ") + parts.join(QStringLiteral(", "));
    return summary;
}

PageView::State ReviewsPageController::view() const
{
    // Loading is checked first because loadFirst has already emptied the rows, which would
    // otherwise read as Empty. m_loading is true from construction, so the page shows Loading
    // before start() as well. Fetching a further page leaves the view Ready.
    if (m_loading) return PageView::State::Loading;
    return m_rows.count() > 0 ? PageView::State::Ready : PageView::State::Empty;
}

QString ReviewsPageController::stateLabel() const
{
    for (const NamedState& s : kStates) {
        if (m_state == QLatin1String(s.key)) return QString::fromLatin1(s.name);
    }
    return QStringLiteral("Drafted");
}

QString ReviewsPageController::providerLabel() const
{
    if (!m_provider) return QStringLiteral("All providers");
    const ReviewProvider* p = ReviewProvider::byKey(*m_provider);
    // A key that byKey does not know is shown as it stands.
    return p ? p->listName : *m_provider;
}

QString ReviewsPageController::ratingLabel() const
{
    return m_rating ? QString::number(*m_rating) + QStringLiteral("-star") : QStringLiteral("Any rating");
}

QVariantList ReviewsPageController::stateItems() const
{
    QVariantList out;
    int i = 0;
    for (const NamedState& s : kStates) {
        out << menuItem(i++, QString::fromLatin1(s.name), m_state == QLatin1String(s.key));
    }
    return out;
}

QVariantList ReviewsPageController::providerItems() const
{
    // Value 0 stands for no filter, so the provider at position n of all() gets n + 1.
    // chooseProvider subtracts that one again, and both rely on all() keeping its order.
    QVariantList out{menuItem(0, QStringLiteral("All providers"), !m_provider)};
    int i = 1;
    for (const ReviewProvider& p : ReviewProvider::all()) {
        // Exactly one of the two icon arguments is filled: the logo as a qrc path, or the star
        // when there is no logo.
        out << menuItem(i++, p.listName, m_provider == p.wireKey, p.logo.isEmpty() ? QString() : QStringLiteral("qrc:/") + p.logo,
                        p.logo.isEmpty() ? QStringLiteral("star") : QString());
    }
    return out;
}

QVariantList ReviewsPageController::ratingItems() const
{
    QVariantList out{menuItem(0, QStringLiteral("Any rating"), !m_rating)};
    // Five stars get value 1 and one star gets value 5. The same formula, 6 minus the value, turns
    // the choice back in chooseRating.
    for (int stars = 5; stars >= 1; --stars) out << menuItem(6 - stars, QString::number(stars) + QStringLiteral("-star"), m_rating == stars);
    return out;
}

QString ReviewsPageController::emptyTitle() const
{
    if (m_state == u"drafted") return QStringLiteral("No drafts waiting on you");
    if (m_state == u"replied") return QStringLiteral("No replies sent yet");
    if (m_state == u"new") return QStringLiteral("No new reviews");
    return QStringLiteral("No reviews this week");
}

QString ReviewsPageController::emptyMessage() const
{
    if (m_state == u"drafted") return QStringLiteral("I'll line one up here the moment a review needs your sign-off.");
    if (m_state == u"replied") return QStringLiteral("Once you approve a reply, it shows up here.");
    if (m_state == u"new") return QStringLiteral("Quiet on the review front — I'll surface the next one as soon as it lands.");
    return {};
}

QString ReviewsPageController::scopeSubject() const { return m_scope ? m_scope->currentSubjectId().value_or(QString()) : QString(); }

void ReviewsPageController::start()
{
    if (m_started) return;
    m_started = true;
    m_snapshot->start();
    // The subject has to be read before loadFirst, which copies m_subjectId into its query before
    // it first suspends.
    m_subjectId = scopeSubject();
    detach(loadFirst(), QStringLiteral("reviews first page"));
}

void ReviewsPageController::reload()
{
    // m_loading alone would also turn away a reload before start(), as it begins as true. With
    // m_started, only a first page already on its way blocks the call; a further page in flight
    // does not, and its reply is then dropped.
    if (m_loading && m_started) return;
    detach(loadFirst(), QStringLiteral("reviews reload"));
}

void ReviewsPageController::followScope()
{
    // A change while a first page loads is taken up as soon as that page has landed.
    if (!m_started || m_loading) return;
    const QString subject = scopeSubject();
    // A scope signal that leaves the subject as it was keeps the loaded pages and the cursor.
    if (subject == m_subjectId) return;
    m_subjectId = subject;
    detach(loadFirst(), QStringLiteral("reviews scope"));
}

void ReviewsPageController::chooseState(int index)
{
    if (index < 0 || index >= int(std::size(kStates))) return;
    const QString key = QString::fromLatin1(kStates[index].key);
    // Choosing the current state again changes nothing. A different one may be chosen while a page
    // loads, since the generation check discards the older reply.
    if (key == m_state) return;
    m_state = key;
    detach(loadFirst(), QStringLiteral("reviews state"));
}

void ReviewsPageController::chooseProvider(int index)
{
    // The size itself is a valid index because of the extra first entry: with three providers, 0
    // to 3 are accepted and 3 means all().at(2).
    if (index < 0 || index > ReviewProvider::all().size()) return;
    const std::optional<QString> provider = index == 0 ? std::nullopt : std::optional<QString>(ReviewProvider::all().at(index - 1).wireKey);
    if (provider == m_provider) return;
    m_provider = provider;
    detach(loadFirst(), QStringLiteral("reviews provider"));
}

void ReviewsPageController::chooseRating(int index)
{
    if (index < 0 || index > 5) return;
    const std::optional<int> rating = index == 0 ? std::nullopt : std::optional<int>(6 - index);
    if (rating == m_rating) return;
    m_rating = rating;
    detach(loadFirst(), QStringLiteral("reviews rating"));
}

void ReviewsPageController::onScroll(double offset, double maxExtent)
{
    // The next page is asked for once less than 200 remains: with an extent of 1000, offset 801
    // triggers it and 800 does not. The two flags keep repeated scroll events from asking twice
    // for the same cursor.
    if (maxExtent - offset >= 200 || m_loading || m_loadingMore || !m_cursor) return;
    detach(loadMore(), QStringLiteral("reviews next page"));
}

void ReviewsPageController::openRow(int row)
{
    const ReviewRow* r = m_rows.row(row);
    // An empty std::function would throw when called, so a page without a push ignores the tap.
    if (!r || !m_push) return;
    m_push(QStringLiteral("/reviews/") + pathSegment(r->review.provider) + QLatin1Char('/') + pathSegment(r->review.reviewId));
}

QCoro::Task<void> ReviewsPageController::loadFirst()
{
    // Two quick choices may take generations 4 and 5; when the reply for 4 arrives, m_generation
    // is 5 and the reply is dropped, whichever comes first.
    const quint64 generation = ++m_generation;
    m_loading = true;
    // A loadMore that is overtaken returns at its generation check without clearing this flag, so
    // it is cleared here. Left set, it would block onScroll for the new list.
    m_loadingMore = false;
    m_rows.clear();
    m_cursor.reset();
    m_snapshot->setItems({});
    Q_EMIT changed();
    ReviewsService::ListQuery query{m_state, m_provider, m_rating, m_subjectId, std::nullopt};
    // The controller may be destroyed during the await. The pointer is tested before m_generation,
    // which is itself a member and could not be read then.
    QPointer<ReviewsPageController> self(this);
    const ClientReply<ReviewPage> reply = co_await m_reviews.listReviews(query);
    // The page went, or a newer filter or subject asked since: this reply is not what is shown.
    if (!self || generation != m_generation) co_return;
    const QDateTime now = m_clock.now();
    QList<ReviewRow> rows;
    if (reply.ok()) {
        for (const Review& r : reply.value->items) rows << rowOf(r, now);
        m_cursor = reply.value->nextCursor;
    }
    // A failed reply arrives here with no rows and no cursor, so the list stays empty and
    // scrolling asks for nothing.
    m_rows.append(rows);
    m_snapshot->setItems(m_rows.reviews());
    m_loading = false;
    Q_EMIT changed();
    // Picks up a subject change that followScope passed over during the load. It must come after
    // m_loading is cleared, or it would return at once.
    followScope();
}

QCoro::Task<void> ReviewsPageController::loadMore()
{
    if (!m_cursor) co_return;
    // Noted but not raised: this page belongs to the current first page, and any loadFirst that
    // starts meanwhile makes it stale.
    const quint64 generation = m_generation;
    m_loadingMore = true;
    Q_EMIT changed();
    ReviewsService::ListQuery query{m_state, m_provider, m_rating, m_subjectId, m_cursor};
    QPointer<ReviewsPageController> self(this);
    const ClientReply<ReviewPage> reply = co_await m_reviews.listReviews(query);
    if (!self || generation != m_generation) co_return;
    // The used cursor goes before the reply is looked at. After a failure none is left, so
    // onScroll asks for no more until loadFirst brings a new one.
    m_cursor.reset();
    if (reply.ok()) {
        const QDateTime now = m_clock.now();
        QList<ReviewRow> rows;
        for (const Review& r : reply.value->items) rows << rowOf(r, now);
        m_rows.append(rows);
        // Only the new items are added, in step with the rows appended just above.
        m_snapshot->appendItems(reply.value->items);
        m_cursor = reply.value->nextCursor;
    }
    m_loadingMore = false;
    Q_EMIT changed();
}
