#include "features/supporters/supporter_service.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSupporters)

SupporterService::SupporterService(SupporterRepository& repository)
    : m_repository(repository)
{
}

QCoro::Task<std::optional<MorvaneCard>> SupporterService::getMorvaneCard()
{
    const ClientReply<MorvaneCard> reply = co_await m_repository.getMorvaneCard();
    if (!reply.ok()) qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterService] Failed to get Morvane Card: ") + reply.error;
    co_return reply.ok() ? reply.value : std::nullopt;
}

QCoro::Task<std::optional<MorvaneCard>> SupporterService::generateMorvaneCard()
{
    const ClientReply<MorvaneCard> reply = co_await m_repository.generateMorvaneCard();
    if (!reply.ok()) qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterService] Failed to generate Morvane Card: ") + reply.error;
    co_return reply.ok() ? reply.value : std::nullopt;
}

QCoro::Task<ClientReply<PaginatedResponse<EnrichedSupporter>>> SupporterService::getSupporters()
{
    ClientReply<PaginatedResponse<EnrichedSupporter>> reply = co_await m_repository.getSupporters();
    if (!reply.ok()) qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterService] Failed to get supporters: ") + reply.error;
    co_return reply;
}

QCoro::Task<bool> SupporterService::updateSupporterStatus(QString supporterId)
{
    if (supporterId.trimmed().isEmpty()) {
        qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterService] Supporter ID cannot be empty");
        co_return false;
    }
    const ClientReply<Json> reply = co_await m_repository.updateSupporterStatus(supporterId);
    if (!reply.ok()) qCDebug(lcSupporters).noquote() << QStringLiteral("[SupporterService] Failed to update supporter status: ") + reply.error;
    co_return reply.ok() && reply.value.has_value();
}
