#pragma once

// Behind the desktop home ("/unified-home" in a wide window without a conversation): the four
// home prompts as tiles; a tap replaces the shell composer's draft with the prompt, without
// focusing the composer or sending.

#include "theme/view_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

class DesktopHomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QStringList prompts READ prompts CONSTANT)
    Q_PROPERTY(QString monogramSource READ monogramSource CONSTANT)
public:
    explicit DesktopHomeController(AppServices& services, QObject* parent = nullptr);

    static QStringList prompts();
    static QString monogramSource();
    Q_INVOKABLE void choose(int index);

private:
    ViewServices m_services;
};
