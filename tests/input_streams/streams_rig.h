#pragma once

// What the tests of the watched sources share: the feature over a root of its own (the loopback
// server, a router over the app's routes), the lines the list's client logs, and the page
// opened by its route with the query given.

#include "support/feature_rig.h"
#include "support/json_literal.h"

#include "features/input_streams/input_streams_feature.h"
#include "features/input_streams/input_streams_page_controller.h"

#include <QStringList>

#include <stdexcept>

inline QStringList& streamLogLines()
{
    static QStringList lines;
    return lines;
}

inline QtMessageHandler& streamPreviousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void collectStreamLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("[InputStreamRepository] "))) streamLogLines().append(message);
    else if (streamPreviousHandler()) streamPreviousHandler()(type, context, message);
}

// One stream as the server lists it, with the keys given over a plain polled Twitter one.
inline Json streamJson(const char* id, const char* extra = "{}")
{
    Json row = J(R"({"provider":"twitter","source":"jane","kind":"POLL","status":"ACTIVE"})");
    row["id"] = id;
    row["name"] = std::string("Stream ") + id;
    const Json keys = J(extra);
    for (const auto& [key, value] : keys.items()) row[key] = value;
    return row;
}

// The list reply of the rows given.
inline QByteArray listBody(const QList<Json>& rows, const char* status = "ok")
{
    Json items = Json::array();
    for (const Json& row : rows) items.push_back(row);
    return QByteArray::fromStdString(Json{{"status", status}, {"data", {{"items", items}, {"total", items.size()}}}}.dump());
}

struct StreamsRig {
    FeatureRig<InputStreamsFeature> feature;
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    std::vector<std::shared_ptr<QObject>> held;

    StreamsRig()
    {
        streamLogLines().clear();
        streamPreviousHandler() = qInstallMessageHandler(collectStreamLines);
    }
    ~StreamsRig() { qInstallMessageHandler(streamPreviousHandler()); }
    InputStreamsClient& streams() { return feature.feature().streams(); }
    loopback::Server& server() { return env.server(); }
    void serveList(const QList<Json>& rows) { server().route("GET", "/bios/input-streams", loopback::Reply::json(200, listBody(rows))); }
    void servePatch(int status, const QByteArray& body = R"({"status":"ok","data":{}})")
    {
        server().setFallback([status, body](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method == QLatin1String("PATCH")) return loopback::Reply::json(status, body);
            return std::nullopt;
        });
    }
    // The controller "/input-streams" with that query made, held past its page; not started.
    InputStreamsPageController& open(const QString& location = QStringLiteral("/input-streams"))
    {
        auto* page = feature.open<InputStreamsPageController>(location);
        if (!page) throw std::runtime_error("the route made no page controller");
        held.push_back(router->currentPage()->controller);
        return *page;
    }
};
