// The office's people and dates at scale. The calendar: a month change over 5,000 events, a
// tenth of them yearly days, timed to the new month's markers and the selected day's list
// (median of 24 changes; target under 5 ms). The team page: 500 members loaded through the
// page's own paging from a loopback server, then the page shown; it prints the member cards
// made against those in view (target: fewer than twice as many made as shown).
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_office

#include "support/loopback_server.h"

#include "app/root_clock.h"
#include "features/office/team_page_controller.h"
#include "models/tracked_event.h"
#include "theme/ui/calendar_month_model.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "../bench_stats.h"
#include "../page_stage.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Runs two measurements in turn and prints one line for each. The calendar part builds its events
// through the JSON reader, hands them to the month model and times 24 steps forward, reading the
// markers of every row and the selected day's events at each step. The team part has a loopback
// server make each page on request, drives the controller's paging to the end, then creates the
// QML page over that controller and walks its item tree to count cards. A wait that times out
// while members load ends the program with code 1.
Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneOfficePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneWorkItemsPlugin)
// The task page places the composer's voice-note button; the composer is a feature over the chat.
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneComposerPlugin)

namespace {

constexpr int kCalendarEvents = 5000;
constexpr int kTeamMembers = 500;

// Time stands still at 18:00 on 4 March 2026, so figures that depend on today don't shift with the
// day of the run, and a wait returns at once.
class BenchOfficeClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 4), QTime(18, 0)); }

protected:
    QCoro::Task<void> wait(std::chrono::milliseconds, const QObject*) override { co_return; }
};

QList<TrackedEvent> benchCalendarEvents()
{
    static const char* const types[] = {"MEETING", "DEADLINE", "CONTENT_POST", "EVENT", "REMINDER", "TASK_DUE", "SOCIAL", "MILESTONE", "AUTOMATION"};
    QList<TrackedEvent> out;
    const QDate first(2024, 1, 1);
    for (int i = 0; i < kCalendarEvents; ++i) {
        const bool yearly = i % 10 == 0;
        // The modulo 28 keeps the day valid in February too. Event 20 is yearly and falls on 21
        // September 2010; event 11 is a plain one on 12 January 2024. Plain dates run from 1
        // January 2024 to 4 January 2027.
        const QDate day = yearly ? QDate(1990 + i % 30, 1 + i % 12, 1 + i % 28) : first.addDays(i % 1100);
        const Json e{{"id", benchNumbered("e", i)},
                     {"userId", "u"},
                     {"title", benchNumbered("Event ", i)},
                     {"date", QDateTime(day, QTime(8 + i % 10, 0)).toString(Qt::ISODate).toStdString()},
                     {"type", yearly ? (i % 20 == 0 ? "RELIGIOUS" : "PATRIOTIC") : types[i % 9]},
                     {"createdAt", "2024-01-01T00:00:00Z"},
                     {"updatedAt", "2024-01-01T00:00:00Z"}};
        out.append(TrackedEvent::fromJson(e));
    }
    return out;
}

QByteArray benchTeamPage(int page)
{
    static const char* const roles[] = {"ADMIN", "MEMBER", "MEMBER", "VIEWER"};
    Json items = Json::array();
    // Pages count from 1: page 1 holds members 0 to 19, page 25 members 480 to 499, and page 26
    // would come out empty.
    for (int i = (page - 1) * 20; i < page * 20 && i < kTeamMembers; ++i) {
        items.push_back({{"id", benchNumbered("tm-", i)},
                         {"userId", benchNumbered("user-", i)},
                         {"name", benchNumbered("Member ", i)},
                         {"email", benchNumbered("member", i) + "@example.org"},
                         {"role", roles[i % 4]},
                         {"status", "ACTIVE"},
                         {"isPrimary", i == 0},
                         {"createdAt", "2025-01-01T00:00:00Z"},
                         {"updatedAt", "2025-01-01T00:00:00Z"}});
    }
    // Exact only while the member count is a multiple of 20: 510 members would still give 25
    // pages, and the last ten would not be announced.
    const int pages = kTeamMembers / 20;
    return QByteArray::fromStdString(
        Json{{"status", "success"},
             {"data", {{"items", items}, {"pagination", {{"page", page}, {"limit", 20}, {"total", kTeamMembers}, {"totalPages", pages},
                                                         {"hasNext", page < pages}, {"hasPrevious", page > 1}}}}}}
            .dump());
}

