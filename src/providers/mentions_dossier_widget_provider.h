#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "mentions_dossier" module.
class MentionsDossierWidgetProvider final : public TypedWidgetProvider {
public:
    MentionsDossierWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
