#pragma once

#include "app/app_services.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

// "Now" on the root's clock while the root lives, then on the system's: for a client or record
// reader whose replies may outlive the root it was made over.
inline std::function<QDateTime()> nowOnRootClock(AppServices& root)
{
    return [alive = QPointer<AppServices>(&root)] { return alive ? alive->clock().now() : QDateTime::currentDateTime(); };
}
