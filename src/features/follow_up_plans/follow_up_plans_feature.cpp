#include "features/follow_up_plans/follow_up_plans_feature.h"

FollowUpPlansFeature::FollowUpPlansFeature(Core&) {}
