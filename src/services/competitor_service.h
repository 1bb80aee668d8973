#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

// One tracked account of a competitor, flattened with its person's id and name.
struct Competitor {
    QString id; // the account's
    QString competitorUserId;
    QString platform;
    QString platformHandle;
    QString name;
};

// The competitors the leader watches, from the main API. Holds no state.
class CompetitorService {
public:
    // GET "/competitors": one row per account of every person in "data"."items", persons and
    // accounts in server order. Another status, a text key of another kind, "accounts" that is
    // no list, or any failure gives the empty list with "[CompetitorService] Failed to fetch
    // competitors: " in the log. Never throws.
    QCoro::Task<QList<Competitor>> getCompetitors();
};
