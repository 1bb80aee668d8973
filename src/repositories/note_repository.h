#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

// The note resource of the main API: the reply of one note as the server sends it.
class NoteRepository {
public:
    // GET "/notes/<id>"; the decoded body. Throws HttpFailure.
    QCoro::Task<Json> fetchNote(QString id);
};
