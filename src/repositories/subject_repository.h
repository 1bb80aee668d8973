#pragma once

// The subjects the user watches: the list (for the subjects page and the pickers that offer
// them) and stopping to watch one. Holds no state; calls go through the shared HTTP client and
// never throw: a failure is logged as one "[SubjectRepository] " line and answered with an empty
// list or false. Ids go into paths as one percent-encoded segment.

#include "models/subject.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class DioClient;

class SubjectRepository {
public:
    // Sends through http, which must outlive the repository.
    explicit SubjectRepository(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/subjects?limit=100", read as readSubjectList says; when that reply cannot be read or
    // the request fails, the same from "/user/operates-subjects"; an empty list when both fail.
    // An HTTP failure of the first other than 404 is logged with its status, any other error as
    // "unexpected"; an unreadable reply is not logged.
    QCoro::Task<QList<Subject>> listSubjects();
    // DELETE "/subjects/<id>": true for a 2xx. A refusal of the user's right (401, 403) ends
    // there with false; any other failure asks DELETE "/user/operates-subjects/<id>" instead,
    // whose 2xx gives true.
    QCoro::Task<bool> stopWatching(QString id);

    // A list reply: none when it cannot be read (no map; "data" neither list nor map; the list
    // of a "data" map null); its map entries, other entries skipped. "data" a list, or a map's
    // "items", else its "subjects" when "items" is missing or null. Throws json::TypeError when
    // the list taken is of another kind or an entry does not read.
    static std::optional<QList<Subject>> readSubjectList(const Json& body);

    static constexpr int kLimit = 100;

private:
    DioClient& m_http;
};
