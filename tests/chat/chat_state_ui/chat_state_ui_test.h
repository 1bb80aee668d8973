#pragma once

#include "support/test_env.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

// The chat's root objects as QML singletons, and the dashboard tiles' ScreenContextScope.
class ChatStateUiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QQmlEngine> m_engine;

    QObject* create(const QByteArray& qml);

private Q_SLOTS:
    void init();
    void cleanup();
    void singletonsAreTheApplicationsObjects();
    void scopeRegistersWhileShown();
    void scopeFollowsItsSettings();
};
