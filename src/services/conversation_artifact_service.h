#pragma once

// The artifacts bound to one conversation, from the main API.

#include "models/bound_artifact.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class DioClient;

class ConversationArtifactService {
public:
    ConversationArtifactService() = delete;
    // GET "/conversations/<id>/artifacts": the list under "artifacts" or "data"."artifacts";
    // elements that are not objects are skipped. Empty on any failure, which is logged and shows
    // no toast.
    static QCoro::Task<QList<BoundArtifact>> list(DioClient& http, QString conversationId);
    static QList<BoundArtifact> parseList(const Json& body);
};
