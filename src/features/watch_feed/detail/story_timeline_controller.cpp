#include "features/watch_feed/detail/story_timeline_controller.h"

#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"

namespace story_timeline_detail {

QString earlierItems(int n) { return QString::number(n) + QStringLiteral(" earlier ") + (n == 1 ? QStringLiteral("item") : QStringLiteral("items")); }

} // namespace story_timeline_detail

using namespace story_timeline_detail;

TimelineSortPreference TimelineSortPreference::of(PreferenceStore& store)
{
    TimelineSortPreference p;
    p.read = [&store] { return store.getBool(QString::fromLatin1(key)); };
    p.write = [&store](bool value) { store.setBool(QString::fromLatin1(key), value); };
    return p;
}

// ---- one row

DevelopmentRow::DevelopmentRow(StoryDevelopment development, bool newer, ContentService& content, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_development(std::move(development))
    , m_newer(newer)
    , m_content(content)
    , m_clock(clock)
{
}

QString DevelopmentRow::timeText() const
{
    if (!m_development.publishedAt) return QStringLiteral("Undated");
    return formatRelativeTime(m_development.publishedAt, m_clock.now());
}

QString DevelopmentRow::tooltip() const
{
    if (!m_development.publishedAt) return QStringLiteral("No publish date recorded");
    return m_development.publishedAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DevelopmentRow::bodyText() const
{
    switch (m_state) {
    case BodyState::Idle: return {};
    case BodyState::Loading: return QStringLiteral("Opening this one…");
    case BodyState::Failed: return QStringLiteral("I couldn't load this one right now.");
    case BodyState::Loaded: break;
    }
    for (const std::optional<QString>& text : {m_loaded->cardPersonalSummary(), m_loaded->cardBriefSummary(), std::optional<QString>(m_loaded->story)}) {
        if (text && !text->trimmed().isEmpty()) return *text;
    }
    return QStringLiteral("Nothing more was captured for this one.");
}

bool DevelopmentRow::bodyIsPlaceholder() const
{
    if (m_state != BodyState::Loaded) return false;
    return !m_loaded->cardPersonalSummary() && !m_loaded->cardBriefSummary() && m_loaded->story.trimmed().isEmpty();
}

QString DevelopmentRow::sourceName() const
{
    return m_state == BodyState::Loaded ? m_development.source.value_or(QString()) : QString();
}

void DevelopmentRow::setExpanded(bool expanded)
{
    if (!expanded || m_state == BodyState::Loaded || m_state == BodyState::Loading) return;
    detach(load(), QStringLiteral("timeline row"));
}

QCoro::Task<void> DevelopmentRow::load()
{
    m_state = BodyState::Loading;
    Q_EMIT changed();
    QPointer<DevelopmentRow> self(this);
    const ClientReply<SocialUpdate> reply = co_await m_content.fetchUpdateById(m_development.id);
    if (!self) co_return;
    if (reply.ok()) {
        m_loaded = *reply.value;
        m_state = BodyState::Loaded;
    } else {
        m_state = BodyState::Failed;
    }
    Q_EMIT changed();
}

// ---- the section

StoryTimelineController::StoryTimelineController(Viewed viewed, ContentService& content, const Clock& clock,
                                                 TimelineSortPreference preference, QObject* parent)
    : QObject(parent)
    , m_viewed(std::move(viewed))
    , m_content(content)
    , m_clock(clock)
    , m_preference(std::move(preference))
{
    makeRows();
}

const QList<StoryDevelopment>& StoryTimelineController::siblings() const
{
    static const QList<StoryDevelopment> none;
    if (!m_viewed.siblings.isEmpty()) return m_viewed.siblings;
    return m_fetched ? *m_fetched : none;
}

int StoryTimelineController::siblingCount() const { return !m_viewed.siblings.isEmpty() ? m_viewed.siblingCount : m_fetchedCount; }

void StoryTimelineController::makeRows()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const StoryDevelopment& d : siblings()) {
        const bool newer = d.publishedAt && m_viewed.publishedAt.isValid() && *d.publishedAt > m_viewed.publishedAt;
        m_rows.append(new DevelopmentRow(d, newer, m_content, m_clock, this));
    }
}

StoryTimelineController::TimelineState StoryTimelineController::state() const
{
    if (m_loading) return TimelineState::Skeleton;
    if (m_unavailable) return TimelineState::Unavailable;
    if (siblings().isEmpty()) return TimelineState::Nothing;
    return TimelineState::Card;
}

QString StoryTimelineController::countText() const { return earlierItems(siblingCount()) + QStringLiteral(" on this story"); }

QList<DevelopmentRow*> StoryTimelineController::ordered() const
{
    QList<DevelopmentRow*> list = m_rows;
    if (!m_newestFirst) std::reverse(list.begin(), list.end());
    return list;
}

QList<QObject*> StoryTimelineController::rows() const
{
    const QList<DevelopmentRow*> list = ordered();
    QList<QObject*> out;
    const qsizetype shown = m_showAll ? list.size() : std::min<qsizetype>(10, list.size());
    for (qsizetype i = 0; i < shown; ++i) out.append(list.at(i));
    return out;
}

QVariantList StoryTimelineController::rowObjects() const
{
    QVariantList out;
    for (QObject* row : rows()) out.append(QVariant::fromValue(row));
    return out;
}

bool StoryTimelineController::showAllOffered() const { return !m_showAll && m_rows.size() > 10; }

QString StoryTimelineController::showAllText() const { return QStringLiteral("Show all ") + QString::number(m_rows.size()); }

QString StoryTimelineController::notShownText() const
{
    const int rest = siblingCount() - static_cast<int>(siblings().size());
    return rest > 0 ? earlierItems(rest) + QStringLiteral(" not shown") : QString();
}

void StoryTimelineController::start()
{
    if (m_started) return;
    m_started = true;
    try {
        if (m_preference.read) {
            if (const std::optional<bool> stored = m_preference.read()) {
                m_newestFirst = *stored;
                Q_EMIT changed();
            }
        }
    } catch (...) {
        // An unreadable preference keeps newest first.
    }
    if (m_viewed.siblings.isEmpty() && m_viewed.developmentCount > 1) detach(fetchTimeline(), QStringLiteral("story timeline"));
}

void StoryTimelineController::setNewestFirst(bool newestFirst)
{
    if (newestFirst == m_newestFirst) return;
    m_newestFirst = newestFirst;
    Q_EMIT changed();
    try {
        if (m_preference.write) m_preference.write(newestFirst);
    } catch (...) {
        // The order shown stays; it is only not remembered.
    }
}

void StoryTimelineController::showAll()
{
    if (m_showAll) return;
    m_showAll = true;
    Q_EMIT changed();
}

QCoro::Task<void> StoryTimelineController::fetchTimeline()
{
    m_loading = true;
    m_unavailable = false;
    Q_EMIT changed();
    QPointer<StoryTimelineController> self(this);
    const ClientReply<SocialUpdate> reply = co_await m_content.fetchUpdateById(m_viewed.id);
    if (!self) co_return;
    m_fetched = reply.ok() ? reply.value->siblings : QList<StoryDevelopment>();
    m_fetchedCount = reply.ok() ? reply.value->siblingCount : 0;
    m_loading = false;
    m_unavailable = !reply.ok();
    makeRows();
    Q_EMIT changed();
}
