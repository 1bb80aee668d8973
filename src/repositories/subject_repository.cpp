#include "repositories/subject_repository.h"

#include "net/http_types.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

// The subjects of a list reply; throws json::TypeError for any other shape or an unreadable
// subject, so the caller falls back.
QList<Subject> subjectsOfReply(const Json& body)
{
    const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
    const Json* list = nullptr;
    if (data && data->is_array()) {
        list = data;
    } else if (data && data->is_object()) {
        for (const char* key : {"items", "subjects"}) {
            const Json* found = json::findExact(*data, key);
            if (found && found->is_array()) {
                list = found;
                break;
            }
        }
    }
    if (!list) json::exact::fail("data", "a list of subjects", data ? *data : Json());
    QList<Subject> out;
    for (const Json& item : *list) out.append(Subject::fromJson(item));
    return out;
}

void logSubjectFailure(const QString& path, const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error); failure && failure->statusCode() == 404) return;
    qCDebug(lcNet).noquote() << QStringLiteral("[SubjectRepository] Failed to list subjects from ") + path + QStringLiteral(": ")
            + record_fetch::describe(error);
}

} // namespace

QCoro::Task<QList<Subject>> SubjectRepository::listSubjects()
{
    try {
        auto task = record_fetch::get(QStringLiteral("/subjects"), {{QStringLiteral("limit"), QString::number(kLimit)}});
        const Json body = co_await std::move(task);
        co_return subjectsOfReply(body);
    } catch (const std::exception& error) {
        logSubjectFailure(QStringLiteral("/subjects"), error);
    }
    try {
        auto task = record_fetch::get(QStringLiteral("/user/operates-subjects"));
        const Json body = co_await std::move(task);
        co_return subjectsOfReply(body);
    } catch (const std::exception& error) {
        logSubjectFailure(QStringLiteral("/user/operates-subjects"), error);
    }
    co_return QList<Subject>{};
}
