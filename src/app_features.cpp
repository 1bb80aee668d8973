#include "app_features.h"

#include "features/ads/ads_feature.h"

// One member per feature, in the order they are made (and the reverse of their end).
struct AppFeatures::Parts {
    explicit Parts(Core& core)
        : ads(core)
    {
    }
    AdsFeature ads;
};

AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>(core))
{
}

AppFeatures::~AppFeatures() = default;
