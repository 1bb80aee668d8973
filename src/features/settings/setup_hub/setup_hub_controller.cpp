/*
 * Shows who is signed in and turns taps on menu rows into callbacks. The row model reads its
 * counts through lambdas over the shared counts bus and rebuilds on each change notice. The
 * identity stays empty until start() reads it, so the text getters return their fallbacks before
 * that.
 */
#include "features/settings/setup_hub/setup_hub_controller.h"

#include "features/dashboard/data/menu_counts_bus.h"

// The lambdas bind to m_needs.counts, so m_needs must stay declared before m_rows.
SetupHubController::SetupHubController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_needs(std::move(needs))
    , m_rows({[&bus = m_needs.counts](const QString& key) { return bus.data().byKey(key); },
              [&bus = m_needs.counts]() -> std::optional<QHash<QString, int>> {
                  // No value means the counts are not in yet, which differs from a loaded but
                  // empty hash.
                  if (!bus.loaded()) return std::nullopt;
                  return bus.data().inputStreamsByProvider;
              },
              {},
              {},
              m_needs.team})
{
    MenuCountsBus& bus = m_needs.counts;
    m_rows.setMenu(MenuColumnModel::Setup);
    connect(&bus, &MenuCountsBus::changed, &m_rows, &MenuColumnModel::rebuild);
}

QString SetupHubController::displayName() const
{
    if (!m_identity) return {};
    const QString name = m_identity->name.trimmed();
    // A name of only spaces counts as missing, and the e-mail takes its place.
    return name.isEmpty() ? m_identity->email : name;
}

QString SetupHubController::subtitle() const
{
    if (!m_identity || m_identity->name.trimmed().isEmpty()) return {};
    return m_identity->email;
}

QString SetupHubController::initial() const
{
    const QString shown = displayName().trimmed();
    return shown.isEmpty() ? QStringLiteral("?") : shown.left(1).toUpper();
}

void SetupHubController::start()
{
    // Later calls do nothing, so the identity is read a single time.
    if (m_started) return;
    m_started = true;
    if (m_needs.user) m_identity = m_needs.user();
    Q_EMIT identityChanged();
    m_needs.counts.ensureLoaded();
    m_rows.rebuild();
}

void SetupHubController::open(int row)
{
    const QList<MenuColumnModel::Row>& rows = m_rows.rows();
    if (row < 0 || row >= rows.size() || rows.at(row).header) return;
    const MenuColumnModel::Row& tapped = rows.at(row);
    // The action is tested first, so such a row never pushes its route.
    if (tapped.action == QLatin1String("uploadLogs")) {
        if (m_needs.act) m_needs.act(MenuColumnModel::UploadLogs);
        return;
    }
    if (!tapped.route.isEmpty() && m_needs.push) m_needs.push(tapped.route);
}
