#include "features/developer/push_platform.h"

QCoro::Task<void> UninitializedLocalNotifier::show(Notice)
{
    throw PushPlatformError(QString::fromLatin1(kReason));
    co_return;
}

QCoro::Task<void> DesktopPushMessaging::requestPermission()
{
    throw PushPlatformError(QString::fromLatin1(kReason));
    co_return;
}
