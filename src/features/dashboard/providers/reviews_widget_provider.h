#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "reviews_queue" module: reviews with drafted replies; shown whenever the module
// has data.
class ReviewsWidgetProvider final : public TypedWidgetProvider {
public:
    ReviewsWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
