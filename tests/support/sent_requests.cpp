/*
 * Weighs what an HTTP client sends against what a loopback server reads, so that a test can wait
 * until nothing is still on its way. An interceptor in the client and a connection to the server's
 * signal write to one shared ledger, and the settle methods poll it until the two sides agree.
 * Both writers hold the ledger weakly, because they stay installed after the SentRequests object
 * is gone and must then do nothing.
 */
#include "support/sent_requests.h"

#include "support/settle.h"

#include "net/dio_client.h"

#include <QDebug>
#include <QTest>

struct SentRequests::Ledger {
    QList<QPair<QString, QString>> sent;    // method and path
    QList<QPair<QString, QString>> arrived;
    int answered = 0;

    // The first request sent that the server has not read (as often as it was sent).
    std::optional<QPair<QString, QString>> missing() const
    {
        // Strikes one arrival off a copy for each request sent, so repeats count: two GET /a sent
        // and one arrived leave the second missing. Arrivals that match nothing sent are ignored.
        QList<QPair<QString, QString>> unread = arrived;
        for (const auto& request : sent) {
            if (!unread.removeOne(request)) return request;
        }
        return std::nullopt;
    }
};

namespace {
class LedgerInterceptor final : public HttpInterceptor {
public:
    explicit LedgerInterceptor(std::weak_ptr<SentRequests::Ledger> ledger)
        : m_ledger(std::move(ledger))
    {
    }
    QCoro::Task<RequestOptions> onRequest(RequestOptions options) override
    {
        if (auto ledger = m_ledger.lock()) ledger->sent.append({options.method.toUpper(), options.uri.path(QUrl::FullyDecoded)});
        co_return options;
    }
    QCoro::Task<HttpResponse> onResponse(HttpResponse response) override
    {
        if (auto ledger = m_ledger.lock()) ++ledger->answered;
        co_return response;
    }
    QCoro::Task<std::optional<HttpResponse>> onError(HttpFailure failure) override
    {
        (void)failure;
        // A failure counts as an answer too; otherwise settleAnswered() would run into its
        // time-out after a failed request.
        if (auto ledger = m_ledger.lock()) ++ledger->answered;
        co_return std::nullopt;
    }

private:
    std::weak_ptr<SentRequests::Ledger> m_ledger;
};
} // namespace

SentRequests::SentRequests(loopback::Server& server, DioClient& http)
    : m_server(server)
    , m_ledger(std::make_shared<Ledger>())
{
    // Added last, so it sees the request as the other interceptors leave it, as it goes out.
    http.engine().addInterceptor(std::make_shared<LedgerInterceptor>(m_ledger));
    QObject::connect(&m_server, &loopback::Server::requestReceived, &m_server,
                     [ledger = std::weak_ptr<Ledger>(m_ledger)](const loopback::Request& request) {
                         if (auto l = ledger.lock()) l->arrived.append({request.method.toUpper(), request.path});
                     });
}

SentRequests::~SentRequests() = default;

int SentRequests::count() const { return static_cast<int>(m_ledger->sent.size()); }

bool SentRequests::settle(int timeoutMs)
{
    // The leading :: picks the free function; a plain settle() would find this member and recurse.
    if (!::settle()) return false;
    if (!QTest::qWaitFor([this] { return !m_ledger->missing(); }, timeoutMs)) {
        const auto missing = m_ledger->missing();
        qWarning().noquote() << "SentRequests::settle(): the server never read" << missing->first << missing->second;
        return false;
    }
    return ::settle();
}

bool SentRequests::settleAnswered(int timeoutMs)
{
    if (!settle(timeoutMs)) return false;
    // This wait gets the full timeoutMs again, on top of what settle() used.
    if (!QTest::qWaitFor([this] { return m_ledger->answered >= m_ledger->sent.size(); }, timeoutMs)) {
        qWarning().noquote() << "SentRequests::settleAnswered():" << m_ledger->sent.size() - m_ledger->answered
                             << "of the requests sent were never answered";
        return false;
    }
    return ::settle();
}
