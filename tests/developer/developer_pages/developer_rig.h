#pragma once

// What the developer page tests share: the feature over a core and loopback server of its own,
// the failed-notification history seeded in the test's preferences, the push page's controller
// as its route made it, and a notifier that shows whatever it is given.

#include "support/feature_rig.h"

#include "features/developer/developer_feature.h"
#include "features/developer/fcm_debug_controller.h"
#include "features/developer/push_platform.h"
#include "services/notification_service.h"
#include "services/push_token_source.h"
#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QCoroSignal>

#include <QStringList>

#include <algorithm>
#include <vector>

struct DeveloperRig {
    FeatureRig<DeveloperFeature> feature;

    DeveloperRig() = default;
    // Its routes those of the environment given.
    explicit DeveloperRig(EnvConfig::Environment environment)
        : feature(seamsOf(environment))
    {
    }
    static FeatureRig<DeveloperFeature>::Seams seamsOf(EnvConfig::Environment environment)
    {
        FeatureRig<DeveloperFeature>::Seams seams;
        seams.environment = environment;
        return seams;
    }

    // Stores the records as the notification service keeps them (one JSON text each).
    void seedFailed(const std::vector<Json>& records)
    {
        QStringList stored;
        for (const Json& record : records) stored << QString::fromStdString(record.dump());
        feature.env().preferences().setStringList(QStringLiteral("failed_notifications"), stored);
    }
    FcmDebugController* openPush(bool start = true)
    {
        auto* page = feature.open<FcmDebugController>(QStringLiteral("/debug/fcm"));
        if (page && start) page->start();
        return page;
    }
    QList<loopback::Request> posts(const char* path) { return feature.server().requestsTo(QStringLiteral("POST"), QString::fromLatin1(path)); }
};

// Whether `expected` appear in `lines` in this order (other lines may come between).
inline bool inOrder(const QStringList& lines, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& want : expected) {
        const qsizetype found = lines.indexOf(want, at);
        if (found < 0) return false;
        at = found + 1;
    }
    return true;
}

// A platform with local notifications: every notice is shown and kept.
class ShowingNotifier final : public LocalNotifier {
public:
    std::vector<Notice> shown;
    QCoro::Task<void> show(Notice notice) override
    {
        shown.push_back(std::move(notice));
        co_return;
    }
};

// Platform services whose calls wait until the test opens the gate, then fail (the permission)
// or show (the notice).
class GatedPushMessaging final : public PushMessaging {
public:
    explicit GatedPushMessaging(std::shared_ptr<Completion> gate) : m_gate(std::move(gate)) {}
    int asked = 0;
    QCoro::Task<void> requestPermission() override
    {
        ++asked;
        const std::shared_ptr<Completion> gate = m_gate;
        if (!gate->isDone()) co_await qCoro(gate.get(), &Completion::completed);
        throw PushPlatformError(QStringLiteral("refused late"));
    }

private:
    std::shared_ptr<Completion> m_gate;
};

class GatedNotifier final : public LocalNotifier {
public:
    explicit GatedNotifier(std::shared_ptr<Completion> gate) : m_gate(std::move(gate)) {}
    int asked = 0;
    QCoro::Task<void> show(Notice) override
    {
        ++asked;
        const std::shared_ptr<Completion> gate = m_gate;
        if (!gate->isDone()) co_await qCoro(gate.get(), &Completion::completed);
    }

private:
    std::shared_ptr<Completion> m_gate;
};

// A platform that delivers pushes and has issued its token.
class IssuedTokenSource final : public PushTokenSource {
public:
    bool isAvailable() const override { return true; }
    QString platform() const override { return QStringLiteral("windows"); }
    QCoro::Task<std::optional<QString>> token() override { co_return QStringLiteral("device-token-1"); }
};
