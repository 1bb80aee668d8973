#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

// The platform's view of the network: a list of active connection kinds ("wifi", "ethernet",
// "mobile", "vpn", "bluetooth", "other", "none").
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QStringList current() const = 0;
    // False when the platform offers no way to watch the network.
    virtual bool isAvailable() const = 0;
Q_SIGNALS:
    void changed(const QStringList& kinds);
};

// Over QNetworkInformation. Where no backend is loaded it reports an unknown state.
class NetworkInformationMonitor final : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit NetworkInformationMonitor(QObject* parent = nullptr);
    QStringList current() const override;
    bool isAvailable() const override;
};

// Watches connectivity and records whether the machine is disconnected. Nothing holds requests
// back because of it; it writes each change to the debug log.
class ConnectivityService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool disconnected READ isDisconnected NOTIFY disconnectedChanged)
public:
    explicit ConnectivityService(std::unique_ptr<ConnectivityMonitor> monitor = nullptr, QObject* parent = nullptr);
    void init();
    bool isDisconnected() const { return m_disconnected; }
    static bool isDisconnectedState(const QStringList& kinds);

Q_SIGNALS:
    void disconnectedChanged();

private:
    void onConnectivityChanged(const QStringList& kinds);
    std::unique_ptr<ConnectivityMonitor> m_monitor;
    bool m_disconnected = false;
    bool m_started = false;
    QStringList m_last;
};
