#include "features/supporters/associates_controllers.h"

#include "features/supporters/my_supporters_controller.h"

#include "app/toast_queue.h"
#include "features/supporters/supporter_links.h"
#include "features/supporters/supporter_repository.h"
#include "features/supporters/supporter_service.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <chrono>

namespace associates_text {

QString joinedAgo(const QDateTime& when, const QDateTime& now)
{
    const qint64 seconds = when.secsTo(now);
    if (seconds <= 0) return QStringLiteral("Just now");
    const qint64 days = seconds / 86400;
    if (days > 0) return QString::number(days) + QStringLiteral(" days ago");
    const qint64 hours = seconds / 3600;
    return hours < 1 ? QStringLiteral("Just now") : QString::number(hours) + QStringLiteral(" hours ago");
}

QString initials(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    for (int i = 0; i < parts.size() && i < 2; ++i) out += parts.at(i).left(1);
    return out.isEmpty() ? QStringLiteral("?") : out;
}

QString supportDuration(const std::optional<QString>& createdAt, const QDateTime& now)
{
    if (!createdAt) return QStringLiteral("recently");
    const std::optional<QDateTime> start = json::parseIsoTime(*createdAt);
    if (!start) return QStringLiteral("recently");
    const qint64 seconds = start->secsTo(now);
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds) / 86400);
    const auto plural = [](qint64 n, const char* unit) {
        return QStringLiteral("for ") + QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) + (n > 1 ? QStringLiteral("s") : QString());
    };
    if (days > 365) return plural(days / 365, "year");
    if (days > 30) return plural(days / 30, "month");
    if (days > 0) return plural(days, "day");
    return QStringLiteral("since today");
}

QString levelForCategory(const QString& category)
{
    const QString upper = category.toUpper();
    if (upper == QLatin1String("I") || upper == QLatin1String("FULL")) return QStringLiteral("FULL");
    if (upper == QLatin1String("SENSITIVE")) return QStringLiteral("SENSITIVE");
    return QStringLiteral("REGULAR");
}

QString levelLabel(const QString& level)
{
    if (level == QLatin1String("SENSITIVE")) return QStringLiteral("Sensitive");
    if (level == QLatin1String("REGULAR")) return QStringLiteral("Regular");
    if (level == QLatin1String("FULL")) return QStringLiteral("Full (Office)");
    return level;
}

} // namespace associates_text

// --- Bot tab ---

BotTabController::BotTabController(SupporterService& service, ToastQueue& toasts, std::function<void(const QString&)> copyText, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_toasts(toasts)
    , m_copy(std::move(copyText))
{
    check();
}

BotTabController::State BotTabController::state() const
{
    if (m_loading) return State::Loading;
    if (!m_error.isEmpty()) return State::Error;
    return m_card ? State::Card : State::NoCard;
}

QUrl BotTabController::qrSource() const { return m_card ? supporter_links::qrSource(*m_card) : QUrl(); }

void BotTabController::check() { detach(run(false), QStringLiteral("bot tab check")); }
void BotTabController::generate()
{
    if (m_loading) return;
    detach(run(true), QStringLiteral("bot tab generate"));
}

QCoro::Task<void> BotTabController::run(bool generating)
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<BotTabController> self(this);
    SupporterService& service = m_service;
    std::optional<MorvaneCard> card;
    if (generating) card = co_await service.generateMorvaneCard();
    else card = co_await service.getMorvaneCard();
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    m_card = card;
    if (generating && !card) m_error = QStringLiteral("Failed to generate card");
    Q_EMIT changed();
}

void BotTabController::copyLink()
{
    if (!m_card) return;
    if (m_copy) m_copy(m_card->supportLink);
    m_toasts.show(QStringLiteral("Link copied"), {}, ToastVariant::success);
}

void BotTabController::share()
{
    if (!m_card) return;
    if (m_copy) m_copy(m_card->supportLink);
    m_toasts.show(QStringLiteral("Support link copied"), {}, ToastVariant::success);
}

// --- Supporters tab ---

