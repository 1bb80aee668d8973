#pragma once

// What the assistant remembers about the leader: the memory inventory (the rules it keeps, its
// briefs and the captures waiting for review), the versions of a rule, and a rule edited or
// forgotten.
//
// Every failure reaches the caller as the shared client's request failure (HttpFailure): the
// transport's and the server's with their status, and a reply of the wrong shape with its
// sentence, so that it fails like a failed request and never reads as an empty memory. Nothing
// here catches, retries or silences the client's own error toast.

#include "features/memory/memory_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AuthService;
class DioClient;
class PreferenceStore;

// Holds only the HTTP client it sends through, the sign-in service and the store it reads the
// user from, and its clock; copy it freely.
class MemoryClient {
public:
    // http: the root's client, which outlives every copy; auth: whose session context and signed-in user name the history's user (once it is gone,
    // nobody's); preferences: where the leader last worked for is kept; now: the clock a missing
    // time reads as.
    MemoryClient(DioClient& http, const AuthService& auth, std::shared_ptr<const PreferenceStore> preferences, std::function<QDateTime()> now);

    // GET "/notes/memory", with "search" only when the trimmed text is not empty. A body that
    // is no object fails with "Unexpected memory inventory response shape", one whose "data" is
    // no object with "Memory inventory missing data field". A missing "updatedAt" reads as the
    // clock's now.
    QCoro::Task<MemoryInventory> getInventory(QString search = {}) const;
    // POST "/memory/recall" {"userId": historyUserId(), "historyFor": noteId}; the chain in the
    // server's order. Fails with "Unexpected memory history response shape", "Memory history
    // missing data field" or "Memory history missing chain field".
    QCoro::Task<QList<MemoryHistoryEntry>> getHistory(QString noteId) const;
    // PUT "/notes/<id>" {"title","content"} in that order; the reply is not read.
    QCoro::Task<void> updatePlaybook(QString noteId, QString content, QString title) const;
    // DELETE "/notes/<id>"; the reply is not read.
    QCoro::Task<void> deleteNote(QString noteId) const;

    // Whose history is asked for: the stored "lastLeaderId" when present and not empty (a
    // failing read is passed over), else the session context's user id, else the signed-in
    // user's, else "".
    QString historyUserId() const;

private:
    DioClient* m_http;
    QPointer<const AuthService> m_auth;
    std::function<QDateTime()> m_now;
    std::shared_ptr<const PreferenceStore> m_preferences;
};
