#pragma once

// The ads feature over a core of its own: the loopback server answering each ads request from a
// table the test fills (by method, path and the "platform" query), the fake clock at a fixed
// moment in a pinned zone, and waits on the feature's tasks with a watchdog.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/test_env.h"

#include "features/ads/ads_feature.h"
#include "features/ads/ads_view_model.h"

#include <QCoroTask>
#include <QHash>
#include <QTimeZone>

#include <chrono>

// The zone every ads test runs in (set before the application starts): far from UTC, so a
// local calendar day differs from the UTC one around midnight.
inline constexpr const char* kAdsTestZone = "Europe/Berlin";

struct AdsRig {
    FeatureRig<AdsFeature> rig;
    // "POST /ads-analytics/stats meta" -> reply; a key without the platform answers every one.
    QHash<QString, loopback::Reply> replies;

    AdsRig()
    {
        rig.clock().set(QDateTime::fromString(QStringLiteral("2025-03-05T23:30:00Z"), Qt::ISODate));
        rig.server().setFallback([this](const loopback::Request& request) -> std::optional<loopback::Reply> {
            const QString base = request.method + QLatin1Char(' ') + request.path;
            const QString platform = request.queryValue(QStringLiteral("platform"));
            if (replies.contains(base + QLatin1Char(' ') + platform)) return replies.value(base + QLatin1Char(' ') + platform);
            if (replies.contains(base)) return replies.value(base);
            return std::nullopt;
        });
    }

    AdsViewModel& vm() { return rig.feature().ads(); }
    loopback::Server& server() { return rig.server(); }

    void answer(const QString& key, const char* body, int status = 200) { replies.insert(key, loopback::Reply::json(status, body)); }
    QString lastBody() { return rig.server().requests().isEmpty() ? QString() : QString::fromUtf8(rig.server().requests().last().body); }
    int statsReads() { return rig.server().count(QStringLiteral("POST"), QStringLiteral("/ads-analytics/stats")); }
};

template <class F>
bool adsThrowsTypeError(F&& f)
{
    try {
        f();
    } catch (const json::TypeError&) {
        return true;
    }
    return false;
}

template <class T>
T adsWait(QCoro::Task<T>&& task)
{
    return await(std::move(task));
}
