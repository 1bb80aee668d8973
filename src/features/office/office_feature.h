#pragma once

// The office: the team's tasks as a list and a board with their filters, and the task card; the
// team's members with their detail and edit pages; the calendar of tracked events. Its views run
// over the task, team and event services; the feature holds what they share for as long as the
// client runs (the haptics seam).

#include "app/core.h"
#include "features/office/haptics.h"

#include <memory>

class OfficeFeature {
public:
    explicit OfficeFeature(Core& core);
    ~OfficeFeature();
    OfficeFeature(const OfficeFeature&) = delete;
    OfficeFeature& operator=(const OfficeFeature&) = delete;

    Haptics& haptics() { return *m_haptics; }

private:
    std::unique_ptr<Haptics> m_haptics;
};