// The condition is tested before the event loop turns, so one that already holds returns true
// without handling events. The time limit is checked between turns.
bool benchWaitUntil(const std::function<bool()>& done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    }
    return true;
}

// Recurses through the visual children, so cards nested at any depth are found. Hidden and
// off-screen cards count as made; the caller must start both counters at zero, as they are only
// added to.
void countCards(QQuickItem* item, const QRectF& view, int& made, int& shown)
{
    if (item->objectName().startsWith(QLatin1String("teamMember_"))) {
        ++made;
        const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Edges that merely touch don't intersect: a card 100 high at y -100 is out of view, one
        // at y -99 is in.
        if (item->isVisible() && at.intersects(view)) ++shown;
    }
    for (QQuickItem* child : item->childItems()) countCards(child, view, made, shown);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;

    // The calendar's month change.
    const BenchOfficeClock clock;
    CalendarMonthModel calendar(clock);
    QElapsedTimer load;
    load.start();
    const QList<TrackedEvent> events = benchCalendarEvents();
    calendar.setEventList(events);
    const double loadMs = double(load.nsecsElapsed()) / 1e6;
    std::vector<double> changes;
    int marked = 0;
    for (int run = 0; run < 24; ++run) {
        QElapsedTimer t;
        t.start();
        calendar.next();
        for (int row = 0; row < calendar.rowCount(); ++row)
            marked += !calendar.data(calendar.index(row), CalendarMonthModel::DotColorsRole).toList().isEmpty();
        const QList<TrackedEvent> day = CalendarUtils::getEventsForDate(calendar.selectedDate(), events);
        // The time is taken before the size check below, so that check is not part of the figure.
        changes.push_back(double(t.nsecsElapsed()) / 1e6);
        if (day.size() > kCalendarEvents) return 1;
    }
    std::printf("calendar: %d events, handed over and bucketed in %.2f ms; month change to markers and day list: median %.3f ms "
                "(target < 5 ms), %d marked days over 24 months\n",
                kCalendarEvents, loadMs, benchMedian(changes), marked);

    // The team page with 500 members.
    loopback::Server server;
    if (!server.listen()) return 1;
    server.setFallback([](const loopback::Request& r) {
        // A missing or unreadable page number turns into 0 in toInt, which max lifts to 1; page 0
        // would start at member -20.
        return loopback::Reply::json(200, benchTeamPage(std::max(1, r.queryValue(QStringLiteral("page")).toInt())));
    });
    BenchPageStage stage(dir.path(), server);
    auto team = std::make_unique<TeamPageController>(stage.root.http(), nullptr, nowOnRootClock(stage.root));
    if (!benchWaitUntil([&] { return team->view() == PageView::State::Ready; })) return 1;
    QElapsedTimer paging;
    // Page one is already in, so this clock covers the 24 later pages. Each must finish loading
    // before the next is asked for.
    paging.start();
    while (team->hasMore()) {
        team->loadMore();
        if (!benchWaitUntil([&] { return !team->loadingMore(); })) return 1;
    }
    const double pagingMs = double(paging.nsecsElapsed()) / 1e6;
    QQmlComponent component(&stage.engine, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Office/TeamPage.qml")));
    // Passing the controller at creation lets the page's first bindings find it already set.
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(team.get())}}));
    auto* page = qobject_cast<QQuickItem*>(made.get());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(stage.window.contentItem());
    page->setSize(stage.window.size());
    const int framesBefore = stage.frames;
    // Waits for three more frames, say from 4 to 7, so the cards are laid out before they are
    // counted. The result is not read: after 5 seconds the count goes ahead.
    benchWaitUntil([&] { return stage.frames > framesBefore + 2; }, 5000);
    int cards = 0;
    int inView = 0;
    countCards(page, QRectF(QPointF(0, 0), stage.window.size()), cards, inView);
    std::printf("team page: %d members loaded in %.1f ms; cards made %d, in view %d, ratio %.2f (target < 2)\n",
                team->totalCount(), pagingMs, cards, inView, inView > 0 ? double(cards) / inView : 0.0);
    // The page reads from the controller, so it is destroyed first; both go before the stage whose
    // engine and HTTP client they use.
    made.reset();
    team.reset();
    return 0;
}
