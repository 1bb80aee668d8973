/*
 * Gives a publish action created in QML its root's composer session in classBegin, before its
 * properties are set.
 */
#include "features/side_panel/panel/publish_foreign.h"

#include "app/app_services.h"
#include "theme/view_services.h"

PublishHeaderActionItem::PublishHeaderActionItem(QObject* parent)
    : PublishHeaderAction(parent)
{
}

void PublishHeaderActionItem::classBegin()
{
    ViewServices services;
    services.take(this);
    if (services.get()) setSession(&services->composerSession());
}
