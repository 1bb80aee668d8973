#pragma once

// The pending-action resource of the main API: every request the lists, the detail page, the
// thread drafts and the decision drafts make of it, and the decisions they run with their toasts.
// A request never throws: it ends in a typed reply, and an HTTP 501 (the server cannot carry
// out that kind of action yet) is told apart as "not ready" here and nowhere else.
//
// The repository holds nothing but the client, and its requests hold the client's engine for
// as long as they run, so a request still on its way when the repository goes ends normally.

#include "app/toast_queue.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

class DioClient;
class QObject;

// How one request of the resource ended.
struct PendingActionReply {
    enum class Outcome {
        ok,       // a 2xx reply
        notReady, // HTTP 501
        failed,   // any other status, no reply at all, or a failure outside the HTTP client
    };
    Outcome outcome = Outcome::failed;
    // The decoded reply (ok), or the failure's decoded body; null when no reply came.
    Json body;
    // The reply's status; none when no reply came (a refused connection, a time-out).
    std::optional<int> status;
    // The size of the reply's body as it came: what a log may tell of it.
    qint64 bytes = 0;
    // Not ok: the failure's text for the debug log, and the failure as thrown, for callers that
    // pass it on. httpFailure is false only when something other than the HTTP client failed.
    QString error;
    std::exception_ptr exception;
    bool httpFailure = false;

    bool ok() const { return outcome == Outcome::ok; }
    bool notReady() const { return outcome == Outcome::notReady; }
    // The trimmed, non-empty "message" of a failure's body; none for an ok reply or without one.
    std::optional<QString> serverMessage() const;
    // The "data" map of an ok reply in the envelope that reports success ("status" "success" or
    // "ok"); none for anything else.
    std::optional<Json> envelopeData() const;
};

// One decision on a pending action as a list row or the detail page makes it: where it goes,
// what it sends, and what the user is told of each outcome.
struct PendingDecision {
    enum class Call { approve, reject, broadcastApprove, broadcastReject };
    Call call = Call::approve;
    QString id;
    std::optional<Json> body; // none: the request goes without a body
    QString successTitle;
    ToastVariant successVariant = ToastVariant::success;
    QString failureTitle;
    // The failure toast's second line: the server's message, else "Please try again.".
    bool failureMessage = true;
    // A 501 is shown as the warning "Not ready to send yet" (else as a failure), with a debug line
    // that starts with this tag and tells only the size of the reply.
    bool notReadyOn501 = false;
    QString notReadyLogTag = QStringLiteral("pending-action approve 501:");
    // The tag of the debug line of a failure outside the HTTP client ("[PendingReview]").
    QString logTag;
};

class PendingActionRepository {
public:
    explicit PendingActionRepository(DioClient& client);

    DioClient& client() const { return *m_client; }

    // GET /pending-actions with the query as given, in its order.
    QCoro::Task<PendingActionReply> list(QList<QPair<QString, QString>> query) const;
    // GET /broadcast/pending-actions/<id>: one record.
    QCoro::Task<PendingActionReply> get(QString id) const;
    // POST /pending-actions/<id>/approve and .../reject; none: no body.
    QCoro::Task<PendingActionReply> approve(QString id, std::optional<Json> body = std::nullopt) const;
    QCoro::Task<PendingActionReply> reject(QString id, std::optional<Json> body = std::nullopt) const;
    // POST /broadcast/pending-actions/<id>/approve and .../reject; none: no body.
    QCoro::Task<PendingActionReply> approveBroadcast(QString id, std::optional<Json> body = std::nullopt) const;
    QCoro::Task<PendingActionReply> rejectBroadcast(QString id, std::optional<Json> body = std::nullopt) const;
    // POST /pending-actions/bulk-approve or .../bulk-reject {"pendingActionIds": ids}.
    QCoro::Task<PendingActionReply> bulk(QStringList ids, bool approve) const;
    // POST /pending-actions/<id>/approve-all {"recipientsHash": hash}, or {} without one.
    QCoro::Task<PendingActionReply> approveAll(QString id, QString recipientsHash) const;
    // POST /pending-actions/<id>/approve-recipients {"recipientIds": ids}.
    QCoro::Task<PendingActionReply> approveRecipients(QString id, QStringList recipientIds) const;
    // GET /pending-actions/<id>/recipients-summary.
    QCoro::Task<PendingActionReply> recipientsSummary(QString id) const;
    // POST /pending-actions/<id>/compose {"channel": channel}.
    QCoro::Task<PendingActionReply> compose(QString id, QString channel) const;
    // POST /pending-actions/<id>/regenerate-draft {"guidance": trimmed guidance}, or {} when blank.
    QCoro::Task<PendingActionReply> regenerate(QString id, QString guidance) const;
    // POST /pending-actions/<id>/reopen without a body.
    QCoro::Task<PendingActionReply> reopen(QString id) const;

    // Runs one decision and tells the user how it went on `toasts`: the success toast, the
    // not-ready warning or the failure toast. When `context` (or the queue) is gone by the time
    // the answer comes, nobody is told.
    QCoro::Task<PendingActionReply::Outcome> decide(PendingDecision decision, QPointer<ToastQueue> toasts,
                                                    const QObject* context) const;
    // A bulk approve or decline of the ids; tells the user on `toasts` what the server did with
    // them ("3 items sent, 1 could not be sent") or that it failed. True when the server answered.
    QCoro::Task<bool> decideMany(QStringList ids, bool approve, QPointer<ToastQueue> toasts, const QObject* context) const;

    // Saves one media file of a record (a signed URL of any host: credentials go only to the
    // backend's) at the path. The request holds the client's engine, so it ends normally when
    // the client is replaced meanwhile. Throws on failure.
    QCoro::Task<void> downloadMedia(QString url, QString path) const;

private:
    DioClient* m_client;
};
