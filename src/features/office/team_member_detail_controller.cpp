/*
 * Loads one member's details as JSON and answers the page's properties straight from the held
 * reply, so there are no separate fields to keep in step. A load emits changed() when it starts
 * and, unless a newer load or the page's end overtakes it, changed() and settled() when it
 * finishes. The assistant's screen context reads the same held details through a callback.
 */
#include "features/office/team_member_detail_controller.h"

#include "app/app_services.h"
#include "routing/permission_utils.h"
#include "routing/router.h"
#include "services/team_service.h"
#include "state/screen_context_mixins.h"
#include "theme/screen_environment.h"
#include "utils/async.h"
#include "utils/path_segment.h"

TeamMemberDetailController::TeamMemberDetailController(QString userId, Deps deps, QObject* parent)
    : QObject(parent)
    , m_userId(std::move(userId))
    , m_deps(std::move(deps))
{
    // Defaults fill only what the caller left empty. They hold references into the services, which
    // must therefore outlive this page.
    if (!m_deps.fetch) {
        m_deps.fetch = [&http = m_deps.services.http()](QString id) { return TeamService::readTeamMemberDetails(http, std::move(id)); };
    }
    if (!m_deps.mayManageTeam) {
        m_deps.mayManageTeam = [&services = m_deps.services] {
            return PermissionUtils::hasPermission(services.teamContext(), QStringLiteral("team_management"));
        };
    }
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("team.detail");
    host.contextTitle = QStringLiteral("This team member");
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_details) return std::nullopt;
        return team_detail::serialize(m_userId, *m_details);
    };
    m_screen = std::make_unique<SingleEntityScreenContext>(routedScreenEnvironment(m_deps.services), std::move(host));
    m_screen->start();
    load();
}

// The context goes first because its callback reads m_details, which is declared later and would
// otherwise be destroyed before it.
TeamMemberDetailController::~TeamMemberDetailController() { m_screen.reset(); }

const Json& TeamMemberDetailController::details() const
{
    // One shared empty object lets the getters fall back without a null test; it is static because
    // a reference to it is returned.
    static const Json none = Json::object();
    return m_details ? *m_details : none;
}

PageView::State TeamMemberDetailController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return PageView::State::Ready;
}

QString TeamMemberDetailController::title() const
{
    if (!m_details) return QStringLiteral("Member Details");
    return team_detail::text(*m_details, "name", QStringLiteral("Member"));
}

bool TeamMemberDetailController::showsEdit() const { return m_details.has_value() && m_deps.mayManageTeam(); }

QString TeamMemberDetailController::roleName() const { return PermissionUtils::getRoleDisplayName(role()); }

bool TeamMemberDetailController::isPrimary() const
{
    const Json* v = json::findExact(details(), "isPrimary");
    // Only a JSON true counts; the text "true" or the number 1 gives false.
    return v && v->is_boolean() && v->get<bool>();
}

QVariantList TeamMemberDetailController::permissionAreas() const
{
    QVariantList out;
    for (const TeamPermissionArea& area : team_detail::groupPermissions(details())) out << QVariant::fromValue(area);
    return out;
}

QVariantList TeamMemberDetailController::taskCounts() const
{
    QVariantList out;
    for (const TeamTaskCount& c : team_detail::taskSummary(details())) out << QVariant::fromValue(c);
    return out;
}

void TeamMemberDetailController::load() { detach(runLoad(), QStringLiteral("[TeamMemberDetailPage] load")); }

QCoro::Task<void> TeamMemberDetailController::runLoad()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    const QPointer<TeamMemberDetailController> self(this);
    // This copy lives in the coroutine's own frame, so the callable stays valid across the await
    // even if the page is destroyed meanwhile.
    const Fetch fetch = m_deps.fetch;
    const ClientReply<Json> reply = co_await fetch(m_userId);
    // A reply overtaken by a newer load is dropped here, and m_loading stays set for that newer
    // load to clear.
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    if (reply.ok() && reply.value) {
        m_details = *reply.value;
    } else {
        // Nothing is held after a load that answered nothing: the page and the assistant both
        // stop showing the member.
        m_details.reset();
        m_error = reply.notFound() ? QStringLiteral("Member not found") : QStringLiteral("Failed to load member details");
    }
    Q_EMIT changed();
    Q_EMIT settled();
}

void TeamMemberDetailController::edit()
{
    // The right is asked again at the press. showsEdit() also needs held details, so nothing opens
    // after a failed load.
    if (!m_deps.router || !showsEdit()) return;
    m_deps.router->push(QStringLiteral("/team/member/") + pathSegment(m_userId) + QStringLiteral("/edit"));
}
