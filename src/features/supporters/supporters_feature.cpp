#include "features/supporters/supporters_feature.h"

#include "app/media_share_sink.h"
#include "app/root_clock.h"
#include "app/save_file_request.h"
#include "features/supporters/associates_controllers.h"
#include "features/supporters/my_supporters_controller.h"
#include "features/supporters/supporter_service.h"
#include "features/supporters/ostrel_card_controller.h"
#include "features/supporters/support_join_controller.h"
#include "features/supporters/support_url_entry_controller.h"
#include "features/supporters/supporter_repository.h"
#include "net/dio_client.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"
#include "services/video/private_media_folder.h"
#include "utils/clock.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>

namespace {
QUrl page(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Supporters/pages/") + QLatin1String(file)); }

// A free coroutine, so that what it needs lives in its own frame, not in a lambda that may go.
QCoro::Task<void> refreshSessionOf(QPointer<Core> root)
{
    if (root) co_await root->auth().fetchSessionContext();
}

void copyToClipboard(const QString& text)
{
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) gui->clipboard()->setText(text);
}
} // namespace

SupportersFeature::SupportersFeature(Core& core)
    : m_core(core)
    , m_repository(std::make_unique<SupporterRepository>(core.http(), nowOnRootClock(core)))
    , m_service(std::make_unique<SupporterService>(*m_repository))
{
    const QPointer<Core> root(&core);
    m_share = std::make_shared<DesktopMediaShareSink>(
        HostSaveFileDialog::ofRoot(&core));
    // While a team is current, acting on the leader's supporters needs the leader's grant.
    const auto granted = [root](const char* key) {
        const TeamContextAccess* team = root ? root->teamContext() : nullptr;
        return !team || !team->hasCurrentTeam() || team->hasPermission(QLatin1String(key));
    };
    const auto router = [root]() -> Router* { return root ? root->held<Router>() : nullptr; };
    PageRegistry& pages = core.made<PageRegistry>();

    pages.add(QStringLiteral("OstrelCardPage"), page("OstrelCardPage.qml"), [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
        return new OstrelCardController({*m_repository, core.toasts(), m_share, &copyToClipboard,
                                         [this] {
                                             const QString folder = m_folder.isEmpty()
                                                 ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/share")
                                                 : m_folder;
                                             return private_media::ensureFolder(folder);
                                         },
                                         [now = nowOnRootClock(core)] { return now().toMSecsSinceEpoch(); }});
    });
    const QPointer<Core> root_ = root;
    const auto join = [this, &core, root_, router, granted](const RouteState&, const QVariantMap& arguments) -> QObject* {
        const QPointer<Core> root = root_;
        SupportJoinController::Deps deps{*m_repository,
                                         core.toasts(),
                                         [root] { return refreshSessionOf(root); },
                                         [router](const QString& location) {
                                             if (Router* r = router()) r->go(location);
                                         },
                                         [router] {
                                             if (Router* r = router()) r->pop();
                                         },
                                         granted("leader_support_manage")};
        return new SupportJoinController(std::move(deps), arguments.value(QStringLiteral("cardId")).toString());
    };
    pages.add(QStringLiteral("SupportJoinPage"), page("SupportJoinPage.qml"), join);
    pages.add(QStringLiteral("SupportUrlEntryPage"), page("SupportUrlEntryPage.qml"), [this, router](const RouteState&, const QVariantMap&) -> QObject* {
        return new SupportUrlEntryController({*m_repository,
                                              [router](const QString& location) {
                                                  if (Router* r = router()) r->push(location);
                                              },
                                              [router] {
                                                  if (Router* r = router()) r->pop();
                                              },
                                              QStringLiteral(MORVANE_PUBLIC_WEB_URL)});
    });
    pages.add(QStringLiteral("MySupportersPageV2"), page("MySupportersPageV2.qml"), [this, &core, granted](const RouteState&, const QVariantMap&) -> QObject* {
        return new MySupportersController({*m_repository, core.toasts(), granted("supporters_management")});
    });
    pages.add(QStringLiteral("AssociatesPage"), page("AssociatesPage.qml"), [this, &core, granted](const RouteState&, const QVariantMap&) -> QObject* {
        SupporterService& service = *m_service;
        const bool mayRemove = granted("supporters_management");
        return new AssociatesController(
            core.clock(), [&service, &core](QObject* parent) { return new BotTabController(service, core.toasts(), &copyToClipboard, parent); },
            [&service, &core, mayRemove](QObject* parent) {
                return new SupportersTabController(service, core.toasts(), nowOnRootClock(core), mayRemove, parent);
            });
    });
    pages.add(QStringLiteral("MyLeadersPage"), page("MyLeadersPage.qml"), [this, &core, router](const RouteState&, const QVariantMap&) -> QObject* {
        return new MyLeadersController({*m_repository, core.toasts(), nowOnRootClock(core), router});
    });
    // Pushed for its result by the leaders page; it has no route of its own.
    pages.add(QStringLiteral("EditSupportPage"), page("EditSupportPage.qml"), [this, &core, router, granted](const RouteState&, const QVariantMap& arguments) -> QObject* {
        EditSupportController::Deps deps{*m_repository,
                                         core.toasts(),
                                         [router](const QVariant& result) {
                                             if (Router* r = router()) r->closeTop(result);
                                         },
                                         granted("leader_support_manage")};
        return new EditSupportController(std::move(deps), arguments.value(QStringLiteral("id")).toString(),
                                         arguments.value(QStringLiteral("name")).toString(), arguments.value(QStringLiteral("category")).toString());
    });
}

SupportersFeature::~SupportersFeature() = default;
