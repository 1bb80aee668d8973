/*
 * Turns a command into one canned proposal by looking for seven words in a fixed order.
 * editableProposalFor stops at the first word that occurs, joins a kind, a question and a headline
 * to the payload of the matching builder, and returns nullopt when none occurs. The builders take
 * no arguments and share no state, so the command picks the script but never changes its text. The
 * payloads are ordered JSON and keep their keys in the order written here.
 */
#include "editable_proposal_scripts.h"

namespace {

using ScriptJson = nlohmann::ordered_json;

// Returns an array of two entries, where the other builders return a single object, so whoever
// reads the payload has to tell the two forms apart. The first entry creates a rule; the second
// extends the one its spec names in "extendsMandateId", with the display name and the added
// bindings kept beside the spec rather than in it.
ScriptJson scriptedRules()
{
    // ScriptJson::array states the list type outright. A bare brace list whose entries are all
    // pairs led by a string would become an object instead.
    return ScriptJson::array(
        {ScriptJson{{"spec", ScriptJson{{"name", "Alert me on competitor launches"},
                                        {"condition", "A competitor announces a new product or a price change"},
                                        {"action", "Notify me with a short summary, then keep an eye on replies"},
                                        {"boundTo", ScriptJson::array({"twitter.layer3", "news"})},
                                        {"actionType", "NOTIFY"},
                                        {"priority", "HIGH"},
                                        {"requiresApproval", false}}},
                    {"disposition", "create"}},
         // No "requiresApproval": a drafting rule asks first.
         ScriptJson{{"spec", ScriptJson{{"name", "Journalist rule"},
                                        {"condition", "A journalist mentions us"},
                                        {"action", "Draft a reply for me to approve"},
                                        {"boundTo", ScriptJson::array({"twitter"})},
                                        {"actionType", "DRAFT"},
                                        {"priority", "MEDIUM"},
                                        {"extendsMandateId", "local-rule-1"}}},
                    {"disposition", "extend"},
                    {"extendsMandateName", "Journalist rule"},
                    {"boundToAddenda", ScriptJson::array({"youtube", "news.layer2"})}}});
}

// The "headline" inside the payload repeats the one editableProposalFor sets on the script, so a
// change of name belongs in both places. The widget points at its subject by id only; nothing here
// checks that such a subject exists.
ScriptJson scriptedWidget()
{
    return ScriptJson{{"spec", ScriptJson{{"shapeId", "common.competitors"},
                                          {"subjectId", "local-subject-2"},
                                          {"synthesisFocus", "Pay attention to pricing announcements and PR moves."},
                                          {"actionPolicy", "Recommend pricing-response moves; never suggest marketing pivots."}}},
                      {"disposition", "create"},
                      {"headline", "Acme Corp"}};
}

// "watchOn" sits beside the spec, not in it, and holds objects rather than plain platform names,
// unlike the "boundTo" lists of the rules.
ScriptJson scriptedSubject()
{
    return ScriptJson{{"spec", ScriptJson{{"name", "Acme Corp"},
                                          {"aliases", ScriptJson::array({"@acme", "Acme, Inc."})},
                                          {"category", "ORGANIZATION"},
                                          {"metadata", ScriptJson{{"website", "https://acme.example"}}},
                                          {"canonicalId", "wd:Q4242"}}},
                      {"disposition", "create"},
                      {"watchOn", ScriptJson::array({ScriptJson{{"platform", "twitter"}}})}};
}

// Here the disposition is a conflict, and "conflictsWith" carries the opposing note's id, its text
// and the reason, so the clash can be shown without looking the note up. The list form leaves room
// for more than one note.
ScriptJson scriptedPlaybook()
{
    return ScriptJson{{"spec", ScriptJson{{"content", "Never schedule meetings before 10 AM"}, {"scope", "playbook:permanent"}}},
                      {"disposition", "conflicts-with-existing"},
                      {"conflictsWith", ScriptJson::array({ScriptJson{{"noteId", "local-note-1"},
                                                                      {"content", "Early calls are fine on Mondays"},
                                                                      {"reason", "Both say when morning meetings may be"}}})}};
}

// The cron text, the time zone and the label describe one schedule and are written by hand, so
// they must be changed together. "0 8 * * 1-5" is minute 0 of hour 8, Monday to Friday, which the
// label gives as "Weekdays at 8:00"; the hour is London time, so it is 07:00 UTC in summer.
ScriptJson scriptedRoutine()
{
    return ScriptJson{{"spec", ScriptJson{{"name", "Morning news round-up"},
                                          {"intent", "Start the day knowing what was said about you"},
                                          {"action", "Pull the overnight mentions and send me a short summary"},
                                          {"clockCron", "0 8 * * 1-5"},
                                          {"timezone", "Europe/London"},
                                          {"cadenceLabel", "Weekdays at 8:00"}}},
                      {"proposalIndexId", "local-routine-1"},
                      {"disposition", "create"},
                      {"reasoning", "You asked for a summary of the news each morning."},
                      {"ambiguities", ScriptJson::array({ScriptJson{{"field", "cadence"},
                                                                    {"question", "Should weekends be included?"}}})}};
}

// Has no "disposition", and its second step has no "cadenceLabel" while the first does, so a
// reader must accept both as absent. The steps carry an explicit "order" as well as their place in
// the array; keep the two in agreement when adding one.
ScriptJson scriptedSequence()
{
    return ScriptJson{{"spec", ScriptJson{{"name", "Post-meeting follow-up"},
                                          {"description", "Thank them and share the deck"},
                                          {"steps", ScriptJson::array({ScriptJson{{"order", 1},
                                                                                  {"offsetDays", 0},
                                                                                  {"channel", "email"},
                                                                                  {"brief", "Thank them for their time"},
                                                                                  {"cadenceLabel", "Same day"}},
                                                                       ScriptJson{{"order", 2},
                                                                                  {"offsetDays", 3},
                                                                                  {"channel", "email"},
                                                                                  {"brief", "Send the deck and ask for feedback"}}})},
                                          {"stopOnReply", true},
                                          {"enrollContactIds", ScriptJson::array({"local-contact-1"})}}},
                      {"proposalIndexId", "local-sequence-1"}};
}

// The routine among the members has the id and the name that scriptedRoutine uses, so renaming it
// there means renaming it here. The target date is a fixed string and does not move with the
// current day.
ScriptJson scriptedProject()
{
    return ScriptJson{
        {"spec", ScriptJson{{"name", "Q3 website refresh"},
                            {"brief", "Refresh the site before the autumn campaign"},
                            {"targetDate", "2026-09-30"},
                            {"initialMemberLinks",
                             ScriptJson::array({ScriptJson{{"memberKind", "task"}, {"memberId", "local-task-1"}, {"memberName", "Newsletter draft"}},
                                                ScriptJson{{"memberKind", "routine"},
                                                           {"memberId", "local-routine-1"},
                                                           {"memberName", "Morning news round-up"}}})}}},
        {"proposalIndexId", "local-project-1"},
        {"reasoning", "The launch needs a fresh site."},
        {"ambiguities", ScriptJson::array({ScriptJson{{"field", "targetDate"}, {"question", "Is the end of September firm?"}}})}};
}

} // namespace

