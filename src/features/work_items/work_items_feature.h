#pragma once

// The work items: the scheduled check-ins (routines) with their check-in library, the
// assistant's skills catalogue, and the projects, each over one client made once. Made by the
// composition root (AppFeatures) or a test's FeatureRig; it gives the page registry the routines
// page, the library page, the projects page and a project's page.

#include "app/core.h"
#include "features/work_items/routines_client.h"
#include "features/work_items/skills_client.h"

class WorkItemsFeature {
public:
    explicit WorkItemsFeature(Core& core);
    ~WorkItemsFeature();
    WorkItemsFeature(const WorkItemsFeature&) = delete;
    WorkItemsFeature& operator=(const WorkItemsFeature&) = delete;

    RoutinesClient& routines() { return m_routines; }
    SkillsClient& skills() { return m_skills; }

private:
    RoutinesClient m_routines;
    SkillsClient m_skills;
};
