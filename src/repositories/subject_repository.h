#pragma once

// The subjects the user watches, for pickers that offer them. Holds no state.

#include "models/subject.h"

#include <QCoroTask>
#include <QList>

class SubjectRepository {
public:
    // GET "/subjects?limit=100", the list read from "data" (a list, or a map holding "items" or
    // "subjects"); on any failure or an unreadable reply the same from "/user/operates-subjects";
    // an empty list when both fail. Never throws. Failures are logged, a 404 is not.
    QCoro::Task<QList<Subject>> listSubjects();

    static constexpr int kLimit = 100;
};
