/*
 * Turns a link to an app record into a title and a one-line summary. EntityLinkCards makes a
 * controller over a root's services, setUrl() classifies the link, and start() launches one
 * detached fetch with the kind, id and label of that moment. The fetch picks a source, by default
 * fetchEntityDisplay(), which reads the record and words it with the describe functions. The
 * outcome lands in the controller's fields and is announced with one stateChanged. The url and
 * label must therefore be set before start(), as make() does.
 */
#include "features/chat/content/entity_link_card.h"

#include "models/task_visuals.h"

#include "repositories/decision_repository.h"
#include "services/contact_service.h"
#include "services/goal_service.h"
#include "services/record_fetch.h"
#include "services/reports_service.h"
#include "services/strategy_service.h"
#include "services/task_service.h"
#include "services/team_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/log_categories.h"
#include "app/app_services.h"
#include "theme/view_services.h"
#include "features/chat/content/link_cards.h"

#include <QPointer>
#include <QQmlEngine>

namespace {
const char* const kElMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A missing key reads as empty text, so callers can try one key after another by testing isEmpty()
// alone.
QString elTeamText(const Json& member, const char* key)
{
    const Json* v = json::findExact(member, key);
    return v ? json::toText(*v) : QString();
}
} // namespace

// Needs a valid date: month() counts from 1 and the table from 0, so July, month 7, reads entry 6.
QString entityShortDate(const QDateTime& at, int currentYear)
{
    const QDate d = at.date();
    QString out = QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(kElMonths[d.month() - 1]);
    if (d.year() != currentYear) out += QLatin1Char(' ') + QString::number(d.year());
    return out;
}

QString describeTask(const Task& task, const QDate& today)
{
    return task_visuals::formatTaskDueDate(task.dueDate, today).value_or(QStringLiteral("No due date"));
}

QString describeGoal(const Goal& goal, int currentYear)
{
    QString out = goal.status.label();
    if (goal.horizonEnd) out += QStringLiteral(" - by ") + entityShortDate(goal.horizonEnd->at, currentYear);
    return out;
}

// The label table is indexed by the status value and must keep the order of that enum. A count of
// 0 leaves the status alone; an active decision with a count of 3 reads "Active - triggered 3
// times".
QString describeDecision(const Decision& decision)
{
    static const char* labels[] = {"Active", "Paused", "Completed", "Archived"};
    QString out = QLatin1String(labels[static_cast<int>(decision.status)]);
    if (decision.triggerCount > 0) {
        out += QStringLiteral(" - ");
        out += decision.triggerCount == 1 ? QStringLiteral("triggered once")
                                          : QStringLiteral("triggered %1 times").arg(decision.triggerCount);
    }
    return out;
}

QString describeStrategy(const Strategy& strategy)
{
    return strategy.status.label();
}

// A period label carried by the report wins over the word for its period, whose table follows the
// enum's order. A weekly report without such a label, anchored to "Sales", reads "Sales - Weekly";
// without an anchor it reads "Weekly".
QString describeReport(const ReportDetail& report)
{
    static const char* labels[] = {"Daily", "Weekly", "Monthly", "Lifetime", "Report"};
    const QString period = report.periodLabel ? *report.periodLabel : QLatin1String(labels[static_cast<int>(report.period)]);
    const QString anchor = report.anchorSubjectName.value_or(QString());
    return anchor.isEmpty() ? period : anchor + QStringLiteral(" - ") + period;
}

// The job title is shown only beside an organization. A contact with a title but no organization
// goes on to email, phone and description, the first that is not empty winning.
QString describeContact(const Contact& contact)
{
    const QString organization = contact.organization.value_or(QString());
    if (!organization.isEmpty()) {
        const QString title = contact.title.value_or(QString());
        return title.isEmpty() ? organization : title + QStringLiteral(" at ") + organization;
    }
    for (const std::optional<QString>& v : {contact.email, contact.phone, std::optional<QString>(contact.description)})
        if (v && !v->isEmpty()) return *v;
    return QStringLiteral("Contact");
}

