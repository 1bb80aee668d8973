/*
 * Serves the HTTP engine's requests in-process, from one session object. send() parses the
 * request, lets the route table answer it and wraps the outcome in a reply that reports through
 * its signals on a later turn of the event loop. An exception on the way becomes a failed reply
 * carrying the exception's text. Starting a simulation builds session, transport and engine in
 * that order, each handed to the next.
 */
#include "features/onboarding/simulated/simulated_onboarding_dio.h"

#include "net/http_engine.h"
#include "features/onboarding/simulated/simulated_onboarding_routes.h"
#include "features/onboarding/simulated/simulated_onboarding_session.h"
#include "features/onboarding/simulated/simulated_onboarding_transport.h"
#include "utils/json.h"

#include <QTimer>
#include <QUrlQuery>

#include <exception>

namespace {

class SimulatedTransportReply final : public TransportReply {
public:
    // An answered request.
    SimulatedTransportReply(int status, QByteArray body)
        : m_status(status)
        , m_body(std::move(body))
    {
        // The zero timer lets send() return first, so the caller can connect to the signals before
        // they fire. With this as the context object, a reply deleted early is not called back.
        QTimer::singleShot(0, this, [this] { complete(); });
    }
    // A failed one.
    explicit SimulatedTransportReply(QString failure)
        : m_error(TransportError::other)
        , m_errorString(std::move(failure))
    {
        QTimer::singleShot(0, this, [this] { complete(); });
    }

    int statusCode() const override { return m_status; }
    QList<QPair<QString, QString>> headers() const override
    {
        if (!m_headersAvailable) return {};
        return {{QStringLiteral("content-type"), QStringLiteral("application/json")}};
    }
    // Hands the body out once; a second read gives an empty array.
    QByteArray readAll() override { return std::exchange(m_pending, {}); }
    bool isFinished() const override { return m_finished; }
    bool headersAvailable() const override { return m_headersAvailable; }
    TransportError error() const override { return m_error; }
    QString errorString() const override { return m_errorString; }
    void abort() override
    {
        // Setting m_finished before the signal makes the pending timer call return at once, so a
        // reply aborted before completion emits finished() a single time.
        if (m_finished) return;
        m_finished = true;
        m_error = TransportError::aborted;
        m_errorString = QStringLiteral("Request aborted");
        Q_EMIT finished();
    }

private:
    void complete()
    {
        if (m_finished) return;
        // A failed reply skips this block: it goes straight to finished(), its headers stay
        // unavailable and its status stays 0. An answer with no body, such as a 204, announces its
        // headers but emits no readyRead().
        if (m_error == TransportError::none) {
            m_headersAvailable = true;
            Q_EMIT headersReceived();
            if (!m_body.isEmpty()) {
                m_pending = std::exchange(m_body, {});
                Q_EMIT readyRead();
            }
        }
        m_finished = true;
        Q_EMIT finished();
    }

    int m_status = 0;
    QByteArray m_body;
    QByteArray m_pending;
    bool m_headersAvailable = false;
    bool m_finished = false;
    TransportError m_error = TransportError::none;
    QString m_errorString;
};

} // namespace

SimulatedOnboardingTransport::SimulatedOnboardingTransport(std::unique_ptr<SimulatedOnboardingSession> session)
    : m_session(std::move(session))
{
}

SimulatedOnboardingTransport::~SimulatedOnboardingTransport() = default;

TransportReply* SimulatedOnboardingTransport::send(const TransportRequest& request)
{
    // The path as sent, still percent-encoded; scheme, host, query and fragment dropped.
    const QString path = request.url.path(QUrl::FullyEncoded);
    const QUrlQuery query(request.url);
    // A body that does not parse is treated like a missing one, as an empty object.
    const Json body = request.hasBody ? json::parse(request.body).value_or(Json::object()) : Json::object();
    try {
        const SimulatedFixtureResponse answer = answerSimulatedOnboardingRequest(*m_session, request.method, path, query, body);
        const QByteArray bytes = answer.body ? QByteArray::fromStdString(json::dump(*answer.body)) : QByteArray();
        return new SimulatedTransportReply(answer.statusCode, bytes);
    } catch (const std::exception& e) {
        return new SimulatedTransportReply(QString::fromUtf8(e.what()));
    }
}

void startSimulatedOnboarding(SimulatedOnboardingDio& slot, const Clock& clock, std::optional<QString> professionType,
                              bool newFlow, int atPhaseIndex)
{
    // The slot is assigned last, so a constructor that throws cannot disturb the engine already
    // there.
    auto session = std::make_unique<SimulatedOnboardingSession>(clock, std::move(professionType), atPhaseIndex, newFlow);
    auto transport = std::make_shared<SimulatedOnboardingTransport>(std::move(session));
    slot.active = std::make_shared<HttpEngine>(std::move(transport));
}
