/*
 * Turns the dashboard's cards into the maps and lists the briefing view draws. Cards come in
 * through a source model or setCards, and each arrival ends in rebuild, which lays them out,
 * compares the result with what is published and stops when nothing differs. The first build that
 * has rail rows asks the view for its room and fixes the head size; cutRails then fills the heads,
 * and publishTails adds the remaining rows and the goals once m_allRows is set. Clicks are
 * resolved against m_layout, whose entries index into m_cards, so the two must be replaced
 * together, as setCards does.
 */
#include "features/home/briefing/dashboard_briefing_model.h"

#include "features/home/briefing/briefing_rules.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/path_segment.h"
#include "services/reports_service.h"
#include "app/app_services.h"
#include "features/home/tiles/rich_tile_model.h"
#include "widgets/shell/shell_nav_rules.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// A closed rail row's height (BriefingRailRow) and the gap between rows.
constexpr double kRailRowHeight = 48;
// Height and gap must match what the view draws: rowsHeight reserves the place of rows still to
// come from them, so a mismatch makes the rails jump when the tail arrives.
constexpr double kRailRowGap = 6;
// A goal row's height (BriefingGoalRow) and the gap between goal rows.
constexpr double kGoalRowHeight = 46;
constexpr double kGoalRowGap = 6;

// Gaps lie only between rows: three rail rows take 3 * 48 + 2 * 6 = 156. A count of zero or less
// gives 0 rather than a negative height.
double stackHeight(int rows, double height, double gap) { return rows > 0 ? rows * height + (rows - 1) * gap : 0; }

// The height of the tallest screen or window (a window may be made taller than its screen);
// 0 when none is known.
double tallestScreen()
{
    double tallest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) tallest = std::max<double>(tallest, screen->geometry().height());
    for (const QWindow* window : QGuiApplication::topLevelWindows()) tallest = std::max<double>(tallest, window->height());
    return tallest;
}

// A non-empty icon asset wins, then the code point in card.icon, then the target glyph, so a row
// is never left without a glyph lookup.
QString glyphOf(const HomeWidget& card)
{
    if (card.iconAsset && !card.iconAsset->isEmpty()) return ShellNav::glyphFor(*card.iconAsset);
    if (card.icon) return QString::fromUcs4(&card.icon, 1);
    return ShellNav::glyphFor(QStringLiteral("target"));
}

} // namespace

// The row count taken from the screen is an estimate; rebuild replaces it when it cuts the head.
DashboardBriefingModel::DashboardBriefingModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_firstRows(rowsToFill(tallestScreen()))
{
}

double DashboardBriefingModel::rowsHeight(int rows) { return stackHeight(rows, kRailRowHeight, kRailRowGap); }

double DashboardBriefingModel::goalsHeight(int rows) { return stackHeight(rows, kGoalRowHeight, kGoalRowGap); }

// While roomWanted is being answered the head is not cut yet, so the room is only stored for
// rebuild to read. After the cut the head cannot grow; a room that needs more rows releases the
// whole tail instead. With 21 first rows, a room of 1200 needs 23 + 1 = 24 and publishes
// everything, while 1000 needs 19 + 1 = 20 and changes nothing.
void DashboardBriefingModel::setRoom(double room)
{
    m_room = room;
    if (!m_headCut || m_allRows || room <= 0 || rowsToFill(room) <= m_firstRows) return;
    m_allRows = true;
    publishTails();
}

// A partly visible row counts as a whole one, and one more is added: 1080 / 54 = 20, so 21 rows.
int DashboardBriefingModel::rowsToFill(double height)
{
    constexpr double kRowPitch = kRailRowHeight + kRailRowGap;
    // A screen we cannot measure gets a full HD one's rows.
    const double fill = height > 0 ? height : 1080;
    return int(std::ceil(fill / kRowPitch)) + 1;
}

DashboardBriefingModel::~DashboardBriefingModel() = default;

