#pragma once

// The supporter calls of the associates tabs over one repository: the card and status calls
// answer none or false on any failure (with their line); the supporter list passes its failure on.

#include "features/supporters/supporter_repository.h"

class SupporterService {
public:
    explicit SupporterService(SupporterRepository& repository);

    QCoro::Task<std::optional<MorvaneCard>> getMorvaneCard();
    QCoro::Task<std::optional<MorvaneCard>> generateMorvaneCard();
    // Page 1 of 20, no filters; the repository's reply as it came.
    QCoro::Task<ClientReply<PaginatedResponse<EnrichedSupporter>>> getSupporters();
    // False at once, with nothing sent, for an id of blanks; true when the server gave a map back.
    QCoro::Task<bool> updateSupporterStatus(QString supporterId);
    QCoro::Task<bool> terminateSupporter(QString supporterId) { return updateSupporterStatus(std::move(supporterId)); }

private:
    SupporterRepository& m_repository;
};
