#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>

class HttpEngine;

enum class WidgetSizeOption { small, medium, large };
QString widgetSizeName(WidgetSizeOption size);  // "small"
QString describe(WidgetSizeOption size);        // "WidgetSizeOption.small"
// "small" and "large" select those; anything else is medium.
WidgetSizeOption widgetSizeFromJson(const Json& value);

// The user's arrangement of one card shape.
struct WidgetCustomization {
    QString shapeId;
    WidgetSizeOption size = WidgetSizeOption::medium;
    int order = 0;
    bool hidden = false;

    // Throws json::TypeError on a missing shape id or order, or a value of the wrong kind.
    static WidgetCustomization fromJson(const Json& json);
    Json toJson() const; // "shapeId", "size", "order", "hidden"
    WidgetCustomization copyWith(std::optional<WidgetSizeOption> size, std::optional<int> order = std::nullopt,
                                 std::optional<bool> hidden = std::nullopt) const;
    bool operator==(const WidgetCustomization& other) const = default;
};

struct DashboardConfig {
    QString seedLayoutId;
    QList<WidgetCustomization> customizations;
    static DashboardConfig fromJson(const Json& json);
};

enum class CatalogGroup { general, operating, watching };

// One card type that can be added to the dashboard.
struct CatalogEntry {
    QString shapeId;
    std::optional<QString> moduleId;
    QString title; // the shape id when the server sends none
    CatalogGroup group = CatalogGroup::general;
    QStringList matches;
    static CatalogEntry fromJson(const Json& json);
};

// The one failure the arrangement's client reports.
class DashboardConfigException : public std::exception {
public:
    DashboardConfigException(QString message, std::optional<int> statusCode);
    const QString& message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    QString toString() const; // "DashboardConfigException(<status>): <message>"
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    std::string m_what;
};

// The HTTP client of the user's dashboard arrangement and of the widget catalogue.
class DashboardConfigService {
public:
    explicit DashboardConfigService(std::shared_ptr<HttpEngine> engine);

    QCoro::Task<DashboardConfig> getConfig();
    // The saved list; nothing when the server answered 204 (no body to read).
    QCoro::Task<std::optional<QList<WidgetCustomization>>> patchConfig(QList<WidgetCustomization> customizations);
    // Succeeds on 200, 201 and 204.
    QCoro::Task<void> resetConfig();
    QCoro::Task<QList<CatalogEntry>> getWidgetCatalog();

private:
    std::shared_ptr<HttpEngine> m_engine;
};
