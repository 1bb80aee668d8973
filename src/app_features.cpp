#include "app_features.h"

#include "features/settings/settings_feature.h"

// One member per feature, in the order they are made (and the reverse of their end).
struct AppFeatures::Parts {
    explicit Parts(Core& core)
        : settings(core)
    {
    }
    SettingsFeature settings;
};

AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>(core))
{
}

AppFeatures::~AppFeatures() = default;
