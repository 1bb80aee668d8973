/*
 * Loads the active events, marks them on a month calendar and lists the selected day's events as
 * cards. load() starts runLoad(), which fills m_events, hands them to the month model, puts the
 * selection back to today and refreshes the cards through showDay(). Picking a day takes only that
 * last step, on the events already held. m_generation lets only the newest load store its result.
 * The screen snapshot and the "Generate" actions read what the last finished load left behind.
 */
#include "features/office/calendar_page_controller.h"

#include "app/app_services.h"
#include "features/office/calendar_rules.h"
#include "routing/router.h"
#include "features/office/event_service.h"
#include "state/screen_context_mixins.h"
#include "theme/screen_environment.h"
#include "theme/ui/calendar_month_model.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcCalendarPage, "morvane.office.calendar")

QCoro::Task<void> openSpeechPage(QPointer<Router> router)
{
    // The router is held weakly and may be gone, in which case no page opens. The page's result is
    // awaited but not used.
    if (!router) co_return;
    co_await router->pushPageForResult(QStringLiteral("SpeechPage"));
}
} // namespace

QVariant CalendarDayEventsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size()) return {};
    const TrackedEvent& e = m_events.at(index.row());
    switch (role) {
    case IdRole: return e.id;
    case TitleRole: return e.title;
    case DescriptionRole: return e.description.value_or(QString());
    case TypeLabelRole: return event_type::label(e.type);
    case TypeColorRole: return EventTypeUtils::getCalendarIndicatorColor(e.type);
    case GradientFirstRole: return EventTypeUtils::getEventTypeGradient(e.type).value(0);
    case GradientSecondRole: return EventTypeUtils::getEventTypeGradient(e.type).value(1);
    case IconRole: return event_type::iconName(e.type);
    case TimeTextRole: return calendar_rules::timeText(e, m_now);
    default: return {};
    }
}

QHash<int, QByteArray> CalendarDayEventsModel::roleNames() const
{
    return {{IdRole, "eventId"},
            {TitleRole, "title"},
            {DescriptionRole, "description"},
            {TypeLabelRole, "typeLabel"},
            {TypeColorRole, "typeColor"},
            {GradientFirstRole, "gradientFirst"},
            {GradientSecondRole, "gradientSecond"},
            {IconRole, "iconName"},
            {TimeTextRole, "timeText"}};
}

void CalendarDayEventsModel::reset(QList<TrackedEvent> events, QDateTime now)
{
    beginResetModel();
    m_events = std::move(events);
    // Stored with the events inside the same reset, so a view never pairs new events with an old
    // time. The cards' time texts are all measured from this one moment and move on only with the
    // next reset.
    m_now = std::move(now);
    endResetModel();
}

// Without a fetch of its own the controller asks EventService through the services' HTTP client,
// held by reference like the clock, so the services must outlive it. The first load starts here,
// with no separate start call.
CalendarPageController::CalendarPageController(AppServices& services, Router* router, Fetch fetch, QObject* parent)
    : QObject(parent)
    , m_clock(services.clock())
    , m_router(router)
    , m_fetch(fetch ? std::move(fetch) : Fetch([&http = services.http()] { return EventService::getActiveEvents(http); }))
    , m_day(new CalendarDayEventsModel(this))
    , m_calendar(new CalendarMonthModel(m_clock, this))
    , m_selected(m_clock.now())
{
    m_snapshot = std::make_unique<ScreenContextRegistrar>(routedScreenEnvironment(services), [this] {
        return std::optional<ScreenSnapshot>(buildScreenSnapshot());
    });
    m_snapshot->start();
    load();
}

// The registrar's callback reads m_events, which is declared after m_snapshot and would therefore
// be destroyed before it. Resetting it here ends the registrar while everything the callback uses
// still exists.
CalendarPageController::~CalendarPageController() { m_snapshot.reset(); }

PageView::State CalendarPageController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    // A successful load with no events is also Ready; the empty text covers a day without cards.
    return PageView::State::Ready;
}

QString CalendarPageController::heading() const { return calendar_rules::heading(m_selected, m_clock.now()); }
QString CalendarPageController::emptyText() const { return calendar_rules::emptyText(m_selected, m_clock.now()); }

