#include "app_features.h"

#include "features/messaging/messaging_feature.h"

// One member per feature, in the order they are made (and the reverse of their end).
struct AppFeatures::Parts {
    explicit Parts(Core& core)
        : messaging(core)
    {
    }
    MessagingFeature messaging;
};

AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>(core))
{
}

AppFeatures::~AppFeatures() = default;
