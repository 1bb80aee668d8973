#pragma once

// The main API's client of digests: the history in pages of 20, the latest digest, one digest by
// id, and the generation of a digest's audio, which the home's digest rows ask for too. It holds
// the shared HTTP client by reference and no state; no call throws: a failure is logged as one
// "[DigestRepository] " line and answered with the call's failure value. Ids go into paths as one
// percent-encoded segment.

#include "features/digests/records/digest.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QLoggingCategory>

#include <chrono>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDigests)

class Clock;
class DioClient;

class DigestRepository {
public:
    static constexpr int pageSize = 20;

    DigestRepository(DioClient& http, const Clock& clock);

    // GET "/digest/history" with "page" and "limit": the page as the body reads, whether or not
    // it says success (no body: no digests, page 1 of 1). Failure: no digests, page = the page
    // asked for, total pages 0.
    QCoro::Task<DigestListResponse> getDigests(int page);
    // GET "/digest/latest": the body's "data" when the body reports success; else none.
    QCoro::Task<std::optional<Digest>> getLatestDigest();
    // GET "/digest/<id>": the body's "data", else the body itself; none for no body.
    QCoro::Task<std::optional<Digest>> getDigest(QString id);
    // POST "/digest/<id>/audio" (no body, 30 s to answer): the body's "data" map when the body
    // reports success; else none.
    QCoro::Task<std::optional<Json>> generateAudio(QString id);

private:
    DioClient& m_http;
    const Clock& m_clock;
};
