#pragma once

// A small stateful task server for the task pages' tests: the tasks it holds answer
// "GET /tasks/<id>" and the list, edits change them as the real server would, and every
// request is still recorded by the loopback server. Members answer "GET /teams/members".

#include "support/loopback_server.h"
#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <string_view>

namespace task_pages_test {

class TaskServer {
public:
    explicit TaskServer(loopback::Server& server)
    {
        server.setFallback([this](const loopback::Request& r) { return answer(r); });
    }

    void put(const char* taskJson)
    {
        Json task = *json::parse(std::string_view(taskJson));
        const QString id = QString::fromStdString(task["id"].get<std::string>());
        if (!m_tasks.contains(id)) m_order << id;
        m_tasks.insert(id, task);
    }
    void setMembers(const char* membersJson) { m_members = *json::parse(std::string_view(membersJson)); }
    Json& task(const QString& id) { return m_tasks[id]; }
    // The requests for the whole list (not a parent's children).
    static int listGets(const loopback::Server& server)
    {
        int n = 0;
        for (const loopback::Request& r : server.requestsTo(QStringLiteral("GET"), QStringLiteral("/tasks")))
            if (!r.query.hasQueryItem(QStringLiteral("parentTaskId"))) ++n;
        return n;
    }
    // Paths answered with this status instead (any method but GET): the refusals.
    QSet<QString> refuse;
    int failGetStatus = 0; // non-zero: "GET /tasks/<id>" answers with it
    bool attachmentAnswersNothing = false;

private:
    static loopback::Reply ok(const Json& data)
    {
        Json body = Json::object();
        body["status"] = "success";
        body["data"] = data;
        return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
    }

    std::optional<loopback::Reply> answer(const loopback::Request& r)
    {
        if (r.method != QLatin1String("GET") && refuse.contains(r.path)) return loopback::Reply::json(500, R"({"message":"no"})");
        if (r.method == QLatin1String("GET") && r.path == QLatin1String("/teams/members")) return ok(m_members);
        if (r.method == QLatin1String("POST") && r.path == QLatin1String("/upload/single")) {
            Json upload = Json::object();
            upload["id"] = "up-" + std::to_string(++m_next);
            return ok(upload);
        }
        if (r.method == QLatin1String("POST") && r.path == QLatin1String("/tasks")) {
            Json made = *json::parse(std::string_view(r.body.constData(), size_t(r.body.size())));
            made["id"] = "new-" + std::to_string(++m_next);
            const QString parent = QString::fromStdString(made.value("parentTaskId", std::string()));
            if (m_tasks.contains(parent)) m_tasks[parent]["childTasks"].push_back(made);
            return ok(made);
        }
        if (r.method == QLatin1String("GET") && r.path == QLatin1String("/tasks")) {
            Json list = Json::array();
            if (r.query.hasQueryItem(QStringLiteral("parentTaskId"))) return ok(list);
            for (const QString& id : m_order) list.push_back(m_tasks.value(id));
            return ok(list);
        }
        const QStringList parts = r.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts.first() != QLatin1String("tasks")) return std::nullopt;
        const QString id = parts.at(1);
        if (!m_tasks.contains(id)) return loopback::Reply::json(404, R"({"message":"Task not found."})");
        Json& task = m_tasks[id];
        if (r.method == QLatin1String("GET") && parts.size() == 2) {
            if (failGetStatus) return loopback::Reply::json(failGetStatus, "{}");
            return ok(task);
        }
        const Json body = r.body.isEmpty() ? Json::object() : *json::parse(std::string_view(r.body.constData(), size_t(r.body.size())));
        if (r.method == QLatin1String("PUT") && parts.size() == 2) {
            for (auto it = body.begin(); it != body.end(); ++it) {
                task[it.key()] = it.value();
                if (it.key() == "tags") task["effectiveTags"] = it.value();
            }
            return ok(task);
        }
        if (r.method == QLatin1String("PUT") && parts.size() == 3 && parts.at(2) == QLatin1String("status")) {
            task["status"] = body["status"];
            return ok(task);
        }
        if (r.method == QLatin1String("DELETE") && parts.size() == 4 && parts.at(2) == QLatin1String("dependencies")) {
            Json kept = Json::array();
            for (const Json& ref : task["dependsOn"])
                if (QString::fromStdString(ref["dependencyId"].get<std::string>()) != parts.at(3)) kept.push_back(ref);
            task["dependsOn"] = kept;
            return ok(task);
        }
        if (r.method == QLatin1String("POST") && parts.size() == 3 && parts.at(2) == QLatin1String("updates")) {
            Json note = Json::object();
            note["changeType"] = "progress_note";
            note["comment"] = body["note"];
            if (!task.contains("history")) task["history"] = Json::array();
            task["history"].push_back(note);
            return ok(note);
        }
        if (r.method == QLatin1String("POST") && parts.size() == 3 && parts.at(2) == QLatin1String("attachments")) {
            if (attachmentAnswersNothing) return ok(nullptr);
            Json attachment = Json::object();
            attachment["id"] = "att-" + std::to_string(++m_next);
            attachment["fileName"] = "file";
            attachment["url"] = "http://127.0.0.1/file";
            attachment["fileType"] = "DOCUMENT";
            task["attachments"].push_back(attachment);
            return ok(attachment);
        }
        if (r.method == QLatin1String("DELETE") && parts.size() == 4 && parts.at(2) == QLatin1String("attachments")) {
            Json kept = Json::array();
            for (const Json& a : task["attachments"])
                if (QString::fromStdString(a.value("id", std::string())) != parts.at(3)) kept.push_back(a);
            task["attachments"] = kept;
            return ok(Json::object());
        }
        if (r.method == QLatin1String("DELETE") && parts.size() == 2) {
            m_tasks.remove(id);
            m_order.removeAll(id);
            return ok(Json::object());
        }
        return std::nullopt;
    }

    QHash<QString, Json> m_tasks;
    QStringList m_order;
    Json m_members = Json::array();
    int m_next = 0;
};

} // namespace task_pages_test
