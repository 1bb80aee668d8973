/*
 * Turns the platform's network state into a list of kinds and reduces that list to one
 * disconnected flag. The monitor emits a fresh list on each platform signal; the service drops
 * repeats, logs the rest and signals when the flag flips. init() has to run before the flag means
 * anything: until then it stays false and no monitor is connected.
 */
#include "app/connectivity_service.h"

#include "utils/log_categories.h"

#include <QNetworkInformation>

namespace {
// Reachability is checked before the medium, so a cable that is plugged in but offline gives
// "none", not "ethernet". Unknown reachability gives "other", which counts as connected.
QStringList kindsOf(const QNetworkInformation* info)
{
    if (!info) return {QStringLiteral("other")};
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) return {QStringLiteral("none")};
    if (info->reachability() == QNetworkInformation::Reachability::Unknown) return {QStringLiteral("other")};
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
    case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
    case QNetworkInformation::TransportMedium::Bluetooth: return {QStringLiteral("bluetooth")};
    default: return {QStringLiteral("other")};
    }
}
} // namespace

NetworkInformationMonitor::NetworkInformationMonitor(QObject* parent)
    : ConnectivityMonitor(parent)
{
    // The backend is one instance for the whole process, so it is loaded just once; if loading
    // fails, instance() stays null and isAvailable() returns false.
    if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
    if (auto* info = QNetworkInformation::instance()) {
        // One network change can fire both signals, and each sends the full list; the service
        // filters out the second when it is equal.
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this, info] { Q_EMIT changed(kindsOf(info)); });
        connect(info, &QNetworkInformation::transportMediumChanged, this, [this, info] { Q_EMIT changed(kindsOf(info)); });
    }
}

QStringList NetworkInformationMonitor::current() const { return kindsOf(QNetworkInformation::instance()); }
bool NetworkInformationMonitor::isAvailable() const { return QNetworkInformation::instance() != nullptr; }

ConnectivityService::ConnectivityService(std::unique_ptr<ConnectivityMonitor> monitor, QObject* parent)
    : QObject(parent)
    , m_monitor(std::move(monitor))
{
}


// One kind other than "none" is enough to be connected: {"none", "wifi"} gives false, while
// {"none"} and an empty list give true.
bool ConnectivityService::isDisconnectedState(const QStringList& kinds)
{
    for (const QString& kind : kinds) {
        if (kind != QLatin1String("none")) return false;
    }
    return true;
}

void ConnectivityService::init()
{
    if (m_started) return;
    m_started = true;
    if (!m_monitor) m_monitor = std::make_unique<NetworkInformationMonitor>();
    if (!m_monitor->isAvailable()) {
        // Without a way to watch the network, assume it is there: nothing is held back for it.
        qCDebug(lcNet).noquote() << "[ConnectivityService] No connectivity backend available; reporting connected";
        m_disconnected = false;
        return;
    }
    // Kept as the baseline, so a first report equal to the initial state is dropped.
    m_last = m_monitor->current();
    m_disconnected = isDisconnectedState(m_last);
    qCDebug(lcNet).noquote() << "[ConnectivityService] Initial state: " + QString(m_disconnected ? "disconnected" : "connected");
    connect(m_monitor.get(), &ConnectivityMonitor::changed, this, &ConnectivityService::onConnectivityChanged);
    qCDebug(lcNet).noquote() << "[ConnectivityService] Started monitoring connectivity";
}

void ConnectivityService::onConnectivityChanged(const QStringList& kinds)
{
    if (kinds == m_last) return; // equal states are not reported twice
    m_last = kinds;
    const bool disconnected = isDisconnectedState(kinds);
    qCDebug(lcNet).noquote() << "[ConnectivityService] Connectivity changed: [" + kinds.join(QStringLiteral(", ")) + "] (disconnected: "
            + (disconnected ? "true" : "false") + ")";
    // Going from "wifi" to "ethernet" is logged above but emits nothing here, as the flag stays
    // false.
    if (disconnected != m_disconnected) {
        m_disconnected = disconnected;
        Q_EMIT disconnectedChanged();
    }
}
