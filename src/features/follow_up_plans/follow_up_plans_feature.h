#pragma once

// Follow-up plans: the plans page, each plan's detail with its people, and the library of
// ready-made plans. Every page makes its own SequencesService over the core's HTTP client.

#include "app/core.h"

class FollowUpPlansFeature {
public:
    explicit FollowUpPlansFeature(Core& core);
    FollowUpPlansFeature(const FollowUpPlansFeature&) = delete;
    FollowUpPlansFeature& operator=(const FollowUpPlansFeature&) = delete;
};
