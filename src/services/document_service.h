#pragma once

// The library documents for callers that must not fail: a record, an empty list or nothing,
// with the reason in the log. One unreadable document of a page empties the whole answer.

#include "models/document.h"
#include "models/pagination/pagination_models.h"
#include "repositories/document_repository.h"
#include "services/record_read.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DocumentService {
public:
    explicit DocumentService(DocumentRepository repository)
        : m_repository(repository)
    {
    }
    // Over the library of http, the caller's root's client.
    explicit DocumentService(DioClient& http)
        : m_repository(http)
    {
    }

    QCoro::Task<std::optional<Document>> getDocumentById(QString documentId);
    // The same read for a page that must tell a document the library does not have from one it
    // could not read: notFound for a 404 and for a reply without a record (not a success, or its
    // "data" no map); failed for any other failure, after the same log line. Never throws.
    QCoro::Task<record_fetch::Read<Document>> readDocumentById(QString documentId);
    QCoro::Task<QList<Document>> getAvailableDocuments(QStringList formats, std::optional<PaginationParams> pagination = std::nullopt);

private:
    DocumentRepository m_repository;
};
