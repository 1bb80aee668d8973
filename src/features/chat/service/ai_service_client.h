#pragma once

// The chat's requests to the AI service: the turn and the answer that resumes a paused run,
// both read as a streamed reply, the check whether a run is still going, and the server-side
// stop. They go through an engine of their own whose time-outs last as long as a connection
// lives: the assistant may work for many minutes before and between the pieces of its answer.
// The checks and the stop set their own short time-outs per request.

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class CancelToken;
class DioClient;
class HttpEngine;
class HttpHeaders;
class HttpStream;
class HttpTransport;

class AiServiceClient {
public:
    // Its credentials come from http (the root's client, which outlives the chat); transport:
    // the network when null.
    explicit AiServiceClient(DioClient& http, std::shared_ptr<HttpTransport> transport = nullptr);
    ~AiServiceClient();
    AiServiceClient(const AiServiceClient&) = delete;
    AiServiceClient& operator=(const AiServiceClient&) = delete;

    // The chat turn endpoint (turns and interrupt answers alike).
    static QString respondUrl();

    // The bearer token (refreshed first when it has expired) and the delegation headers.
    // Awaited apart from the request, so that a caller can drop a turn that ended meanwhile
    // before anything leaves. Throws when the credential store cannot be read.
    QCoro::Task<HttpHeaders> authHeaders();

    // POSTs the JSON body to the turn endpoint with the given credentials and opens its reply
    // stream; the conversation id, when there is one, also goes in the "x-conversation-id"
    // header. Completes when the reply's headers are in. Throws HttpFailure (a status outside
    // 2xx comes with its whole body) or the cancel's failure.
    QCoro::Task<std::shared_ptr<HttpStream>> openReply(HttpHeaders auth, QByteArray body,
                                                       std::optional<QString> conversationId,
                                                       std::shared_ptr<CancelToken> cancel);

    // Whether a run of the conversation is active, asked with a 5 s time-out; none when the
    // server gave no usable answer or the client went meanwhile (any failure is logged, never
    // thrown).
    QCoro::Task<std::optional<bool>> fetchRunStatus(QString conversationId);

    // Asks the server to stop the conversation's run, with a 3 s time-out. Best effort: a
    // failure is logged only.
    QCoro::Task<void> stopRun(QString conversationId);

private:
    std::shared_ptr<HttpEngine> engine();

    DioClient& m_http;
    std::shared_ptr<HttpTransport> m_transport;
    std::shared_ptr<HttpEngine> m_engine;
    // Expires with the client: a check or stop whose client went while its credentials were
    // read sends nothing.
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
};
