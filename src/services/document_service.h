#pragma once

// The library documents for callers that must not fail: a record, an empty list or nothing,
// with the reason in the log. One unreadable document of a page empties the whole answer.

#include "models/document.h"
#include "models/pagination/pagination_models.h"
#include "repositories/document_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DocumentService {
public:
    explicit DocumentService(DocumentRepository repository = {})
        : m_repository(repository)
    {
    }

    QCoro::Task<std::optional<Document>> getDocumentById(QString documentId);
    QCoro::Task<QList<Document>> getAvailableDocuments(QStringList formats, std::optional<PaginationParams> pagination = std::nullopt);

private:
    DocumentRepository m_repository;
};
