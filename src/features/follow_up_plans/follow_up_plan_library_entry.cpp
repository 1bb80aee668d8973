#include "features/follow_up_plans/follow_up_plan_library_entry.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace {
QString followUpAnyText(const Json& json, std::string_view key) { return json::exact::optAsText(json, key).value_or(QString()); }
} // namespace

FollowUpPlanLibraryEntry FollowUpPlanLibraryEntry::fromJson(const Json& json)
{
    FollowUpPlanLibraryEntry e;
    e.tag = followUpAnyText(json, "tag");
    e.title = followUpAnyText(json, "title");
    e.summary = followUpAnyText(json, "summary");
    e.category = followUpAnyText(json, "category");
    e.stepCount = json::exact::optTruncatedInt(json, "stepCount").value_or(0);
    e.imported = json::exact::boolIf(json, "imported").value_or(false);
    return e;
}

FollowUpPlanLibraryEntry FollowUpPlanLibraryEntry::copyWith() const
{
    FollowUpPlanLibraryEntry copy = *this;
    copy.imported = true;
    return copy;
}
