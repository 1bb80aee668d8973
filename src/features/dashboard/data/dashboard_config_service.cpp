/*
 * Talks to the dashboard endpoints over the shared HTTP engine and converts between their JSON and
 * the typed arrangement and catalogue. Each request follows the same path: send, turn an
 * HttpFailure into a DashboardConfigException, check the status and, where a body is needed, its
 * shape, then parse. Parsing is strict about identifiers and order but falls back to defaults for
 * size, group and title. The service keeps no state between calls apart from the engine.
 */
#include "features/dashboard/data/dashboard_config_service.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/dashboard/data/dashboard_log.h"
#include "utils/json_read.h"

namespace {

// Picks the most specific text at hand: the "message" of the server's body, then the failure's own
// message, then the caller's fallback. The status stays empty when no response arrived, so callers
// can tell a refused request from one that got no answer.
DashboardConfigException toConfigException(const HttpFailure& failure, const char* fallback)
{
    QString message;
    const Json body = failure.body();
    if (const std::optional<QString> text = json::exact::textIf(body, "message")) message = *text;
    if (message.isEmpty()) message = failure.message();
    if (message.isEmpty()) message = QString::fromLatin1(fallback);
    const std::optional<int> status = failure.response() ? std::optional<int>(failure.response()->statusCode) : std::nullopt;
    qCDebug(lcDashboard).noquote() << "[DashboardConfigService] status=" + (status ? QString::number(*status) : QStringLiteral("null"))
            + " message=" + message;
    return DashboardConfigException(message, status);
}

// For a response that did arrive but has the wrong status or no object as its body. The text names
// only the status, so a 200 with a list as its body reads "Unexpected response (200)".
DashboardConfigException unexpected(int status)
{
    return DashboardConfigException(QStringLiteral("Unexpected response (") + QString::number(status) + QLatin1Char(')'), status);
}

// An absent list gives an empty one, but a single malformed entry throws out of the loop and no
// partial list is returned.
QList<WidgetCustomization> customizationList(const Json& obj)
{
    QList<WidgetCustomization> out;
    const Json* list = json::exact::optList(obj, "customizations");
    if (!list) return out;
    for (const Json& item : *list) out.append(WidgetCustomization::fromJson(item));
    return out;
}

} // namespace

QString widgetSizeName(WidgetSizeOption size)
{
    switch (size) {
    case WidgetSizeOption::small: return QStringLiteral("small");
    case WidgetSizeOption::medium: return QStringLiteral("medium");
    case WidgetSizeOption::large: return QStringLiteral("large");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return QStringLiteral("medium");
}

QString describe(WidgetSizeOption size) { return QStringLiteral("WidgetSizeOption.") + widgetSizeName(size); }

// The match is exact and case-sensitive, so "Large" gives medium, as do null and numbers.
WidgetSizeOption widgetSizeFromJson(const Json& value)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "small") return WidgetSizeOption::small;
        if (text == "large") return WidgetSizeOption::large;
    }
    return WidgetSizeOption::medium;
}

WidgetCustomization WidgetCustomization::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("type error: a customization should be a map");
    WidgetCustomization c;
    c.shapeId = json::exact::requiredText(json, "shapeId");
    const auto size = json.find("size");
    // A missing size is tested apart because dereferencing end() is undefined.
    c.size = size == json.end() ? WidgetSizeOption::medium : widgetSizeFromJson(*size);
    const std::optional<int> order = json::exact::optTruncatedInt(json, "order");
    // The order has no default: a made-up 0 would tie with the first card and shift the
    // arrangement unnoticed.
    if (!order) throw json::TypeError("type error: \"order\" should be a number, got nothing");
    c.order = *order;
    c.hidden = json::exact::optBool(json, "hidden").value_or(false);
    return c;
}

// Writes the same four keys that fromJson() reads, so a customization survives the round trip; a
// new field has to be added to both.
Json WidgetCustomization::toJson() const
{
    Json out = Json::object();
    out["shapeId"] = shapeId.toStdString();
    out["size"] = widgetSizeName(size).toStdString();
    out["order"] = order;
    out["hidden"] = hidden;
    return out;
}

// An empty argument means "keep the current value". The shape id cannot be changed here, so a copy
// always stays the arrangement of the same shape.
WidgetCustomization WidgetCustomization::copyWith(std::optional<WidgetSizeOption> newSize, std::optional<int> newOrder,
                                                  std::optional<bool> newHidden) const
{
    WidgetCustomization copy = *this;
    if (newSize) copy.size = *newSize;
    if (newOrder) copy.order = *newOrder;
    if (newHidden) copy.hidden = *newHidden;
    return copy;
}

DashboardConfig DashboardConfig::fromJson(const Json& json)
{
    DashboardConfig config;
    config.seedLayoutId = json::exact::requiredText(json, "seedLayoutId");
    config.customizations = customizationList(json);
    return config;
}

