#include "app_features.h"

#include "features/notes/notes_feature.h"
#include "features/work_items/work_items_feature.h"

// One member per feature, in the order they are made (and the reverse of their end).
struct AppFeatures::Parts {
    explicit Parts(Core& core)
        : notes(core)
        , workItems(core)
    {
    }
    NotesFeature notes;
    WorkItemsFeature workItems;
};

AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>(core))
{
}

AppFeatures::~AppFeatures() = default;
