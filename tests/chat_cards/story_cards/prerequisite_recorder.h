#pragma once

// Records what the cards of a root asked of the app (routes, outside pages, messages) and
// scripts how their account connections end.

#include "app/app_services.h"
#include "support/test_gate.h"
#include "services/connections/oauth_connect_launcher.h"
#include "features/chat_cards/interrupt_card/prerequisite_card_states.h"

#include <QCoroSignal>
#include <QStringList>

#include <functional>
#include <stdexcept>

struct PrerequisiteAppRecorder {
    QStringList routes;
    QStringList opened;
    QStringList messages;
    bool browserOpens = true;
    QStringList connects;
    // "success", "cancel", "fail", "throw" or "hold" (the connection waits for release(), then
    // ends as outcome reads at that moment).
    QString outcome = QStringLiteral("success");
    std::function<void()> release;

    explicit PrerequisiteAppRecorder(AppServices& services)
    {
        prerequisite_links::hooksOf(services) = {
            [this](const QString& location) { routes << location; },
            [this](const QUrl& url) {
                opened << url.toString();
                return browserOpens;
            },
            [this](const QString& message) { messages << message; },
        };
        oauth_connect::of(services).connector =
            [this](OAuthConnectTarget target) -> QCoro::Task<OAuthConnectionService::ConnectResult> {
                connects << target.provider + '/' + target.product.value_or("-");
                QString how = outcome;
                if (how == QLatin1String("hold")) {
                    TestGate gate;
                    release = [&gate] { gate.open(); };
                    co_await qCoro(&gate, &TestGate::opened);
                    // A held connection ends as the outcome then reads ("hold" connects).
                    how = outcome;
                }
                if (how == QLatin1String("cancel")) throw std::runtime_error("PlatformException(CANCELED, user closed)");
                if (how == QLatin1String("throw")) throw std::runtime_error("Failed to get connection token");
                co_return OAuthConnectionService::ConnectResult{
                    {"status", how == QLatin1String("fail") ? "error" : "success"}, {"message", "m"}, {"provider", target.provider}};
            };
    }
};
