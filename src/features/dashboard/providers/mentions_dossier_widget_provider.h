#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "mentions_dossier" module: the latest report, or the one being made.
class MentionsDossierWidgetProvider final : public TypedWidgetProvider {
public:
    MentionsDossierWidgetProvider();

    // True when there is a report ("hasReport") or one in progress ("pendingReport").
    QCoro::Task<bool> hasWidgets() override;
    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
