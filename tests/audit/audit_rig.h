#pragma once

// What the audit page tests share: a root of their own with the fake clock, a router holding
// the two audit routes, and a loopback server that serves the past audits, the competitors, each
// audit by id (a body and a status the test sets, counted per read) and the PDF address.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "routing/router.h"

#include <QUrl>

#include <map>
#include <memory>

inline RouteDef auditTestRoute(const QString& pattern, const QString& page)
{
    RouteDef r;
    r.pattern = pattern;
    r.builder = [page](const RouteState& s) {
        QVariantMap args;
        if (s.pathParameters.contains(QStringLiteral("reportId")))
            args.insert(QStringLiteral("reportId"), s.param(QStringLiteral("reportId")));
        return PageSpec{page, args};
    };
    return r;
}

struct AuditRig {
    TestEnv env;
    std::unique_ptr<Router> router;
    QByteArray reportsBody = R"({"status":"success","data":[]})";
    QByteArray competitorsBody = R"({"status":"success","data":{"items":[]}})";
    // By report id: the reply to a read of it.
    std::map<QString, loopback::Reply> details;
    QByteArray pdfBody = R"({"status":"success","data":{"signedUrl":null}})";

    AuditRig()
    {
        DioClient::resetForTests();
        DioClient::instance().init();
        ToastQueue::instance().resetForTests();
        ToastQueue::instance().attachLayer();
        env.clock().set(QDateTime::fromString(QStringLiteral("2026-04-10T09:30:00Z"), Qt::ISODate));
        RouterConfig config;
        config.initialLocation = QStringLiteral("/audit");
        config.routes << auditTestRoute(QStringLiteral("/audit"), QStringLiteral("AuditPage"))
                      << auditTestRoute(QStringLiteral("/audit/:reportId"), QStringLiteral("AuditDetailPage"));
        router = std::make_unique<Router>(config);
        router->start();
        env.services().hold(router.get());
        env.server().setFallback([this](const loopback::Request& r) { return serve(r); });
    }
    ~AuditRig()
    {
        ToastQueue::instance().resetForTests();
        DioClient::resetForTests();
    }

    std::optional<loopback::Reply> serve(const loopback::Request& r)
    {
        if (r.path == QLatin1String("/sm-audit/reports")) return loopback::Reply::json(200, reportsBody);
        if (r.path == QLatin1String("/competitors")) return loopback::Reply::json(200, competitorsBody);
        static const QString prefix = QStringLiteral("/sm-audit/reports/");
        if (!r.path.startsWith(prefix)) return std::nullopt;
        QString rest = r.path.mid(prefix.size());
        if (rest.endsWith(QLatin1String("/pdf"))) return loopback::Reply::json(200, pdfBody);
        auto it = details.find(QUrl::fromPercentEncoding(rest.toUtf8()));
        if (it == details.end()) return loopback::Reply::json(404, R"({"message":"Audit report not found"})");
        return it->second;
    }

    // One audit's reply: a success envelope around the record.
    void serveAudit(const QString& id, const QByteArray& record, int status = 200)
    {
        details[id] = loopback::Reply::json(status, QByteArray(R"({"status":"success","data":)") + record + "}");
    }
    void serveAuditFailure(const QString& id, int status) { details[id] = loopback::Reply::json(status, R"({"message":"down"})"); }
    int readsOf(const QString& id)
    {
        return env.server().count(QStringLiteral("GET"), QStringLiteral("/sm-audit/reports/") + QString::fromLatin1(QUrl::toPercentEncoding(id)));
    }
    int count(const QString& method, const QString& path) { return env.server().count(method, path); }
};
