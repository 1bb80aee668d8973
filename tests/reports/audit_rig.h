#pragma once

// What the audit page tests share: the reports feature over a core of its own with the fake
// clock, its router standing on "/audit", and a loopback server that serves the past audits, the competitors, each
// audit by id (a body and a status the test sets, counted per read) and the PDF address.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/feature_rig.h"
#include "support/test_env.h"
#include "support/toast_lines.h"

#include "features/reports/reports_feature.h"
#include "routing/router.h"

#include <QUrl>

#include <map>
#include <memory>

struct AuditRig {
    FeatureRig<ReportsFeature> feature;
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    QByteArray reportsBody = R"({"status":"success","data":[]})";
    QByteArray competitorsBody = R"({"status":"success","data":{"items":[]}})";
    // By report id: the reply to a read of it.
    std::map<QString, loopback::Reply> details;
    QByteArray pdfBody = R"({"status":"success","data":{"signedUrl":null}})";

    AuditRig()
    {
        env.clock().set(QDateTime::fromString(QStringLiteral("2026-04-10T09:30:00Z"), Qt::ISODate));
        router->go(QStringLiteral("/audit"));
        env.server().setFallback([this](const loopback::Request& r) { return serve(r); });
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
