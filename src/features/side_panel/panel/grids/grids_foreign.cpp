#include "features/side_panel/panel/grids/grids_foreign.h"

#include "app/app_services.h"
#include "theme/view_services.h"

ConvertHeaderActionItem::ConvertHeaderActionItem(QObject* parent)
    : ConvertHeaderAction(parent)
{
}

void ConvertHeaderActionItem::classBegin()
{
    ViewServices services;
    services.take(this);
    if (services.get()) setSession(&services->composerSession());
}
