#pragma once

// The contacts feature over a core of its own, with the helpers its tests share: the JSON of a
// request's body, a page reply, and running a client call to its end.

#include "features/contacts/contact_list_service.h"
#include "features/contacts/contacts_feature.h"
#include "services/contact_service.h"
#include "support/feature_rig.h"
#include "utils/json.h"

#include <QCoroTask>

#include <optional>

using ContactsRig = FeatureRig<ContactsFeature>;

inline QString contactsBodyText(const loopback::Request& request) { return QString::fromUtf8(request.body); }

// {"status": status, "data": {"items": items, "pagination": {...}}}
inline QByteArray contactsPageReply(const Json& items, int page, int totalPages, const char* status = "success")
{
    const Json body{{"status", status},
                    {"data",
                     {{"items", items},
                      {"pagination", {{"page", page}, {"limit", 25}, {"total", totalPages * 25}, {"totalPages", totalPages}}}}}};
    return QByteArray::fromStdString(body.dump());
}

// n contacts "p<first>" ... with names "Person <i>".
inline Json contactsPeople(int n, int first = 1)
{
    Json items = Json::array();
    for (int i = first; i < first + n; ++i) {
        items.push_back(Json{{"id", QStringLiteral("p%1").arg(i).toStdString()},
                             {"name", QStringLiteral("Person %1").arg(i).toStdString()},
                             {"email", QStringLiteral("p%1@example.org").arg(i).toStdString()}});
    }
    return items;
}

namespace contacts_rig_detail {
// Catches inside a coroutine of its own: QCoro 0.8's waitFor never returns from a task that throws.
template <class T>
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}
} // namespace contacts_rig_detail

// Runs the task to its end; the failure's message when it threw, none when it did not.
template <class T>
std::optional<QString> contactsFailureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(contacts_rig_detail::failureOf<T>(std::move(task)));
}
