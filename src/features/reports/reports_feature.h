#pragma once

// The reports: the lists of periodic and special reports, a report's page, the mentions pages
// (the live mentions of the day, a stored dossier, the ad-hoc dossier request) and the
// social-media audits with an audit's page. Made once by the composition root (AppFeatures) or
// a test's FeatureRig; it gives the page registry its pages, each with the controller its route
// makes over the core.

#include "app/core.h"

class ReportsFeature {
public:
    explicit ReportsFeature(Core& core);
    ~ReportsFeature();
    ReportsFeature(const ReportsFeature&) = delete;
    ReportsFeature& operator=(const ReportsFeature&) = delete;
};