// The order of the tests decides a command that holds several of the words: "a widget for my
// project" gives the widget, since that test comes first, and "a routine about this subject" gives
// the subject. A new word has to be placed with those overlaps in mind.
std::optional<EditableProposalScript> editableProposalFor(const std::string& command)
{
    // A plain, case-sensitive substring search: "rules" matches "rule", "Rule" does not, and
    // "consequences" matches "sequence".
    const auto mentions = [&command](const char* word) { return command.find(word) != std::string::npos; };
    // "playbook" before "rule": a playbook rule is a playbook proposal.
    if (mentions("playbook")) {
        // The fields are filled by position: kind, text, headline, payload. The first three are
        // all strings, so two swapped by mistake would still compile. The headline is its own
        // wording and is not taken from the payload's "content".
        return EditableProposalScript{"playbook-proposal-v1", "Shall I remember this rule?", "Never meet before 10 AM",
                                      scriptedPlaybook()};
    }
    if (mentions("rule")) {
        return EditableProposalScript{"mandate-proposal-v1", "Shall I follow these rules?", "Two rules for launches",
                                      scriptedRules()};
    }
    if (mentions("widget")) {
        return EditableProposalScript{"widget-proposal-v1", "Shall I add this tile?", "Acme Corp", scriptedWidget()};
    }
    if (mentions("subject")) {
        return EditableProposalScript{"subject-proposal-v1", "Shall I watch Acme Corp?", "Acme Corp", scriptedSubject()};
    }
    if (mentions("routine")) {
        return EditableProposalScript{"routine-proposal-v1", "Shall I schedule this check-in?", "Morning news round-up",
                                      scriptedRoutine()};
    }
    if (mentions("sequence")) {
        return EditableProposalScript{"sequence-proposal-v1", "Shall I set up this follow-up plan?",
                                      "Post-meeting follow-up", scriptedSequence()};
    }
    if (mentions("project")) {
        return EditableProposalScript{"project-proposal-v1", "Shall I start this project?", "Q3 website refresh",
                                      scriptedProject()};
    }
    // An empty command ends here too, as no word can be found in it.
    return std::nullopt;
}
