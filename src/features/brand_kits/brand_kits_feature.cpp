/*
 * Sets up the kit client, the default file picker and the page builder in one constructor. The
 * registry keeps the builder and runs it later, so it reads m_repository and m_pick at that
 * moment: a picker put in with setPicker reaches the pages built after it, not those already
 * built. The pages borrow the client by reference, so the feature has to outlive them.
 */
#include "features/brand_kits/brand_kits_feature.h"

#include "app/open_file_request.h"
#include "features/brand_kits/brand_kit_page_controller.h"
#include "repositories/brand_kit_repository.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/team_context_access.h"

#include <QPointer>

namespace {
// One file or several through the window's open dialog; nothing when there is no window.
QCoro::Task<QStringList> pickThroughWindow(QPointer<Core> root, QStringList extensions, bool several)
{
    DialogHost* host = root ? root->rootNavigator() : nullptr;
    if (!host) co_return QStringList();
    if (several) {
        auto picking = pickFilesThroughHost(host, std::move(extensions));
        QStringList paths = co_await std::move(picking);
        co_return paths;
    }
    auto picking = pickFileThroughHost(host, std::move(extensions));
    const std::optional<QString> one = co_await std::move(picking);
    QStringList paths;
    // A single pick without a result becomes an empty list, so callers test one shape for both
    // modes.
    if (one) paths << *one;
    co_return paths;
}
} // namespace

BrandKitsFeature::BrandKitsFeature(Core& core)
    : m_repository(std::make_unique<BrandKitRepository>(core.http()))
{
    const QPointer<Core> root(&core);
    m_pick = [root](QStringList extensions, bool several) { return pickThroughWindow(root, std::move(extensions), several); };
    core.made<PageRegistry>().add(
        QStringLiteral("BrandKitPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/BrandKits/BrandKitPage.qml")),
        [this, root](const RouteState&, const QVariantMap&) -> QObject* {
            // In the user's own workspace every change is theirs; working for a leader, only
            // what the leader granted.
            const TeamContextAccess* team = root ? root->teamContext() : nullptr;
            // Without a team context or a current team this is true; with a current team it is
            // exactly the answer of hasPermission.
            const bool canManage = !team || !team->hasCurrentTeam() || team->hasPermission(QStringLiteral("brand_kit_management"));
            return new BrandKitPageController({*m_repository, root->toasts(), root->held<Router>(), canManage, m_pick});
        });
}

// Defined here because the header only forward-declares BrandKitRepository, and unique_ptr needs
// the complete type to delete it.
BrandKitsFeature::~BrandKitsFeature() = default;
