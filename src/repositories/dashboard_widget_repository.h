#pragma once

// The dashboard's widget resource of the main API: the settings of a card's widget instance and
// the resync of a card's shape. A request never throws: it ends in a typed reply. Only 200, 201
// and 204 count as done (204 has no body); any other status, a reply that never came and a
// failure outside the HTTP client are failures, told apart here and nowhere else.
//
// The repository holds nothing but the client, and its requests hold the client's engine for as
// long as they run, so a request still on its way when the repository goes ends normally.

#include "net/client_reply.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

class DioClient;

struct DashboardWidgetReply {
    bool ok = false; // 200, 201 or 204
    // The reply's status; none when no reply came (a refused connection, a time-out).
    std::optional<int> status;
    // The decoded reply, or the failure's decoded body; null when there was none.
    Json body;
    // Not ok: true when the HTTP client failed the request or it ended in an unexpected status;
    // false for a failure outside the client.
    bool httpFailure = false;
    // Not ok: the failure's own message ("Unexpected response (202)" for a success status other
    // than the three above).
    QString error;

    // The failure body's "message" text, else its "error" text (trimmed, non-empty); none for an
    // ok reply or without either.
    std::optional<QString> serverMessage() const;
};

// The address of a digest's audio, or why there is none.
struct DigestAudioUrl {
    std::optional<QString> url; // an http or https address
    QString error;              // set when url is none
};

class DashboardWidgetRepository {
public:
    explicit DashboardWidgetRepository(DioClient& client);

    // PATCH "/dashboard/widget-instance/<id>" with the patch as given (its keys in their order).
    // The caller shows its own message, so a failure raises no toast of the client's.
    QCoro::Task<DashboardWidgetReply> patchWidgetInstance(QString instanceId, Json patch) const;
    // POST "/dashboard/widgets/<shapeId>/resync" without a body.
    QCoro::Task<DashboardWidgetReply> resync(QString shapeId) const;

    // POST "/digest/<id>/audio" without a body and 30 s to answer, the one audio request of a
    // digest (the digests' own client sends it too, reading the reply its own way): ok for any
    // 2xx with the decoded body (null for none).
    static QCoro::Task<ClientReply<Json>> requestDigestAudio(DioClient& http, QString digestId);
    static constexpr std::chrono::seconds digestAudioTimeout{30};
    // The home's reading of that request: any 2xx reply's "data"."audioUrl". A reply without
    // one, or with an empty one, gives "No audioUrl in response"; an address of any scheme other
    // than http and https is refused, so that a reply cannot make the player open a local file
    // or another program.
    QCoro::Task<DigestAudioUrl> digestAudioUrl(QString digestId) const;

    // The demo's pitch document as markdown, on the main API.
    static QString pitchDocumentUrl();

private:
    DioClient* m_client;
};
