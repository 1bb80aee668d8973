#pragma once

// The mentions dossier resource of the main API: the ad-hoc dossier an administrator requests for
// any subject, the self-dossier, the live mentions of the day, the stored dossier reports and
// their PDFs. Holds no state; make one wherever it is needed. Every operation sends one request
// without retry; transport and HTTP failures pass through as the client's own HttpFailure.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// A reply the server refused: what() is "Exception: " followed by the server's message.
class MentionsDossierError : public std::runtime_error {
public:
    explicit MentionsDossierError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct SelfDossierResult {
    bool dispatched = false; // only the JSON boolean true
    QString message;         // the reply's "message", "I'm on it." when missing
    QString reportId;        // "data"."reportId" as text, empty when missing
};

struct AdHocDossierRequest {
    QString subjectName;
    QString recipientEmail;
    QStringList aliases;
    std::optional<QString> twitterHandle;
    std::optional<QString> linkedinHandle;
    QStringList regions;
    QStringList languages;
    QString period;

    // The request body in key order; lists, handles and the period only when not empty.
    Json toJson() const;
};

class DioClient;

class MentionsDossierService {
public:
    // Sends through http, which must outlive the service.
    explicit MentionsDossierService(DioClient& http)
        : m_http(http)
    {
    }

    // POST "/dossier/mentions". Fails (MentionsDossierError, after "[MentionsDossierService]
    // Backend rejected: <message>") only on an object reply whose "status" is neither "success"
    // nor "ok"; any other body, an empty one included, is success.
    QCoro::Task<void> requestDossier(AdHocDossierRequest request);
    // POST "/dossier/mentions/self" with {"period"}. A reply other than a success envelope fails
    // after "[MentionsDossierService] Self-dossier rejected: <message>".
    QCoro::Task<SelfDossierResult> requestSelfDossier(QString period);
    // GET "/dossier/mentions/current": its "data" map, when the reply is a success ("success"
    // true, or a success envelope) with a "data" map; else MentionsDossierError.
    QCoro::Task<Json> getCurrentMentions();
    // GET "/dossier/mentions/reports/<id>" (encoded as one segment): its "data" map, when the
    // reply is a success envelope with one; else MentionsDossierError.
    QCoro::Task<Json> getReport(QString reportId);
    // GET ".../reports/<id>/pdf": "data"."signedUrl" of a success envelope; none for any other
    // shape (raising nothing of its own).
    QCoro::Task<std::optional<QString>> getReportPdfUrl(QString reportId);

private:
    DioClient& m_http;
};
