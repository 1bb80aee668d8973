#include "app_features.h"

#include "features/contacts/contacts_feature.h"

// One member per feature, in the order they are made (and the reverse of their end).
struct AppFeatures::Parts {
    explicit Parts(Core& core)
        : contacts(core)
    {
    }
    ContactsFeature contacts;
};

AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>(core))
{
}

AppFeatures::~AppFeatures() = default;