// The id and label are taken by value because the coroutine outlives the call that starts it. The
// http and clock pointers are not owned and must stay valid until it ends.
QCoro::Task<std::optional<EntityDisplay>> fetchEntityDisplay(LinkKind kind, QString id, QString label, QDateTime now, DioClient* http,
                                                             const Clock* clock)
{
    const QDate today = now.toLocalTime().date();
    const int year = today.year();
    // A card made alone reads its records on the system's time.
    const SystemClock systemTime;
    // systemTime is a local of the coroutine, so this reference stays good across the awaits
    // below, as do the service objects made in the cases.
    const Clock& times = clock ? *clock : static_cast<const Clock&>(systemTime);
    switch (kind) {
    case LinkKind::task: {
        if (!http) co_return std::nullopt;
        const std::optional<Task> task = co_await TaskService::getTaskById(*http, id, now);
        if (!task) co_return std::nullopt;
        co_return EntityDisplay{task->title, describeTask(*task, today), task->status};
    }
    case LinkKind::goal: {
        if (!http) co_return std::nullopt;
        GoalService service(*http, times);
        const std::optional<Goal> goal = co_await service.getGoal(id);
        if (!goal) co_return std::nullopt;
        co_return EntityDisplay{goal->name, describeGoal(*goal, year)};
    }
    case LinkKind::decision: {
        if (!http) co_return std::nullopt;
        DecisionRepository repository(*http, times);
        const std::optional<Decision> rule = co_await repository.getDecision(id);
        if (!rule) co_return std::nullopt;
        // A decision without a description is titled with the link's own label.
        co_return EntityDisplay{rule->description.isEmpty() ? label : rule->description, describeDecision(*rule)};
    }
    case LinkKind::strategy: {
        if (!http) co_return std::nullopt;
        StrategyService service(*http);
        const std::optional<Strategy> strategy = co_await service.getStrategy(id);
        if (!strategy) co_return std::nullopt;
        co_return EntityDisplay{strategy->name, describeStrategy(*strategy)};
    }
    case LinkKind::report: {
        // Unlike the other kinds, a report does not fall back to the system's time: without a
        // clock there is no record.
        if (!clock || !http) co_return std::nullopt;
        ReportsService service(*http, *clock);
        // There is no empty result to test here or for a contact; a failure leaves as an
        // exception, which the controller's fetch() turns into a failed card.
        const ReportDetail report = co_await service.getReport(id);
        QString title = report.title;
        if (title.isEmpty()) title = report.anchorSubjectName.value_or(QString());
        if (title.isEmpty()) title = QStringLiteral("Report");
        co_return EntityDisplay{title, describeReport(report)};
    }
    case LinkKind::contact: {
        if (!http) co_return std::nullopt;
        ContactService service(*http);
        const Contact contact = co_await service.getContact(id);
        co_return EntityDisplay{contact.name, describeContact(contact)};
    }
    case LinkKind::teamMember: {
        if (!http) co_return std::nullopt;
        const std::optional<Json> member = co_await TeamService::getTeamMemberDetails(*http, id);
        if (!member) co_return std::nullopt;
        QString name;
        // The first key with text gives the name. A member with none of the three yields no
        // record, and so the plain link.
        for (const char* key : {"name", "firstName", "email"}) {
            name = elTeamText(*member, key);
            if (!name.isEmpty()) break;
        }
        if (name.isEmpty()) co_return std::nullopt;
        QString subtitle = elTeamText(*member, "role");
        // The email stands in for a missing role, even when it already serves as the name.
        if (subtitle.isEmpty()) subtitle = elTeamText(*member, "email");
        if (subtitle.isEmpty()) subtitle = QStringLiteral("Team member");
        co_return EntityDisplay{name, subtitle};
    }
    // Kinds without a case, such as notes, have no record here; they need a fetcher registered in
    // byKind.
    default: break;
    }
    co_return std::nullopt;
}

