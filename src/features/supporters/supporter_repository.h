#pragma once

// The "/supporters" resource of the main API: the leader's card, the supporter list and its tags,
// pledges and the supporter's own relationships. Every call ends in a ClientReply and never
// throws:
//   - ok with a value: the body's "status" was "success" (or "ok") and its "data" read;
//   - ok without a value (a card, a relationship), or with the empty value (a list, a page,
//     false): a reply that came but did not report success;
//   - notFound or failed: the request failed (an HTTP error status, no reply, a body or a record
//     that does not read), with the line "[SupporterRepository] Failed to ...: <error>" logged.
// A request still on its way when the repository goes ends normally: nothing of the repository
// is read once its reply comes.
// Ids and slugs go into the path as one encoded segment; "." and ".." (and an empty id) are
// refused before anything is sent, so text pasted by a user can never address another resource.

#include "features/supporters/records/supporter_records.h"
#include "models/pagination/pagination_models.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class DioClient;

class SupporterRepository {
public:
    // now: the time a record without its timestamps is read at (the clock's).
    SupporterRepository(DioClient& http, std::function<QDateTime()> now);

    QCoro::Task<ClientReply<MorvaneCard>> getMorvaneCard();
    QCoro::Task<ClientReply<MorvaneCard>> getMorvaneCardById(QString cardId);
    QCoro::Task<ClientReply<MorvaneCard>> getMorvaneCardBySlug(QString slug);
    QCoro::Task<ClientReply<MorvaneCard>> generateMorvaneCard();
    // Page 1 of 20 without a page request; "supportLevel" when a level is given; "tags" joined
    // by "," when the list is not empty.
    QCoro::Task<ClientReply<PaginatedResponse<EnrichedSupporter>>> getSupporters(
        std::optional<PaginationParams> page = std::nullopt, std::optional<SupportLevel> level = std::nullopt,
        QStringList tags = {});
    QCoro::Task<ClientReply<QStringList>> getAllTags();
    QCoro::Task<ClientReply<bool>> addTags(QStringList supporterIds, QStringList tags);
    QCoro::Task<ClientReply<bool>> removeTags(QStringList supporterIds, QStringList tags);
    // The "data" map; none for a null "data" or a reply that is not a success.
    QCoro::Task<ClientReply<Json>> updateSupporterStatus(QString supporterId);
    // The leader entries as plain maps (null data, a list, or {"leaders": [...]}).
    QCoro::Task<ClientReply<QList<Json>>> getMyLeaders();
    QCoro::Task<ClientReply<SupporterRelationship>> confirmSupport(ConfirmSupportRequest request);
    QCoro::Task<ClientReply<SupporterRelationship>> updateSupporterRelationship(QString leaderId, Json changes);
    QCoro::Task<ClientReply<SupporterRelationship>> withdrawSupport(QString leaderId);

    // The path segment of an id or slug; none for one that must not go into a path.
    static std::optional<QString> segment(const QString& id);

private:
    DioClient& m_http;
    std::function<QDateTime()> m_now;
};
