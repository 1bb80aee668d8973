#pragma once

// The competitors the leader watches, from the main API: the people with their tracked
// accounts, one person with the activity collected from them, and adding and removing a
// tracked account. Holds no state; no call throws: a failure is logged as one
// "[CompetitorService] " line and answered with an empty list, none or false. A reply succeeds
// when its envelope's "status" is "success" or "ok". Reading is strict: a text key of another
// kind, "accounts" or "activity" that is no list, or "activityWindowHours" that is no number
// fails the whole reply.

#include "utils/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DioClient;

// One tracked account of a competitor, flattened with its person's id and name.
struct Competitor {
    QString id; // the account's
    QString competitorUserId;
    QString platform;
    QString platformHandle;
    QString name;
};

struct CompetitorAccount {
    QString id;
    QString platform;
    QString platformHandle;
    std::optional<QString> label;
    std::optional<QString> displayName;
    std::optional<QString> platformUsername;

    static CompetitorAccount fromJson(const Json& json);
};

struct CompetitorPerson {
    QString competitorUserId;
    QString name;
    QList<CompetitorAccount> accounts;

    static CompetitorPerson fromJson(const Json& json);
    // The accounts' platforms upper-cased, each once, in first-seen order.
    QStringList platforms() const;
    // One row per account, in account order.
    QList<Competitor> toFlatRows() const;
};

struct CompetitorActivityItem {
    QString title;
    QString source;
    QString platform;
    std::optional<QString> sourceUrl;
    QDateTime createdAt; // the start of the epoch when missing or unreadable

    static CompetitorActivityItem fromJson(const Json& json);
};

struct CompetitorDetail {
    static constexpr int defaultWindowHours = 720;
    CompetitorPerson person;
    QList<CompetitorActivityItem> activity;
    int activityWindowHours = defaultWindowHours;

    static CompetitorDetail fromJson(const Json& json);
};

class CompetitorService {
public:
    // Sends through http, which must outlive the service.
    explicit CompetitorService(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/competitors": the persons of "data"."items", in server order.
    QCoro::Task<QList<CompetitorPerson>> getCompetitorPersons();
    // The same, with none for a failure (logged), so that a list on screen can stay as it is.
    QCoro::Task<std::optional<QList<CompetitorPerson>>> fetchCompetitorPersons();
    // The same, one row per account of every person, persons and accounts in server order.
    QCoro::Task<QList<Competitor>> getCompetitors();
    // GET "/competitors/person/<id>": the person with its activity; none for a failure or a
    // "data" that is no map.
    QCoro::Task<std::optional<CompetitorDetail>> getCompetitorDetail(QString competitorUserId);
    // POST "/competitors" with {"platform", "handle"} and "label" when it is not empty.
    QCoro::Task<bool> addCompetitor(QString handle, QString label, QString platform);
    // DELETE "/competitors/<account id>".
    QCoro::Task<bool> removeCompetitor(QString accountId);

private:
    DioClient& m_http;
};
