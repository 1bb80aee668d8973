#include "app_features.h"

#include "features/connections/connections_feature.h"
#include "features/notes/notes_feature.h"
#include "features/supporters/supporters_feature.h"
#include "features/work_items/work_items_feature.h"

// One member per feature. They are made in the order of the constructor below (a feature after
// the features it takes) and go in the reverse order of these members.
struct AppFeatures::Parts {
    std::unique_ptr<NotesFeature> notes;
    std::unique_ptr<WorkItemsFeature> workItems;
    std::unique_ptr<SupportersFeature> supporters;
    std::unique_ptr<ConnectionsFeature> connections;
};

AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>())
{
    m->notes = std::make_unique<NotesFeature>(core);
    m->workItems = std::make_unique<WorkItemsFeature>(core);
    m->supporters = std::make_unique<SupportersFeature>(core);
    m->connections = std::make_unique<ConnectionsFeature>(core);
}

AppFeatures::~AppFeatures()
{
    // The reverse of the order they were made in.
    m->connections.reset();
    m->supporters.reset();
    m->workItems.reset();
    m->notes.reset();
}
