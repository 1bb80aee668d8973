#pragma once

// What the connector wizard tests share: the feature over a core and loopback server of its own,
// a wizard page pushed for its result as the accounts page pushes it, and the requests the
// server saw.

#include "support/feature_rig.h"
#include "support/toast_lines.h"

#include "app/console_log_service.h"
#include "features/connector_wizards/connector_wizard_model.h"
#include "features/connector_wizards/connector_wizards_feature.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QTest>

#include <memory>

struct WizardRig {
    FeatureRig<ConnectorWizardsFeature> feature;
    // What the pushed page closed with: unset while it is open; invalid when it left any other way.
    std::shared_ptr<std::optional<QVariant>> closedWith = std::make_shared<std::optional<QVariant>>();

    // The wizards open over the accounts page, as in the app.
    WizardRig() { feature.router().go(QStringLiteral("/settings/accounts")); }

    template <class C = ConnectorWizardModel>
    C* open(const QString& page)
    {
        *closedWith = std::nullopt;
        detach(
            [](QPointer<Router> router, QString page, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
                auto pushed = router->pushPageForResult(page);
                const QVariant result = co_await std::move(pushed);
                *out = result;
            }(QPointer<Router>(&feature.router()), page, closedWith),
            QStringLiteral("[WizardRig] push"));
        return feature.top<C>();
    }

    void reply(const QString& path, int status, const QByteArray& body)
    {
        feature.server().route(QStringLiteral("POST"), path, loopback::Reply::json(status, body));
    }

    // Fills the fields by key, as typed.
    static void fill(ConnectorWizardModel& wizard, const QList<QPair<QString, QString>>& values)
    {
        for (const auto& [key, value] : values) wizard.setValueOf(key, value);
    }

    // Moves to the entry step and saves; waits for the attempt to end.
    [[nodiscard]] static bool save(ConnectorWizardModel& wizard)
    {
        wizard.go(wizard.stepCount() - 2);
        wizard.primary();
        if (!wizard.saving()) return false;
        return QTest::qWaitFor([&] { return !wizard.saving(); }, 15000);
    }

    QList<loopback::Request> posts(const QString& path)
    {
        QList<loopback::Request> out;
        for (const loopback::Request& r : feature.server().requests())
            if (r.method == QLatin1String("POST") && r.path == path) out << r;
        return out;
    }
    QString lastBody(const QString& path)
    {
        const QList<loopback::Request> sent = posts(path);
        return sent.isEmpty() ? QString() : QString::fromUtf8(sent.last().body);
    }

    // Every line of the file log and of the developer console, for the secrets tests.
    QStringList logged()
    {
        QStringList out = feature.env().logLines();
        for (const ConsoleLogEntry& e : feature.core().made<ConsoleLogService>().entries()) out << e.text;
        return out;
    }
};