SupportersTabController::SupportersTabController(SupporterService& service, ToastQueue& toasts, std::function<QDateTime()> now, bool mayRemove, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_toasts(toasts)
    , m_now(std::move(now))
    , m_mayRemove(mayRemove)
{
    load();
}

PageView::State SupportersTabController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return shown().isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

QList<EnrichedSupporter> SupportersTabController::shown() const
{
    std::optional<SupporterStatus> status;
    if (m_filter == QLatin1String("confirmed")) status = SupporterStatus::Confirmed;
    else if (m_filter == QLatin1String("pending")) status = SupporterStatus::Pending;
    else if (m_filter == QLatin1String("suspended")) status = SupporterStatus::Suspended;
    const QString query = m_search.toLower();
    QList<EnrichedSupporter> out;
    for (const EnrichedSupporter& s : m_loaded) {
        if (status && s.status != *status) continue;
        if (!query.isEmpty() && !s.supporter.name.toLower().contains(query) && !s.supporter.email.toLower().contains(query)) continue;
        out << s;
    }
    return out;
}

QVariantList SupportersTabController::rows() const
{
    QVariantList out;
    const QDateTime now = m_now();
    for (const EnrichedSupporter& s : shown()) {
        // Declined reads neutral here, where the list page tints it as a refusal.
        const int tone = s.status == SupporterStatus::Pending     ? SupporterTone::Warning
                         : s.status == SupporterStatus::Confirmed ? SupporterTone::Success
                         : s.status == SupporterStatus::Declined  ? SupporterTone::Neutral
                                                                  : SupporterTone::Danger;
        const QString level = supporter_wire::levelLabel(s.supportLevel);
        out << QVariantMap{{"id", s.id},
                           {"name", s.supporter.name},
                           {"email", s.supporter.email},
                           {"initials", associates_text::initials(s.supporter.name)},
                           {"statusText", supporter_wire::statusWord(s.status)},
                           {"statusTone", tone},
                           {"levelLine", QStringLiteral("Level: ") + level + QStringLiteral(" (") + s.subcategory.value_or(QStringLiteral("General")) + QLatin1Char(')')},
                           {"skillsLine", s.skills && !s.skills->isEmpty() ? QStringLiteral("Skills: ") + s.skills->join(QStringLiteral(", ")) : QString()},
                           {"joinedLine", QStringLiteral("Joined: ") + associates_text::joinedAgo(s.confirmedAt.value_or(s.createdAt), now)}};
    }
    return out;
}

void SupportersTabController::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    Q_EMIT changed();
}

QString SupportersTabController::emptyTitle() const
{
    return !m_search.isEmpty() || m_filter != QLatin1String("all") ? QStringLiteral("No supporters match your filters") : QStringLiteral("No supporters yet");
}

QString SupportersTabController::emptyHint() const
{
    return !m_search.isEmpty() || m_filter != QLatin1String("all") ? QStringLiteral("Try adjusting your search or filters")
                                                                    : QStringLiteral("Share your Ostrel Card to get supporters");
}

void SupportersTabController::load() { detach(runLoad(), QStringLiteral("supporters tab load")); }

QCoro::Task<void> SupportersTabController::runLoad()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<SupportersTabController> self(this);
    SupporterService& service = m_service;
    const ClientReply<PaginatedResponse<EnrichedSupporter>> reply = co_await service.getSupporters();
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    if (reply.ok()) m_loaded = reply.value ? reply.value->items : QList<EnrichedSupporter>();
    else m_error = QStringLiteral("Failed to load supporters: ") + (reply.message.isEmpty() ? reply.error : reply.message);
    Q_EMIT changed();
    Q_EMIT settled();
}

void SupportersTabController::setFilter(const QString& word)
{
    if (word == m_filter) return;
    m_filter = word;
    Q_EMIT changed();
}

void SupportersTabController::askRemove(int row)
{
    const QList<EnrichedSupporter> list = shown();
    if (!m_mayRemove || row < 0 || row >= list.size()) return;
    const EnrichedSupporter& s = list.at(row);
    Q_EMIT confirmRemove(s.id, QStringLiteral("Remove Supporter"), QStringLiteral("Are you sure you want to remove ") + s.supporter.name + QLatin1Char('?'));
}

void SupportersTabController::remove(const QString& id)
{
    if (!m_mayRemove) return;
    for (const EnrichedSupporter& s : m_loaded) {
        if (s.id == id) {
            detach(runRemove(id, s.supporter.name), QStringLiteral("supporters tab remove"));
            return;
        }
    }
}

