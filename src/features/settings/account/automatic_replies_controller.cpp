/*
 * Loads the preferences over HTTP, checks the reply's shape, and holds them for a page that shows
 * a change before the server has confirmed it. Both repository calls go through autonomyCall and
 * parsePrefs, and leave by autonomyFailure when something throws. The controller's coroutines hold
 * it through a QPointer and test that again after the wait, as the page may close first. The
 * repository is a plain reference and must outlive the controller.
 */
#include "features/settings/account/automatic_replies_controller.h"

#include "net/dio_client.h"
#include "services/team_context_access.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QDebug>
#include <QPointer>

#include <cmath>

namespace {
const QString kAutonomyPath = QStringLiteral("/user/engagement-autonomy-preferences");

// The method and body are taken by value because the coroutine may need them after its caller has
// moved on; http is a reference and must live until the reply is in.
QCoro::Task<Json> autonomyCall(DioClient& http, QString method, std::optional<Json> body)
{
    RequestOptions request = RequestOptions::make(method, DioClient::url(kAutonomyPath, MicroserviceHost::api));
    if (body) request.withJson(std::move(*body));
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

EngagementAutonomyException autonomyFailure(const char* call, const std::exception& e, const char* other)
{
    qDebug().noquote() << QStringLiteral("[EngagementAutonomyRepository] ") + QLatin1String(call) + QStringLiteral(" failed: ")
            + QString::fromUtf8(e.what());
    // An exception of the repository's own type keeps its message. For any other, such as a
    // network error, the details go to the log and the wording in other takes their place, so
    // technical text does not reach the page.
    if (const auto* own = dynamic_cast<const EngagementAutonomyException*>(&e)) return *own;
    return EngagementAutonomyException(QString::fromUtf8(other));
}
} // namespace

std::optional<EngagementAutonomyPrefs> EngagementAutonomyRepository::parsePrefs(const Json& reply)
{
    const Json* status = reply.is_object() ? json::findExact(reply, "status") : nullptr;
    if (!status || !status->is_string() || (*status != "ok" && *status != "success")) return std::nullopt;
    const Json* data = json::findExact(reply, "data");
    const Json* prefs = data && data->is_object() ? json::findExact(*data, "prefs") : nullptr;
    if (!prefs || !prefs->is_object()) return std::nullopt;
    const Json* enabled = json::findExact(*prefs, "enabled");
    const Json* threshold = json::findExact(*prefs, "threshold");
    if (!enabled || !enabled->is_boolean() || !threshold || !threshold->is_number()) return std::nullopt;
    // is_number takes whole and fractional numbers alike, so the value is read as a double first:
    // 7.9 becomes 7.
    return EngagementAutonomyPrefs{enabled->get<bool>(), int(std::trunc(threshold->get<double>()))};
}

QCoro::Task<EngagementAutonomyPrefs> EngagementAutonomyRepository::fetch()
{
    try {
        const Json reply = co_await autonomyCall(m_http, QStringLiteral("GET"), std::nullopt);
        const auto prefs = parsePrefs(reply);
        // Thrown inside the try, so it is logged like other failures and comes back from
        // autonomyFailure with this text unchanged.
        if (!prefs) throw EngagementAutonomyException(QStringLiteral("Server returned an unexpected response shape."));
        co_return *prefs;
    } catch (const std::exception& e) {
        throw autonomyFailure("fetch", e, "I couldn't load your automatic-reply settings. Try again in a moment.");
    }
}

QCoro::Task<EngagementAutonomyPrefs> EngagementAutonomyRepository::update(bool enabled, int threshold)
{
    try {
        Json body = Json::object();
        body["enabled"] = enabled;
        body["threshold"] = threshold;
        const Json reply = co_await autonomyCall(m_http, QStringLiteral("PUT"), std::move(body));
        const auto prefs = parsePrefs(reply);
        if (!prefs) throw EngagementAutonomyException(QStringLiteral("Server returned an unexpected response shape."));
        co_return *prefs;
    } catch (const std::exception& e) {
        throw autonomyFailure("update", e, "I couldn't save that — try again.");
    }
}

AutomaticRepliesController::AutomaticRepliesController(EngagementAutonomyRepository& repository, TeamContextAccess* team, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_team(team)
{
    reload();
}

PageView::State AutomaticRepliesController::view() const
{
    // The error comes first, so a failed reload hides values loaded earlier. A reload after a good
    // load clears the error but leaves m_loaded set, so the old values stay up while it runs.
    if (m_error) return PageView::State::Error;
    if (!m_loaded) return PageView::State::Loading;
    return PageView::State::Ready;
}

bool AutomaticRepliesController::editable() const
{
    return !m_team || !m_team->hasCurrentTeam() || m_team->hasPermission(QStringLiteral("engagement_management"));
}

void AutomaticRepliesController::reload()
{
    const int generation = ++m_loadGeneration;
    m_error.reset();
    Q_EMIT changed();
    // The lambda takes parameters and captures nothing: parameters are kept in the coroutine's
    // frame, while captures would die with the temporary lambda while the coroutine waits.
    detach([](QPointer<AutomaticRepliesController> self, int generation) -> QCoro::Task<void> {
        std::optional<EngagementAutonomyPrefs> prefs;
        QString failure;
        try {
            prefs = co_await self->m_repository.fetch();
        } catch (const EngagementAutonomyException& e) {
            failure = e.message();
        } catch (const std::exception&) {
            failure = QString::fromUtf8(kLoadFallback);
        }
        // With two reloads in flight, generations 1 and 2, the reply to the first finds 1 against
        // 2 and is dropped, whichever arrives first.
        if (!self || generation != self->m_loadGeneration) co_return;
        if (prefs) {
            self->m_prefs = *prefs;
            self->m_loaded = true;
        } else {
            self->m_error = failure;
        }
        Q_EMIT self->changed();
    }(QPointer<AutomaticRepliesController>(this), generation), QStringLiteral("[AutomaticReplies] load"));
}

void AutomaticRepliesController::setEnabled(bool on)
{
    // Refusing a change during a save means one rollback value is enough: no second save can start
    // from a value still unconfirmed.
    if (m_saving || !editable() || on == m_prefs.enabled) return;
    EngagementAutonomyPrefs next = m_prefs;
    next.enabled = on;
    save(next);
}

void AutomaticRepliesController::setThreshold(int level)
{
    if (m_saving || !editable() || level == m_prefs.threshold) return;
    EngagementAutonomyPrefs next = m_prefs;
    next.threshold = level;
    save(next);
}

void AutomaticRepliesController::save(EngagementAutonomyPrefs next)
{
    const EngagementAutonomyPrefs before = m_prefs;
    m_prefs = next;
    m_saving = true;
    Q_EMIT changed();
    detach([](QPointer<AutomaticRepliesController> self, EngagementAutonomyPrefs next, EngagementAutonomyPrefs before) -> QCoro::Task<void> {
        std::optional<EngagementAutonomyPrefs> stored;
        QString failure;
        try {
            stored = co_await self->m_repository.update(next.enabled, next.threshold);
        } catch (const EngagementAutonomyException& e) {
            failure = e.message();
        } catch (const std::exception&) {
            failure = QString::fromUtf8(kSaveFallback);
        }
        if (!self) co_return;
        self->m_saving = false;
        // From 5, a change to 8 shows 8 at once; a reply of 7 then shows 7, and a failure shows 5
        // again. This and m_saving settle before changed(), so the page reads both in their final
        // state.
        self->m_prefs = stored.value_or(before);
        Q_EMIT self->changed();
        if (!stored) Q_EMIT self->messageShown(failure);
    }(QPointer<AutomaticRepliesController>(this), next, before), QStringLiteral("[AutomaticReplies] save"));
}
