#pragma once

// The library documents of the main API: one document by id and the pages of documents
// available to the user. Request failures, and records that fail to read, pass on to the
// caller after one log line; DocumentService is the caller that turns them into nothing.

#include "models/document.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class DioClient;

class DocumentRepository {
public:
    // Reads through http, which must outlive every copy.
    explicit DocumentRepository(DioClient& http)
        : m_http(&http)
    {
    }

    // GET "/documents/<id>": the record of a success envelope ("status" "success"/"ok", or
    // "success" true) whose "data" is a map; absent for any other answer.
    QCoro::Task<std::optional<Document>> getDocumentById(QString documentId);
    // GET "/documents/available" with "page", "limit" (page 1 of 20 when none is given) and
    // "formats" (the groups joined by ",", only when there are some). An answer that is not a
    // success gives an empty page of the page and limit asked for.
    QCoro::Task<PaginatedResponse<Document>> getAvailableDocuments(std::optional<QStringList> formats = std::nullopt,
                                                                   std::optional<PaginationParams> pagination = std::nullopt);

private:
    DioClient* m_http;
};