void DashboardBriefingModel::setSource(QAbstractItemModel* source)
{
    if (source == m_source) return;
    for (const QMetaObject::Connection& c : m_sourceConnections) disconnect(c);
    m_sourceConnections.clear();
    m_source = source;
    if (source) {
        // A new list arrives as many row signals: the briefing is rebuilt once after them.
        const auto reread = [this] {
            // The flag folds a burst of signals into one queued read. The queued call has this
            // object as its context, so Qt drops it if the model is destroyed first.
            if (m_readPending) return;
            m_readPending = true;
            QMetaObject::invokeMethod(this, [this] { readSource(); }, Qt::QueuedConnection);
        };
        // A reset is a whole list in one signal: read at once, so that the frame that shows
        // the source's first list shows the briefing made from it.
        m_sourceConnections << connect(source, &QAbstractItemModel::modelReset, this, &DashboardBriefingModel::readSource)
                            << connect(source, &QAbstractItemModel::rowsInserted, this, reread)
                            << connect(source, &QAbstractItemModel::rowsRemoved, this, reread)
                            << connect(source, &QAbstractItemModel::rowsMoved, this, reread)
                            << connect(source, &QAbstractItemModel::dataChanged, this, reread);
    }
    Q_EMIT sourceChanged();
    readSource();
}

void DashboardBriefingModel::readSource()
{
    // Cleared before the rows are read, so that a later change can queue another read. After a
    // reset an earlier queued read may still run; it simply reads the list again.
    m_readPending = false;
    QList<HomeWidget> cards;
    if (m_source) {
        // The role is found by name. A source without it gives -1, the loop reads nothing and the
        // briefing becomes empty, just as it does without a source.
        const int role = m_source->roleNames().key(QByteArrayLiteral("homeWidget"), -1);
        const int rows = m_source->rowCount();
        cards.reserve(rows);
        for (int row = 0; row < rows && role >= 0; ++row) {
            const QVariant value = m_source->data(m_source->index(row, 0), role);
            if (value.canConvert<HomeWidget>()) cards << value.value<HomeWidget>();
        }
    }
    setCards(std::move(cards));
}

void DashboardBriefingModel::setCards(QList<HomeWidget> cards)
{
    m_cards = std::move(cards);
    rebuild();
}

QDateTime DashboardBriefingModel::now() const { return m_services.clock().now(); }

// Returns the row kept from the last build when everything it draws is unchanged, else makes a new
// one. Either way the row is entered in m_nextKeptRows, so cards that left drop out when rebuild
// swaps the two tables.
QVariant DashboardBriefingModel::railRow(const briefing::RailEntry& entry)
{
    const HomeWidget& card = m_cards.at(entry.card);
    const QColor color = briefing::colorForModule(entry.moduleId, m_layout.moduleSlots);
    const QString glyph = glyphOf(card);
    const auto sameRow = [&](const KeptRow& kept) {
        // The card index is left out of the comparison on purpose: a card may move in the list
        // while its row reads the same. The kept entry's index can therefore be out of date, so
        // take indexes from m_layout, never from a kept row.
        const briefing::RailEntry& was = kept.entry;
        return was.moduleId == entry.moduleId && was.count == entry.count && was.rowLabel == entry.rowLabel
               && was.detail == entry.detail && was.isHero == entry.isHero && kept.color == color && kept.glyph == glyph;
    };
    if (const auto kept = m_keptRows.constFind(entry.cardId); kept != m_keptRows.constEnd() && sameRow(*kept)) {
        m_nextKeptRows.insert(entry.cardId, *kept);
        return kept->row;
    }
    const QVariant row = QVariantMap{{QStringLiteral("cardId"), entry.cardId},
                                     {QStringLiteral("count"), entry.count},
                                     {QStringLiteral("label"), entry.rowLabel},
                                     {QStringLiteral("detail"), entry.detail.value_or(QString())},
                                     {QStringLiteral("isHero"), entry.isHero},
                                     {QStringLiteral("color"), color},
                                     {QStringLiteral("darkTextColor"), briefing::moduleTextColorDark(color)},
                                     {QStringLiteral("glyph"), glyph}};
    m_nextKeptRows.insert(entry.cardId, KeptRow{entry, color, glyph, row});
    return row;
}