QCoro::Task<void> SupportersTabController::runRemove(QString id, QString name)
{
    QPointer<SupportersTabController> self(this);
    SupporterService& service = m_service;
    const bool removed = co_await service.terminateSupporter(id);
    if (!self) co_return;
    if (removed) {
        m_toasts.show(name + QStringLiteral(" removed"), {}, ToastVariant::success);
        load();
    } else {
        m_toasts.show(QStringLiteral("Failed to remove ") + name, {}, ToastVariant::error);
        Q_EMIT settled();
    }
}

void SupportersTabController::edit(int row)
{
    const QList<EnrichedSupporter> list = shown();
    if (row < 0 || row >= list.size()) return;
    m_toasts.show(QStringLiteral("Edit ") + list.at(row).supporter.name + QStringLiteral(" coming soon"), {}, ToastVariant::info);
}

// --- Associates page ---

AssociatesController::AssociatesController(Clock& clock, BotMaker bot, SupportersMaker supporters, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_makeBot(std::move(bot))
    , m_makeSupporters(std::move(supporters))
{
    refresh();
}

void AssociatesController::refresh() { detach(runSkeleton(), QStringLiteral("associates skeleton")); }

QCoro::Task<void> AssociatesController::runSkeleton()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    // The shown tab goes with the skeleton and is made anew after it.
    delete m_botTab.data();
    delete m_supportersTab.data();
    Q_EMIT changed();
    QPointer<AssociatesController> self(this);
    Clock& clock = m_clock;
    co_await clock.delay(std::chrono::milliseconds(kSkeletonMs), self.data());
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    makeShownTab();
    Q_EMIT changed();
}

void AssociatesController::selectBot(bool bot)
{
    if (bot == m_bot) return;
    m_bot = bot;
    if (!m_loading) makeShownTab();
    Q_EMIT changed();
}

void AssociatesController::makeShownTab()
{
    // Only the selected tab exists; the other and its state go.
    delete m_botTab.data();
    delete m_supportersTab.data();
    if (m_bot) m_botTab = m_makeBot(this);
    else m_supportersTab = m_makeSupporters(this);
}

// --- Edit support ---

EditSupportController::EditSupportController(Deps deps, QString leaderId, QString name, QString category, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_leaderId(std::move(leaderId))
    , m_name(std::move(name))
    , m_level(associates_text::levelForCategory(category))
{
}

void EditSupportController::selectLevel(const QString& level)
{
    if (level == m_level) return;
    m_level = level;
    Q_EMIT changed();
}

void EditSupportController::save()
{
    if (m_saving || !m_deps.mayManage) return;
    detach(runSave(), QStringLiteral("edit support save"));
}

QCoro::Task<void> EditSupportController::runSave()
{
    m_saving = true;
    Q_EMIT changed();
    QPointer<EditSupportController> self(this);
    Json body = Json::object();
    body["supportLevel"] = m_level.toStdString();
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<SupporterRelationship> reply = co_await repository.updateSupporterRelationship(m_leaderId, body);
    if (!self) co_return;
    m_saving = false;
    Q_EMIT changed();
    Q_EMIT settled();
    // A reply without a relationship changed nothing: the page stays.
    if (!reply.ok() || !reply.value) {
        m_deps.toasts.show(QStringLiteral("Failed to update"), reply.message.isEmpty() ? QStringLiteral("Please try again.") : reply.message, ToastVariant::error);
        co_return;
    }
    m_deps.toasts.show(QStringLiteral("Support level updated to ") + associates_text::levelLabel(m_level), {}, ToastVariant::success);
    if (m_deps.close) m_deps.close(true);
}

void EditSupportController::askWithdraw()
{
    if (!m_deps.mayManage) return;
    Q_EMIT confirmWithdraw(QStringLiteral("Withdraw Support"),
                           QStringLiteral("Are you sure you want to stop supporting ") + (m_name.isEmpty() ? QStringLiteral("?") : m_name)
                               + QStringLiteral("?\n\nThis action cannot be undone. You'll need to re-register using their Ostrel Card to support them again."),
                           QStringLiteral("Withdraw"));
}

void EditSupportController::withdraw()
{
    if (m_withdrawing || !m_deps.mayManage) return;
    detach(runWithdraw(), QStringLiteral("edit support withdraw"));
}

QCoro::Task<void> EditSupportController::runWithdraw()
{
    m_withdrawing = true;
    Q_EMIT changed();
    QPointer<EditSupportController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<SupporterRelationship> reply = co_await repository.withdrawSupport(m_leaderId);
    if (!self) co_return;
    m_withdrawing = false;
    Q_EMIT changed();
    Q_EMIT settled();
    if (!reply.ok() || !reply.value) {
        m_deps.toasts.show(QStringLiteral("Failed to withdraw"), reply.message.isEmpty() ? QStringLiteral("Please try again.") : reply.message, ToastVariant::error);
        co_return;
    }
    m_deps.toasts.show(QStringLiteral("Support withdrawn"), {}, ToastVariant::info);
    if (m_deps.close) m_deps.close(QStringLiteral("withdrawn"));
}

// --- My leaders ---

MyLeadersController::MyLeadersController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    load();
}

