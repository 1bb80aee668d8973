#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// Where the device's push token comes from. Platforms that deliver pushes hand out a token the
// backend sends them to; the desktop build receives no pushes and has none.
class PushTokenSource {
public:
    virtual ~PushTokenSource() = default;
    // Whether this platform delivers pushes at all.
    virtual bool isAvailable() const = 0;
    // The platform's name as the backend knows it ("windows", "ios", ...).
    virtual QString platform() const = 0;
    // The current token, or none when the platform has not issued one (yet).
    virtual QCoro::Task<std::optional<QString>> token() = 0;
};

// The desktop: no push service, so nothing is ever registered.
class DesktopPushTokenSource final : public PushTokenSource {
public:
    bool isAvailable() const override { return false; }
    QString platform() const override { return QStringLiteral("desktop"); }
    QCoro::Task<std::optional<QString>> token() override;
};