void DashboardBriefingModel::rebuild()
{
    // The layout is replaced even if the comparison below ends the build early. Routes are not
    // part of the published maps, so a changed route raises no signal, yet the next click uses it.
    m_layout = briefing::layOut(m_cards, now());

    QVariantMap hero{{QStringLiteral("shown"), m_layout.hero.has_value()}};
    if (const auto& h = m_layout.hero) {
        QVariantList actions;
        // The position in this list is the index the view hands to openHeroAction. The first
        // action is the primary one.
        for (int i = 0; i < h->actions.size(); ++i)
            actions << QVariantMap{{QStringLiteral("label"), h->actions.at(i).actionLabel}, {QStringLiteral("primary"), i == 0}};
        hero.insert(QStringLiteral("cardId"), m_cards.at(h->card).id);
        hero.insert(QStringLiteral("title"), h->title);
        hero.insert(QStringLiteral("bullets"), h->bullets);
        hero.insert(QStringLiteral("nextLine"), h->nextLine.value_or(QString()));
        hero.insert(QStringLiteral("accent"), h->accent);
        hero.insert(QStringLiteral("actions"), actions);
    }
    m_nextKeptRows.clear();
    QVariantList needsYou;
    for (const briefing::RailEntry& entry : m_layout.needsYou) needsYou << railRow(entry);
    QVariantList watching;
    for (const briefing::RailEntry& entry : m_layout.watching) watching << railRow(entry);
    m_keptRows.swap(m_nextKeptRows);
    QVariantList goals;
    for (const briefing::GoalRow& row : m_layout.goals)
        goals << QVariantMap{{QStringLiteral("title"), row.title},
                             {QStringLiteral("statusLabel"), row.statusLabel},
                             {QStringLiteral("tertiary"), !row.statusColor.has_value()},
                             {QStringLiteral("statusColor"), row.statusColor.value_or(QColor())},
                             {QStringLiteral("horizon"), row.horizon.value_or(QString())}};

    // The view's repeaters redraw only what changed: an update of another card that leaves the
    // briefing as it was rebuilds nothing.
    if (hero == m_hero && needsYou == m_needsYou && watching == m_watching && goals == m_goals) return;
    m_hero = std::move(hero);
    m_needsYou = std::move(needsYou);
    m_watching = std::move(watching);
    m_goals = std::move(goals);
    Q_EMIT heroChanged();
    if (!m_headCut && !(m_needsYou.isEmpty() && m_watching.isEmpty())) {
        // The view lays the hero out with its new content and answers with the room under it.
        m_room = -1;
        // The answer has to arrive while this signal is being sent, because m_room is read on the
        // next line. The reset to -1 above keeps an older answer from being taken for it.
        Q_EMIT roomWanted();
        m_firstRows = rowsToFill(m_room > 0 ? m_room : tallestScreen());
        m_headCut = true;
    }
    // The rows past the first frame's come right after the first frame that shows rows (without
    // a frame scheduler, at once); from then on every row is made with its list.
    if (!m_allRows && !m_allRowsDue && !(m_needsYou.isEmpty() && m_watching.isEmpty())) {
        const std::shared_ptr<FrameScheduler> frames = m_services.frames();
        if (frames) {
            // Marks the callback as ordered, so further builds before that frame do not add a
            // second one.
            m_allRowsDue = true;
            // The callback may run after the model is gone, hence the guarded pointer instead of
            // this.
            const QPointer<DashboardBriefingModel> self(this);
            frames->addPostFrameCallback([self] {
                if (!self) return;
                self->m_allRows = true;
                self->publishTails();
            });
        } else {
            m_allRows = true;
        }
    }
    // Heads are cut before changed goes out, so a handler that reads them gets the new ones. The
    // tails follow, since they start where the heads end.
    cutRails();
    Q_EMIT changed();
    publishTails();
}

void DashboardBriefingModel::cutRails()
{
    const qsizetype needsYouFirst = std::min<qsizetype>(m_needsYou.size(), m_firstRows);
    // Watching gets what the first rail leaves of the budget: with 21 first rows and 5 that need
    // you, it shows up to 16. If the first rail alone uses up the budget, the clamp turns the
    // negative rest into 0.
    const qsizetype watchingFirst = std::clamp<qsizetype>(m_firstRows - m_needsYou.size(), 0, m_watching.size());
    m_needsYouRows.head = m_needsYou.mid(0, needsYouFirst);
    m_watchingRows.head = m_watching.mid(0, watchingFirst);
}

