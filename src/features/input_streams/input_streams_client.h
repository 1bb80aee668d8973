#pragma once

// The list side of the input-stream resource of the main API: every source the assistant
// watches for the user, filtered by status and provider, and the change of one stream's status
// or cadence. It holds nothing but the shared client; calls never throw.
//
// listStreams ends in a ClientReply: ok with the page read (an envelope of any other shape reads
// as the empty page), failed for a request that failed or a row whose values have the wrong
// kind, which fails the whole list. patchStream ends in a flag: true when the server took it.

#include "features/input_streams/input_stream_row.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class DioClient;

class InputStreamsClient {
public:
    explicit InputStreamsClient(DioClient& http);

    // GET /bios/input-streams?status=<statuses>&limit=100&offset=0[&provider=<provider>]
    // statuses: a comma-separated list of status wire words ("ACTIVE,PAUSED"). provider: a
    // provider's wire word; none or empty lists every provider.
    QCoro::Task<ClientReply<InputStreamListResult>> listStreams(std::optional<QString> provider, QString statuses) const;

    // PATCH /bios/input-streams/<id> with {"status"?, "cadenceMinutes"?}, in that order. Neither
    // given: true at once, nothing sent. A 2xx reply (204 included) is true, anything else false.
    QCoro::Task<bool> patchStream(QString id, std::optional<int> cadenceMinutes, std::optional<InputStreamRowStatus> status) const;
    QCoro::Task<bool> pauseStream(QString id) const;
    QCoro::Task<bool> resumeStream(QString id) const;
    QCoro::Task<bool> archiveStream(QString id) const;

    // The page read from a list reply's body: none when a row cannot be read (it throws
    // json::TypeError then); the empty page for an envelope of another shape.
    static InputStreamListResult readList(const Json& body);

private:
    DioClient& m_http;
};
