#pragma once

// Cards, a configuration and a catalogue served by the test's loopback server, for the home's
// sheets.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"

#include "models/home_widget.h"
#include "net/dio_client.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "features/home/tiles/rich_tile_model.h"

#include <QVariant>

#include <algorithm>

namespace sheets {

inline HomeWidget card(const QString& id, const char* metadata)
{
    HomeWidget widget;
    widget.id = id;
    widget.title = id.toUpper();
    widget.metadata = std::make_shared<const Json>(J(metadata));
    return widget;
}

// {"customizations":[...]} of the shapes, visible in this order.
inline QByteArray arrangement(const QStringList& shapes)
{
    Json list = Json::array();
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        list.push_back(Json{{"shapeId", shapes.at(i).toStdString()}, {"size", "medium"}, {"order", int(i)}, {"hidden", false}});
    }
    return QByteArray::fromStdString(Json{{"seedLayoutId", "seed"}, {"customizations", list}}.dump());
}

// The shape ids of a PATCH "/dashboard/config" body, by order.
inline QStringList sentOrder(const loopback::Request& request)
{
    const Json body = requestJson(request);
    QList<std::pair<int, QString>> byOrder;
    for (const Json& c : body["customizations"]) {
        if (!c.value("hidden", false)) byOrder.append({c["order"].get<int>(), QString::fromStdString(c["shapeId"].get<std::string>())});
    }
    std::sort(byOrder.begin(), byOrder.end());
    QStringList ids;
    for (const auto& [order, id] : byOrder) ids << id;
    return ids;
}

// A root over the loopback server, signed in, with the arrangement served and loaded.
struct ConfigRig {
    TestEnv env;
    explicit ConfigRig(const QStringList& shapes, bool load = true)
    {
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/config"), loopback::Reply::json(200, arrangement(shapes)));
        env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), loopback::Reply::json(200, arrangement(shapes)));
        if (load) await(config().load());
    }
    DashboardConfigViewModel& config() { return DashboardConfigViewModel::of(env.services()); }
};

} // namespace sheets