// Sends tailsChanged at most once, after both rails and the goals are up to date, so a handler
// never sees one rail with its tail and the other without.
void DashboardBriefingModel::publishTails()
{
    bool moved = false;
    const auto publish = [this, &moved](RailRows& rows, const QVariantList& all) {
        const QVariantList rest = all.mid(rows.head.size());
        const QVariantList tail = m_allRows ? rest : QVariantList();
        const int toCome = m_allRows ? 0 : int(rest.size());
        if (tail == rows.tail && toCome == rows.toCome) return;
        rows.tail = tail;
        rows.toCome = toCome;
        moved = true;
    };
    publish(m_needsYouRows, m_needsYou);
    publish(m_watchingRows, m_watching);
    // The goals wait for both rails. Short rails that fit in their heads leave nothing to come,
    // and then the goals are published at once even before m_allRows is set.
    const bool railsWhole = m_needsYouRows.toCome == 0 && m_watchingRows.toCome == 0;
    const QVariantList goalRows = railsWhole ? m_goals : QVariantList();
    const int goalsToCome = railsWhole ? 0 : int(m_goals.size());
    if (goalRows != m_goalRows || goalsToCome != m_goalsToCome) {
        m_goalRows = goalRows;
        m_goalsToCome = goalsToCome;
        moved = true;
    }
    if (moved) Q_EMIT tailsChanged();
}

// At most one card is expanded: choosing another replaces the expansion, choosing the same one
// closes it. An id found in neither rail changes nothing, so the open expansion stays.
void DashboardBriefingModel::toggleExpanded(const QString& cardId)
{
    if (m_expansion && m_expansion->cardId() == cardId) {
        m_expansion.reset();
        Q_EMIT expansionChanged();
        return;
    }
    const auto entryOf = [&]() -> const briefing::RailEntry* {
        for (const QList<briefing::RailEntry>* rail : {&m_layout.needsYou, &m_layout.watching})
            for (const briefing::RailEntry& entry : *rail)
                if (entry.cardId == cardId) return &entry;
        return nullptr;
    };
    const briefing::RailEntry* entry = entryOf();
    if (!entry) return;
    auto next = std::make_unique<BriefingExpansion>(m_services.http(), m_cards.at(entry->card), entry->rowLabel,
                                                    briefing::colorForModule(entry->moduleId, m_layout.moduleSlots),
                                                    [this] { return now(); });
    m_expansion = std::move(next);
    Q_EMIT expansionChanged();
}

// The index comes from the view and may belong to a hero that has since changed, so it is checked
// against the current layout.
void DashboardBriefingModel::openHeroAction(int index)
{
    if (!m_layout.hero || index < 0 || index >= m_layout.hero->actions.size()) return;
    const QString route = m_layout.hero->actions.at(index).route;
    if (!route.isEmpty()) Q_EMIT openRouteRequested(route);
}

void DashboardBriefingModel::openGoal(int index) { detach(resolveAndOpen(index), QStringLiteral("[Briefing] goal")); }

QCoro::Task<void> DashboardBriefingModel::resolveAndOpen(int index)
{
    if (index < 0 || index >= m_layout.goals.size()) co_return;
    QPointer<DashboardBriefingModel> self(this);
    // A copy, not a reference: a rebuild during the wait below replaces m_layout and would leave a
    // reference dangling.
    const briefing::GoalRow row = m_layout.goals.at(index);
    if (row.anchorSubjectId) {
        const std::optional<QString> reportId = co_await ReportsService(m_services.http(), m_services.clock()).getLatestReportIdForSubject(*row.anchorSubjectId);
        // The model may have been destroyed during the wait; no member may be touched before this
        // check.
        if (!self) co_return;
        if (reportId && !reportId->isEmpty()) {
            Q_EMIT openRouteRequested(QStringLiteral("/reports/") + pathSegment(*reportId));
            co_return;
        }
    }
    // Reached when the goal has no anchor subject or the subject has no report.
    if (!row.route.isEmpty()) Q_EMIT openRouteRequested(row.route);
}
