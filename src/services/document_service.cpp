/*
 * Wraps the document repository so that a std::exception from it stops here: each coroutine awaits
 * the repository inside a try block, logs what it catches and returns a substitute value. The two
 * single-document reads make the same repository call and differ only in how much of a failure the
 * caller learns.
 */
#include "services/document_service.h"

#include "services/record_fetch.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Document>> DocumentService::getDocumentById(QString documentId)
{
    try {
        co_return co_await m_repository.getDocumentById(documentId);
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DocumentService] Failed to fetch document ") + documentId + QStringLiteral(": ")
                                       + record_fetch::describe(error);
    }
    co_return std::nullopt;
}

QCoro::Task<record_fetch::Read<Document>> DocumentService::readDocumentById(QString documentId)
{
    record_fetch::Read<Document> read;
    try {
        read.record = co_await m_repository.getDocumentById(documentId);
        // An empty optional is a read that completed without a document, so it is settled here; a
        // thrown error gets its outcome from outcomeOf below.
        read.outcome = read.record ? record_fetch::ReadOutcome::found : record_fetch::ReadOutcome::notFound;
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DocumentService] Failed to fetch document ") + documentId + QStringLiteral(": ")
                                       + record_fetch::describe(error);
        read.outcome = record_fetch::outcomeOf(error);
    }
    co_return read;
}

QCoro::Task<QList<Document>> DocumentService::getAvailableDocuments(QStringList formats, std::optional<PaginationParams> pagination)
{
    try {
        const PaginatedResponse<Document> page = co_await m_repository.getAvailableDocuments(formats, pagination);
        // Passes on the items alone, without the page's other data.
        co_return page.items;
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DocumentService] Failed to get documents: ") + record_fetch::describe(error);
    }
    co_return QList<Document>{};
}
