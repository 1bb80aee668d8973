#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "inbox_queue" module: e-mails ready for a decision. Shown with preview items
// or an analysis.
class InboxQueueWidgetProvider final : public TypedWidgetProvider {
public:
    InboxQueueWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