CatalogEntry CatalogEntry::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("type error: a catalogue entry should be a map");
    CatalogEntry entry;
    entry.shapeId = json::exact::requiredText(json, "shapeId");
    entry.moduleId = json::exact::optText(json, "moduleId");
    // Relies on shapeId being set above, since the id stands in for a missing title.
    entry.title = json::exact::optText(json, "title").value_or(entry.shapeId);
    const QString group = json::exact::textIf(json, "group").value_or(QString());
    // Unknown or missing groups fall into general, so a group name added by the server does not
    // break the catalogue.
    entry.group = group == QLatin1String("operating") ? CatalogGroup::operating
        : group == QLatin1String("watching")          ? CatalogGroup::watching
                                                      : CatalogGroup::general;
    if (const Json* matches = json::exact::optList(json, "matches")) {
        for (const Json& item : *matches) entry.matches.append(json::toText(item));
    }
    json::exact::optBool(json, "alreadyOnDashboard"); // accepted when boolean, not kept
    return entry;
}

// m_what is built by toString(), which reads the other two members. Members are initialized in the
// order of their declaration, so m_what must stay declared last. It is stored because what()
// returns a pointer into it, which a temporary string could not back.
DashboardConfigException::DashboardConfigException(QString message, std::optional<int> statusCode)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_what(toString().toStdString())
{
}

QString DashboardConfigException::toString() const
{
    // For example "DashboardConfigException(404): Not found", or "null" in the parentheses when
    // there was no response.
    return QStringLiteral("DashboardConfigException(") + (m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null"))
        + QStringLiteral("): ") + m_message;
}

DashboardConfigService::DashboardConfigService(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
}

QCoro::Task<DashboardConfig> DashboardConfigService::getConfig()
{
    // The coroutine's own share keeps the engine alive across the await, even if the service is
    // destroyed meanwhile; nothing after the await reads a member. The other requests do the same.
    const std::shared_ptr<HttpEngine> engine = m_engine;
    HttpResponse response;
    try {
        response = co_await engine->get(DioClient::url(QStringLiteral("/dashboard/config")));
    } catch (const HttpFailure& failure) {
        throw toConfigException(failure, "Couldn't load dashboard config");
    }
    // A success without an object body, such as a 204, is an error here because there is no
    // arrangement to read.
    if (!isSuccessStatus(response.statusCode) || !response.data.is_object()) throw unexpected(response.statusCode);
    // Parsing runs outside the try, so a json::TypeError reaches the caller as it is, not as a
    // DashboardConfigException.
    co_return DashboardConfig::fromJson(response.data);
}

// Sends the whole list and not a difference, as {"customizations": [...]}. The list is taken by
// value because the coroutine may outlive the caller's copy.
QCoro::Task<std::optional<QList<WidgetCustomization>>> DashboardConfigService::patchConfig(QList<WidgetCustomization> customizations)
{
    const std::shared_ptr<HttpEngine> engine = m_engine;
    Json list = Json::array();
    for (const WidgetCustomization& c : customizations) list.push_back(c.toJson());
    Json body = Json::object();
    body["customizations"] = std::move(list);
    HttpResponse response;
    try {
        response = co_await engine->patch(DioClient::url(QStringLiteral("/dashboard/config")), std::move(body));
    } catch (const HttpFailure& failure) {
        throw toConfigException(failure, "Couldn't save dashboard changes");
    }
    // 204 carries no list: the caller keeps the one it sent.
    if (response.statusCode == 204) co_return std::nullopt;
    // Has to come after the 204 case, which is a success but would fail the object test. The empty
    // optional is also distinct from an empty list, which the caller would take as the new
    // arrangement.
    if (!isSuccessStatus(response.statusCode) || !response.data.is_object()) throw unexpected(response.statusCode);
    co_return customizationList(response.data);
}

QCoro::Task<void> DashboardConfigService::resetConfig()
{
    const std::shared_ptr<HttpEngine> engine = m_engine;
    HttpResponse response;
    try {
        response = co_await engine->del(DioClient::url(QStringLiteral("/dashboard/config/customizations")));
    } catch (const HttpFailure& failure) {
        throw toConfigException(failure, "Couldn't reset dashboard");
    }
    // The body is not looked at, so a 204 passes.
    if (!isSuccessStatus(response.statusCode)) throw unexpected(response.statusCode);
}

QCoro::Task<QList<CatalogEntry>> DashboardConfigService::getWidgetCatalog()
{
    const std::shared_ptr<HttpEngine> engine = m_engine;
    HttpResponse response;
    try {
        response = co_await engine->get(DioClient::url(QStringLiteral("/dashboard/widget-catalog")));
    } catch (const HttpFailure& failure) {
        throw toConfigException(failure, "Couldn't load widget catalog");
    }
    if (!isSuccessStatus(response.statusCode) || !response.data.is_object()) throw unexpected(response.statusCode);
    QList<CatalogEntry> out;
    // A reply without "entries" is an empty catalogue, not an error.
    if (const Json* entries = json::exact::optList(response.data, "entries")) {
        for (const Json& item : *entries) out.append(CatalogEntry::fromJson(item));
    }
    co_return out;
}
