// What the walk's proposal pages show in `local_backend --onboarding`: the competitors research
// found, the outcomes the assistant offers, the places of the business and the important dates.
// The walk's state hands each page its configuration; their commits go through the walk's
// generic substep commit, which records them in the log and moves the walk on.

#include "onboarding/onboarding_walk.h"

namespace {

using Json = nlohmann::ordered_json;

// Three rivals with handles and websites, and one known by name only.
const char* const kWalkCompetitors = R"({"title":"Keep an eye on your competitors","competitorProposals":[
  {"id":"comp-crumb","name":"Crumb & Co","angle":"The other sourdough bakery on your street.",
   "platforms":[{"platform":"instagram","handle":"crumbandco"},{"platform":"youtube","handle":"crumbbakes"}],
   "website":"https://crumbandco.example//"},
  {"id":"comp-daily","name":"Daily Loaf","angle":"Delivers bread across town before 8.",
   "platforms":[{"platform":"INSTAGRAM","handle":"dailyloaf"},{"platform":"facebook","handle":""}],
   "website":"http://dailyloaf.example"},
  {"id":"comp-rise","name":"Rise Café","angle":"Weekend brunch crowd, same price range.",
   "platforms":[{"platform":"twitter","handle":"risecafe"}],"website":"risecafe.example"},
  {"id":"comp-market","name":"The Saturday market stall"}]})";

// Four outcomes, two of one type, with a sure, an unsure and an unknown confidence.
const char* const kWalkOutcomes = R"({"proposals":[
  {"title":"Answer every Google review within a day","type":"review-replies","confidence":0.75,
   "rationale":"You have 14 reviews without a reply."},
  {"title":"Post your weekly specials","type":"social-posts","confidence":0.74,
   "rationale":"Your Instagram posts on Fridays get twice the likes."},
  {"title":"Reply to comments on your posts","type":"review-replies","confidence":0},
  {"title":"Send a monthly newsletter","type":"newsletter","confidence":0.9,"rationale":""}]})";

// The one-location question first (a single place is likely, no description); "Actually, I
// have more locations" then shows the two places the profile listed, prefilled as rows.
const char* const kWalkFootprint = R"({"title":"Where do you operate?","footprintConfig":{
  "maxLocations":4,"description":"","prefilled":true,"singleLocationLikely":true,
  "locations":[{"name":"Koregaon Park, Pune","isHq":true},{"name":"Baner, Pune"}]}})";

// Five dates in server order of priority medium, urgent, none, high, urgent; the founding day
// happens once and has no date yet.
const char* const kWalkDates = R"({"title":"Important dates we'll track for you","importantDateProposals":[
  {"id":"date-diwali","title":"Diwali orders open","date":"2026-10-20","category":"festival","recurrence":"annual","priority":"medium"},
  {"id":"date-licence","title":"Food licence renewal","date":"2027-01-15","category":"compliance","recurrence":"annual",
   "priority":"urgent","notes":"Renew at least 30 days before it lapses."},
  {"id":"date-inventory","title":"Stock take","date":"2026-12-31","category":"operations","recurrence":"quarterly"},
  {"id":"date-gst","title":"GST return","date":"2026-11-20","category":"tax","recurrence":"monthly","priority":"high"},
  {"id":"date-founding","title":"Founding day","category":"formation","recurrence":"one-time","priority":"urgent"}]})";

} // namespace

namespace local_proposals {
std::optional<nlohmann::ordered_json> substepConfig(const std::string& moduleId)
{
    const char* text = moduleId == "competitors"            ? kWalkCompetitors
                       : moduleId == "achievement-proposal" ? kWalkOutcomes
                       : moduleId == "footprint"            ? kWalkFootprint
                       : moduleId == "important-dates"      ? kWalkDates
                                                            : nullptr;
    if (!text) return std::nullopt;
    return Json::parse(text);
}
} // namespace local_proposals
