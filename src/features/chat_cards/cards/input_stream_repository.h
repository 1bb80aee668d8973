#pragma once

// The input-stream resource of the main API: the cadence change a strategy draft's source row
// saves. A request never throws: it ends in a typed reply that says what the server applied.
//
// The repository holds nothing but the client, and its request holds the client's engine for as
// long as it runs, so a change still on its way when the repository goes ends normally.

#include <QCoroTask>
#include <QString>

#include <optional>

class DioClient;

// How a cadence change ended.
struct CadenceChange {
    enum class Outcome {
        applied,    // a 2xx reply whose body is a map, bare or in the {"status", "data"} envelope
        unreadable, // a 2xx reply of any other shape: nothing to reconcile
        failed,     // an error status, no reply at all, or a failure outside the HTTP client
    };
    Outcome outcome = Outcome::failed;
    // applied: the cadence the server applied (none when its reply names none), and its note on
    // the change: the adjustment's message, empty when the adjustment has none, none without one.
    std::optional<int> appliedMinutes;
    std::optional<QString> adjustmentMessage;
    // failed: the "message" text of the failure's body, as it came; none without a reply or one.
    std::optional<QString> serverMessage;
};

class InputStreamRepository {
public:
    explicit InputStreamRepository(DioClient& client);

    // PATCH /bios/input-streams/<id> with {"cadenceMinutes": minutes}.
    QCoro::Task<CadenceChange> setCadence(QString streamId, int minutes) const;

private:
    DioClient* m_client;
};