PageView::State MyLeadersController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return m_leaders.isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

namespace {
QString textAt(const Json& obj, const char* key)
{
    if (!obj.is_object()) return {};
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
} // namespace

QVariantList MyLeadersController::leaders() const
{
    QVariantList out;
    const QDateTime now = m_deps.now();
    for (const Json& record : m_leaders) {
        const Json leader = record.is_object() && record.contains("leader") ? record["leader"] : Json::object();
        const QString name = textAt(leader, "name");
        const QString avatar = textAt(leader, "avatar");
        const QUrl avatarUrl(avatar);
        const bool web = avatarUrl.scheme() == QLatin1String("http") || avatarUrl.scheme() == QLatin1String("https");
        std::optional<QString> created;
        if (record.is_object() && record.contains("createdAt") && record["createdAt"].is_string()) created = textAt(record, "createdAt");
        out << QVariantMap{{"name", name},
                           {"email", textAt(leader, "email")},
                           {"initial", name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
                           {"avatarUrl", web ? avatarUrl : QUrl()},
                           {"introduction", textAt(leader, "introduction")},
                           {"durationLine", QStringLiteral("Supporting ") + associates_text::supportDuration(created, now)}};
    }
    return out;
}

void MyLeadersController::load() { detach(runLoad(), QStringLiteral("my leaders load")); }

QCoro::Task<void> MyLeadersController::runLoad()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<MyLeadersController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<QList<Json>> reply = co_await repository.getMyLeaders();
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    if (reply.ok()) m_leaders = reply.value.value_or(QList<Json>());
    else m_error = QStringLiteral("Failed to load leaders");
    Q_EMIT changed();
    Q_EMIT settled();
}

bool MyLeadersController::edit(int row)
{
    if (row < 0 || row >= m_leaders.size()) return false;
    const Json& record = m_leaders.at(row);
    if (!record.is_object() || !record.contains("leader") || !record["leader"].is_object()) return false;
    const Json& leader = record["leader"];
    const auto isText = [](const Json& obj, const char* key) { return obj.contains(key) && obj[key].is_string(); };
    if (!isText(leader, "id") || !isText(leader, "name") || !isText(record, "relationshipId") || !isText(record, "category")) return false;
    detach(runEdit(textAt(leader, "id"), textAt(leader, "name"), textAt(record, "category")), QStringLiteral("my leaders edit"));
    return true;
}

QCoro::Task<void> MyLeadersController::runEdit(QString id, QString name, QString category)
{
    QPointer<MyLeadersController> self(this);
    QPointer<Router> router = m_deps.router ? m_deps.router() : nullptr;
    if (!router) co_return;
    // Built apart: GCC 12 miscompiles a braced list inside a co_await.
    QVariantMap arguments;
    arguments.insert(QStringLiteral("id"), id);
    arguments.insert(QStringLiteral("name"), name);
    arguments.insert(QStringLiteral("category"), category);
    const QVariant result = co_await router->pushPageForResult(QStringLiteral("EditSupportPage"), arguments, PageTransitionKind::platform);
    if (!self) co_return;
    if ((result.typeId() == QMetaType::Bool && result.toBool()) || result == QVariant(QStringLiteral("withdrawn"))) load();
    Q_EMIT settled();
}

void MyLeadersController::openAlerts()
{
    if (Router* r = m_deps.router ? m_deps.router() : nullptr) r->go(QStringLiteral("/notifications"));
}

void MyLeadersController::scanQr() { m_deps.toasts.show(QStringLiteral("QR Scanner coming soon"), {}, ToastVariant::info); }
