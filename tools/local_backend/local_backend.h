#pragma once

#include "support/loopback_server.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <optional>
#include <vector>

// One loopback server per backend service, each on its local port. Each area of the client
// adds its endpoints in a file of its own with LOCAL_BACKEND_ENDPOINTS; a request goes to the
// first area that answers it.
class BackendArea;

class LocalBackend : public QObject {
    Q_OBJECT
public:
    // service: "auth", "api", "sm" or "ai".
    using AreaHandler = std::function<std::optional<loopback::Reply>(const QString& service, const loopback::Request&)>;

    LocalBackend();
    ~LocalBackend() override;

    // The backend's own store of type T (a feature area's records), made on first use and gone
    // with the backend, so that each backend a test starts begins from the seed.
    template <class T>
    T& store()
    {
        for (const auto& [type, object] : m_stores) {
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(object.get());
        }
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        m_stores.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    // The backend's time: the wall clock unless a test sets its own.
    QDateTime now() const { return m_now ? m_now() : QDateTime::currentDateTimeUtc(); }
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    // What this backend's route tables (BackendArea, in their registered order) and then the
    // older areas answer.
    std::optional<loopback::Reply> answerHere(const QString& service, const loopback::Request& request);
    // Listens on the fixed local ports; with ephemeralPorts each service takes a free port
    // (tests run beside a developer's backend and each other).
    bool start(bool ephemeralPorts = false);
    // "http://127.0.0.1:<port>" of a started service, empty for an unknown one.
    QString origin(const QString& service) const;

    static bool registerArea(const char* name, AreaHandler handler);
    // The answer of the backend answering on this thread (from an area that asks for another
    // answer), else of one backend of the process for callers outside any: its route tables,
    // then the first older area that answers; none when nothing does.
    static std::optional<loopback::Reply> answer(const QString& service, const loopback::Request& request);
    // The backend answering a request on this thread, else the process's shared one (made on
    // first use and kept to the end): where an older area finds the route tables' stores.
    static LocalBackend& answering();
    // The older areas' answer alone: what a route table that hands a request on calls (calling
    // answer() from a table would come back to it).
    static std::optional<loopback::Reply> olderAreasAnswer(const QString& service, const loopback::Request& request);
    // An area that answers some requests on the socket itself (an endless picture stream): it
    // takes the socket and returns true (see loopback::Server::setStreamHandler).
    using StreamHandler = std::function<bool(const QString& service, const loopback::Request&, QTcpSocket*)>;
    static bool registerStreams(const char* name, StreamHandler handler);
    // A file under fixtures/, compiled in.
    static QByteArray fixture(const QString& name);

private:
    std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request);
    // A websocket upgrade taken by the first route table with an upgrade route for it.
    bool takeUpgrade(const QString& service, const loopback::Request& request, QTcpSocket* socket, const QByteArray& raw);
    std::vector<std::pair<QString, std::unique_ptr<loopback::Server>>> m_servers;
    std::vector<std::shared_ptr<BackendArea>> m_tables;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_stores;
    std::function<QDateTime()> m_now;
};

#define LOCAL_BACKEND_ENDPOINTS(name, fn) static const bool name##_endpoints = LocalBackend::registerArea(#name, fn);
#define LOCAL_BACKEND_STREAMS(name, fn) static const bool name##_streams = LocalBackend::registerStreams(#name, fn);