QVariantList CalendarPageController::generateActions() const
{
    QVariantList out;
    for (const calendar_rules::GenerateAction& a : calendar_rules::generateActions())
        out << QVariantMap{{QStringLiteral("name"), a.name}, {QStringLiteral("label"), a.label}};
    return out;
}

void CalendarPageController::load() { detach(runLoad(), QStringLiteral("[CalendarPage] load")); }

QCoro::Task<void> CalendarPageController::runLoad()
{
    // If "Retry" starts load 2 while load 1 is still waiting, load 1 later finds m_generation at 2
    // and returns without touching the state, whichever reply arrives first.
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    qCDebug(lcCalendarPage).noquote() << QStringLiteral("\U0001F4C5 [CalendarPage] Loading events...");
    const QPointer<CalendarPageController> self(this);
    // Copied into the coroutine so that the function and its captures last through the wait, even
    // if the controller is destroyed meanwhile.
    const Fetch fetch = m_fetch;
    std::optional<QList<TrackedEvent>> events;
    QString failure;
    try {
        events = co_await fetch();
        // No value means the fetch failed, while an empty list is a successful load of no events.
        if (!events) failure = QStringLiteral("the event service could not fetch them");
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    if (!events) {
        qCWarning(lcCalendarPage).noquote() << QStringLiteral("\u274C [CalendarPage] Error loading events: ") + failure;
        m_error = QStringLiteral("Failed to load events");
        // Events from an earlier load are dropped, so neither the calendar nor the snapshot goes
        // on showing them beside the error.
        m_events.clear();
    } else {
        m_events = *events;
        qCDebug(lcCalendarPage).noquote() << QStringLiteral("\U0001F4C5 [CalendarPage] Loaded %1 events").arg(m_events.size());
    }
    // Done after a failure as well, when the empty list clears the markers.
    m_calendar->setEventList(m_events);
    // A load starts the section again at today.
    m_selected = m_clock.now();
    // Needs m_events and m_selected already in place, since it filters the one by the other. A
    // load that was overtaken never gets here, so it does not send settled either.
    showDay();
    Q_EMIT changed();
    Q_EMIT settled();
}

void CalendarPageController::showDay()
{
    const QList<TrackedEvent> day = CalendarUtils::getEventsForDate(m_selected, m_events);
    qCDebug(lcCalendarPage).noquote() << QStringLiteral("\U0001F5D3\uFE0F [OfficeCalendar] Getting events for date: ")
            + m_selected.date().toString(Qt::ISODate) + QStringLiteral(" from %1 total events").arg(m_events.size());
    qCDebug(lcCalendarPage).noquote() << QStringLiteral("\U0001F5D3\uFE0F [OfficeCalendar] Found %1 events for selected date").arg(day.size());
    m_day->reset(day, m_clock.now());
    Q_EMIT dayChanged();
}

void CalendarPageController::selectDay(const QDateTime& day)
{
    // An invalid date leaves the selected day and its cards as they were.
    if (!day.isValid()) return;
    // Nothing is fetched for a new day. A day picked while a load is running is replaced by today
    // when that load finishes.
    m_selected = day;
    showDay();
}

void CalendarPageController::monthShown(const QDateTime&) {}

void CalendarPageController::generate(int row, const QString& actionLabel)
{
    // The row comes from the view and the cards may have been reset since, so it is checked
    // against the current ones.
    if (row < 0 || row >= m_day->events().size()) return;
    const QString request = calendar_rules::composedRequest(actionLabel, m_day->events().at(row));
    qCDebug(lcCalendarPage).noquote() << QStringLiteral("[CalendarPage] %1 request composed (%2 characters); the speech page opens without it")
                                             .arg(actionLabel)
                                             .arg(request.size());
    detach(openSpeechPage(m_router), QStringLiteral("[CalendarPage] speech page"));
}

// Covers all the loaded events, not just the selected day's; the list is empty during the first
// load and after a failed one.
ScreenSnapshot CalendarPageController::buildScreenSnapshot() const { return calendar_rules::snapshot(m_events, m_clock.now()); }
