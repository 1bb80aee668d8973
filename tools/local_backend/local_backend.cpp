#include "local_backend.h"

#include "backend_area.h"

#include <QDebug>
#include <QFile>

namespace {
struct Service {
    const char* name;
    quint16 port;
};
// "camera" and "camera-viewer": the camera demo's analytics server (live counts and picture
// streams on one port, the viewer pages on the other), outside the backend in the real system.
constexpr Service kServices[] = {{"ai", 9996}, {"sm", 9997}, {"auth", 9998}, {"api", 9999}, {"camera", 9992}, {"camera-viewer", 9991}};

struct Area {
    const char* name;
    LocalBackend::AreaHandler handler;
};
std::vector<Area>& areas()
{
    static std::vector<Area> list;
    return list;
}
std::vector<std::pair<const char*, LocalBackend::StreamHandler>>& streamAreas()
{
    static std::vector<std::pair<const char*, LocalBackend::StreamHandler>> list;
    return list;
}
} // namespace

namespace local_backend_detail {
std::vector<std::shared_ptr<BackendArea>> buildTables();
}

LocalBackend::LocalBackend()
    : m_tables(local_backend_detail::buildTables())
{
}

LocalBackend::~LocalBackend() = default;

namespace {
// The backend whose request is being answered on this thread: where an older area that asks the
// backend for another answer (the menu counts read the lists) finds the route tables' stores.
thread_local LocalBackend* t_answering = nullptr;

} // namespace

std::optional<loopback::Reply> LocalBackend::olderAreasAnswer(const QString& service, const loopback::Request& request)
{
    for (const auto& area : areas()) {
        if (auto reply = area.handler(service, request)) return reply;
    }
    return std::nullopt;
}

std::optional<loopback::Reply> LocalBackend::answerHere(const QString& service, const loopback::Request& request)
{
    LocalBackend* const outer = t_answering;
    t_answering = this;
    std::optional<loopback::Reply> reply;
    for (const auto& table : m_tables) {
        if ((reply = table->answer(*this, service, request))) break;
    }
    if (!reply) reply = olderAreasAnswer(service, request);
    t_answering = outer;
    return reply;
}

bool LocalBackend::registerArea(const char* name, AreaHandler handler)
{
    areas().push_back({name, std::move(handler)});
    return true;
}

bool LocalBackend::registerStreams(const char* name, StreamHandler handler)
{
    streamAreas().emplace_back(name, std::move(handler));
    return true;
}

QByteArray LocalBackend::fixture(const QString& name)
{
    QFile f(QStringLiteral(":/local_backend/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool LocalBackend::start(bool ephemeralPorts)
{
    for (const auto& service : kServices) {
        auto server = std::make_unique<loopback::Server>();
        const QString name = QString::fromLatin1(service.name);
        server->setFallback([this, name](const loopback::Request& request) { return handle(name, request); });
        server->setUpgradeHandler([this, name](const loopback::Request& request, QTcpSocket* socket, const QByteArray& raw) {
            return takeUpgrade(name, request, socket, raw);
        });
        server->setStreamHandler([name](const loopback::Request& request, QTcpSocket* socket) {
            for (const auto& [area, handler] : streamAreas()) {
                if (handler(name, request, socket)) return true;
            }
            return false;
        });
        if (!server->listen(ephemeralPorts ? 0 : service.port)) {
            qCritical().noquote() << "[local_backend] Port" << service.port << "is taken; is another backend running?";
            return false;
        }
        qInfo().noquote() << "[local_backend]" << name << "service on " + server->origin();
        m_servers.emplace_back(name, std::move(server));
    }
    return true;
}

QString LocalBackend::origin(const QString& service) const
{
    for (const auto& [name, server] : m_servers) {
        if (name == service) return server->origin();
    }
    return {};
}

std::optional<loopback::Reply> LocalBackend::handle(const QString& service, const loopback::Request& request)
{
    qInfo().noquote() << "[local_backend]" << service << request.method << request.path;
    return answerHere(service, request);
}

bool LocalBackend::takeUpgrade(const QString& service, const loopback::Request& request, QTcpSocket* socket, const QByteArray& raw)
{
    LocalBackend* const outer = t_answering;
    t_answering = this;
    bool taken = false;
    for (const auto& table : m_tables) {
        if ((taken = table->takeUpgrade(*this, service, request, socket, raw))) break;
    }
    t_answering = outer;
    return taken;
}

LocalBackend& LocalBackend::answering()
{
    if (t_answering) return *t_answering;
    // A caller outside any backend (a test's own server) gets one backend of the process, made
    // on first use and kept to the end, so its stores last as long as the caller's requests.
    static LocalBackend* const shared = new LocalBackend;
    return *shared;
}

std::optional<loopback::Reply> LocalBackend::answer(const QString& service, const loopback::Request& request)
{
    return answering().answerHere(service, request);
}
