#pragma once

// The social feature over a core of its own, with the social-media service on a second loopback
// server (the main API stays on the rig's own), the toasts attached and the time zone pinned.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "features/social/social_feature.h"
#include "features/social/services/sm_account_service.h"

#include <QTimeZone>

#include <memory>

class SocialRig {
public:
    explicit SocialRig(QString userId = QStringLiteral("user-7"))
    {
        m_sm.listen();
        EnvConfig::overrideBaseUrlForTests(EnvConfig::smPort, m_sm.origin());
        m_service = std::make_unique<SMAccountService>(m_rig.core().http(), [userId] { return userId; });
        m_rig.core().toasts().attachLayer();
        m_rig.clock().set(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC));
    }

    FeatureRig<SocialFeature>& rig() { return m_rig; }
    Core& core() { return m_rig.core(); }
    loopback::Server& api() { return m_rig.server(); }
    loopback::Server& sm() { return m_sm; }
    SMAccountService& service() { return *m_service; }
    FakeClock& clock() { return m_rig.clock(); }

    // A JSON reply on the social-media server.
    void smJson(const QString& method, const QString& path, const QByteArray& body, int status = 200)
    {
        m_sm.route(method, path, loopback::Reply::json(status, body));
    }

private:
    FeatureRig<SocialFeature> m_rig;
    loopback::Server m_sm;
    std::unique_ptr<SMAccountService> m_service;
};