EntityLinkCardController::EntityLinkCardController(QObject* parent)
    : QObject(parent)
{
}

EntityLinkCardController::~EntityLinkCardController() = default;

// The fetchers are copied, so a change to the root's EntityLinkFetch reaches only cards made
// afterwards. Clock and client are kept as plain pointers and must outlive the card's fetch.
EntityLinkCardController::EntityLinkCardController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_fetcher(services.made<EntityLinkFetch>().fetcher)
    , m_byKind(services.made<EntityLinkFetch>().byKind)
    , m_clock(&services.clock())
    , m_http(&services.http())
{
}

// The services are filled in here, not by a constructor. Until that has happened, make() gives
// cards without fetchers, clock or client.
EntityLinkCards& EntityLinkCards::of(AppServices& services)
{
    EntityLinkCards& cards = services.made<RootMade<EntityLinkCards>>().object;
    cards.m_services = &services;
    return cards;
}

EntityLinkCards* EntityLinkCards::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<EntityLinkCards>(engine); }

EntityLinkCardController* EntityLinkCards::make(const QString& url, const QString& label, QObject* owner) const
{
    auto* card = m_services ? new EntityLinkCardController(*m_services, owner) : new EntityLinkCardController(owner);
    card->setUrl(url);
    card->setLabel(label);
    // Its owner keeps it, not the view that asked for it.
    QQmlEngine::setObjectOwnership(card, QQmlEngine::CppOwnership);
    return card;
}

// Kind and id are both replaced before the signal, so a listener does not see the new url with the
// old kind.
void EntityLinkCardController::setUrl(const QString& url)
{
    if (url == m_url) return;
    m_url = url;
    const LinkClassification c = classifyLink(url);
    m_kind = c.kind;
    m_entityId = c.entityId.value_or(QString());
    Q_EMIT fieldsChanged();
}

void EntityLinkCardController::setLabel(const QString& label)
{
    if (label == m_label) return;
    m_label = label;
    Q_EMIT fieldsChanged();
    // title() shows the label while no title was fetched, so a new label can change the title too.
    Q_EMIT stateChanged();
}

QString EntityLinkCardController::kindName() const { return linkKindName(m_kind); }

QString EntityLinkCardController::icon() const { return LinkCardActions::glyph(entityLinkIcon(m_kind)); }

void EntityLinkCardController::start()
{
    if (m_started) return;
    // Set before the fetch begins, so a second call made while it runs cannot start another.
    m_started = true;
    detach(fetch(m_kind, m_entityId, m_label), QStringLiteral("EntityLinkCard"));
}

QCoro::Task<void> EntityLinkCardController::fetch(LinkKind kind, QString id, QString label)
{
    // The card may be destroyed while the fetch waits. Until self is tested after the try block,
    // the code past an await touches only locals and parameters, the log line included.
    QPointer<EntityLinkCardController> self(this);
    std::optional<EntityDisplay> result;
    try {
        const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
        const auto own = m_byKind.find(kind);
        // One source is chosen and there is no second try: if it throws or returns nothing, the
        // card fails.
        if (m_fetcher) result = co_await m_fetcher(kind, id, label);
        else if (own != m_byKind.end()) result = co_await own->second(kind, id, label);
        else result = co_await fetchEntityDisplay(kind, id, label, now, m_http, m_clock);
    } catch (const std::exception& e) {
        qCDebug(lcChat).noquote() << QStringLiteral("[EntityLinkCard] fetch ") + linkKindName(kind) + QLatin1Char(' ') + id
                                         + QStringLiteral(" failed: ") + record_fetch::describe(e);
        result.reset();
    }
    if (!self) co_return;
    // Loading, result and failure are all settled before the single signal, so a view never sees a
    // card that has stopped loading without its outcome.
    m_loading = false;
    if (result) {
        m_title = result->title;
        m_subtitle = result->subtitle;
        m_taskStatus = result->taskStatus;
    } else {
        m_failed = true;
    }
    Q_EMIT stateChanged();
}
