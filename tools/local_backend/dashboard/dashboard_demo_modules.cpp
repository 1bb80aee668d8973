// Small but realistic data for every dashboard module of the demo workspace: the counts and
// lists the summary cards read, the preview items, analyses, action queues and stat grids of
// the queue and list-style cards.

#include "dashboard_demo_modules.h"
#include "dashboard_rich_demo.h"
#include "demo_dates.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {
using DemoJson = nlohmann::ordered_json;

// Turns one constant table of demo modules into two outputs: the event stream the dashboard plays
// back and the catalogue of its cards. For the stream, a row's JSON text is parsed, enriched with
// the rich tiles' keys, overlaid with the tile extras, passed through the date shift and wrapped
// as one server-sent event. The catalogue reads the same rows but leaves their data alone, adding
// a list of source names. The side tables are joined to the rows by module name, and the two
// builders keep no state of their own, so they can be called in any order.
struct DemoModule {
    // The key that joins everything: it selects the rich keys, the tile extras and the catalogue
    // matches, and it is the name a single refresh asks for. A name that differs by one letter
    // between the tables raises no error; the module just goes without its extras or matches.
    // Renaming a module therefore means changing it in each table that names it.
    const char* module;
    // Sent in both the event and the catalogue entry, and often not the same as the module name:
    // "tasks" has "tasks_overview" and "goals" has "home.goals". It has to stay unique in the
    // table, because the check on a saved arrangement refuses a shape that is listed twice.
    const char* shapeId;
    // Goes into the catalogue only; the events do not carry it. Some rows have a "title" key
    // inside their data too, as today_briefing does, and that one is separate, so a changed title
    // may need editing in both places. Invalid UTF-8 here would make the JSON dump throw.
    const char* title; // the catalogue's title (UTF-8)
    // Passed on as plain text, with no check against a list of known groups, so a misspelt name
    // simply becomes another group. Rows of one group need not stand together: "operating" is
    // interrupted by "watching" and "general" rows, and the catalogue keeps the table's order
    // without sorting by group.
    const char* group; // the catalogue's group
    // Must hold a JSON object, since keys are later set on it by name. It stays text until a
    // stream is built, so a syntax mistake compiles and shows up as a parse exception at run time.
    // The raw strings end at the first )" they meet. That is why inbox_queue uses its own
    // delimiter: its label "Asha (work)" contains exactly that pair of characters and would cut a
    // plain raw string short.
    const char* data;  // JSON
};

// clang-format off
const DemoModule kDemoModules[] = {
    {"tasks", "tasks_overview", "Tasks", "operating", R"({"overdueCount":2,"upcomingCount":5,"blockedCount":1,"staleCount":0,
      "overdueTasks":[{"id":"t1","title":"Approve the newsletter draft","priority":"HIGH"},{"id":"t2","title":"Call the venue about Friday","priority":"MEDIUM"}],
      "blockedTasks":[{"id":"t3","title":"Publish the spring price list","priority":"LOW"}],
      "previewItems":[{"id":"t1","title":"Approve the newsletter draft","subtitle":"Due yesterday","marker":{"tone":"critical"}},
                      {"id":"t2","title":"Call the venue about Friday","subtitle":"Due 2 days ago","marker":{"tone":"warning"}}],
      "supportedSizes":["small","medium","large"]})"},
    {"calendar", "calendar_upcoming", "Upcoming Events", "operating", R"({"upcomingEventsCount":3,"overdueCount":1,
      "upcomingEvents":[{"id":"ev1","title":"Team sync","eventType":"MEETING","startDate":"2026-03-05T09:30:00Z"},
                        {"id":"ev2","title":"Podcast recording","eventType":"MEETING","startDate":"2026-03-05T14:00:00"},
                        {"id":"ev3","title":"Send the quarterly letter","eventType":"REMINDER","startDate":"2026-03-06"}]})"},
    {"calendar_queue", "calendar_queue", "Calendar decisions", "operating", R"({"previewItems":[{"id":"cq1","title":"Move the team sync to 3 pm","subtitle":"Conflicts with the supplier call","trailing":{"kind":"status","value":"Proposed","tone":"info"}},
                        {"id":"cq2","title":"Accept the podcast invite","subtitle":"Thursday 14:00","trailing":{"kind":"time","value":"2026-03-05T14:00:00Z","tone":"neutral"}}],
      "analysis":{"headline":"Two calendar changes wait for you","bullets":["The supplier call overlaps the team sync","The podcast fits your Thursday afternoon"]}})"},
    {"today_briefing", "today_briefing", "Today", "operating", R"({"title":"Today",
      "previewItems":[{"id":"b1","title":"Team sync","subtitle":"09:30 · 30 min"},{"id":"b2","title":"Lunch with Mira","subtitle":"12:30 · Brennick Café"},{"id":"b3","title":"Podcast recording","subtitle":"14:00 · 1 h"}],
      "analysis":{"headline":"A light morning, a busy afternoon","bullets":["Leave 15 minutes for travel before lunch"]}})"},
    {"analytics", "analytics_engagement", "Engagement", "watching", R"({"summary":{"totalEngagement":845,"growthRate":4.2},"totalFollowers":12840,
      "platforms":[{"platform":"twitter","metrics":{"engagement":1200}},{"platform":"facebook","metrics":{"engagement":430}},{"platform":"instagram","metrics":{"engagement":2150}}],
      "previewVisual":{"kind":"sparkline","series":[310,290,355,402,388,441,470],"xAxisLabels":["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],"tone":"success"}})"},
    {"conversations", "conversations_new", "New conversations", "general", R"({"mandateCount":1,"tweetCount":2,"newsCount":1,
      "recent":[{"id":"c1","source":"MANDATE","title":"Launch plan for the spring line"},{"id":"c2","source":"NEW_TWEET","title":"A customer asks about delivery times"},{"id":"c3","source":"NEWS","title":"City council approves the market extension"}]})"},
    {"mandate_executions", "mandate_executions_recent", "Engine Activity", "operating", R"({"executionsCount":4,
      "previewItems":[{"id":"x1","title":"Thanked 3 new reviewers","subtitle":"Rule: thank every 5-star review"},{"id":"x2","title":"Paused an ad set over budget","subtitle":"Rule: keep daily spend under ₹2,000"}]})"},
    // The goals carry what the briefing's "Where you stand" shows: a status, a horizon and the
    // subject whose latest report a tap opens (the first), else the goal's own page.
    {"goals", "home.goals", "Goals", "operating", R"({"activeCount":3,"count":3,"shapeId":"home.goals",
      "previewItems":[{"id":"g1","title":"Grow the newsletter to 5,000 readers","route":"/goals/local-goal-1",
                       "meta":{"status":"on_pace","horizonEnd":"2026-12-31T00:00:00Z","anchorSubjectId":"subj-central"},
                       "expansion":{"blocks":[{"kind":"meter","label":"Progress","value":0.62,"tone":"success"}]}},
                      {"id":"g2","title":"Open the second location","route":"/goals/local-goal-1",
                       "meta":{"status":"off_pace","horizonEnd":"2026-03-01T00:00:00Z","anchorSubjectId":"subj-riverside"},
                       "expansion":{"blocks":[{"kind":"meter","label":"Progress","value":0.3,"tone":"warning"}]}},
                      {"id":"g3","title":"Publish a monthly supplier letter","route":"/goals/local-goal-1","meta":{"status":"paused"}}]})"},
    {"strategies", "strategies_active", "Strategies", "operating", R"({"activeCount":2,"pendingActionCount":1,
      "previewItems":[{"id":"s1","title":"Spring launch","subtitle":"1 step awaiting approval"},{"id":"s2","title":"Local press outreach","subtitle":"On track"}]})"},
    {"competitors", "competitors_recent", "Competitors", "watching", R"({"competitorsCount":5,
      "previewItems":[{"id":"k1","title":"Halden Roasters","subtitle":"Announced a loyalty app"},{"id":"k2","title":"Café Marlow","subtitle":"Cut weekday prices by 10%"}]})"},
    {"mentions_dossier", "mentions_dossier_latest", "Mentions Dossier", "watching", R"({"hasReport":true,
      "latestReport":{"id":"r-2026-03","subjectName":"Brennick Café","completedAt":"2026-03-03T18:00:00Z","totalMentions":18,
                      "counters":{"urgent":2,"bySentiment":{"negative":5,"positive":9}},"byPlatform":{"reddit":7,"twitter":5,"news":6}}})"},
    {"party_constituency_heat_map", "party_constituency_heat_map", "Constituency Heat Map", "party", R"({"previewItems":[
        {"id":"pc1","title":"Northfield","subtitle":"Water supply","trailing":{"kind":"count","value":48,"tone":"critical"}},
        {"id":"pc2","title":"Eastgate","subtitle":"Road repairs","trailing":{"kind":"count","value":31,"tone":"warning"}},
        {"id":"pc3","title":"Riverside","subtitle":"School admissions","trailing":{"kind":"count","value":22,"tone":"warning"}},
        {"id":"pc4","title":"Old Town","subtitle":"Street lighting","trailing":{"kind":"count","value":15,"tone":"neutral"}},
        {"id":"pc5","title":"Hillcrest","subtitle":"Bus routes","trailing":{"kind":"count","value":9,"tone":"neutral"}}],
      "previewRemainder":12})"},
    {"leads_funnel", "leads_funnel", "Leads in my funnel", "sales", R"({"needsAttentionCount":2,"closeToClosingCount":1,"totalInFunnel":14,
      "previewItems":[{"id":"l1","title":"Aster Logistics","subtitle":"No reply for 6 days","marker":{"tone":"warning"}},{"id":"l2","title":"Pell & Daughters","subtitle":"Asked for a proposal","marker":{"tone":"success"}}]})"},
    {"sequence_cohort_pulse", "sequence_cohort_pulse", "Batch progress", "sales", R"({"stalledCount":0,"needYouCount":1,"stillRunningCount":6,"totalInBatch":40})"},
    {"customers", "customers", "My customers", "sales", R"({"renewalCount":2,"activeCount":18,"atRiskCount":1,
      "previewItems":[{"id":"cu1","title":"Ostrow Dental","subtitle":"Renews on 12 March"},{"id":"cu2","title":"Fenwick Books","subtitle":"Renews on 20 March"}]})"},
    {"party_voter_concerns_inbox", "party_voter_concerns_inbox", "Voter Concerns Inbox", "party", R"({"previewItems":[
        {"id":"vc1","title":"Water supply","subtitle":"126 messages this week","trailing":{"kind":"delta","value":"+18%","tone":"critical"}},
        {"id":"vc2","title":"Road repairs","subtitle":"84 messages","trailing":{"kind":"delta","value":"+4%","tone":"warning"}},
        {"id":"vc3","title":"School admissions","subtitle":"41 messages","trailing":{"kind":"delta","value":"-6%","tone":"success"}}],
      "previewRemainder":4})"},
    {"party_issue_pulse", "party_issue_pulse", "Issue Pulse by Constituency", "party", R"({"previewItems":[{"id":"ip1","title":"Northfield","subtitle":"Water supply leads"},{"id":"ip2","title":"Eastgate","subtitle":"Road repairs lead"}],
      "analysis":{"headline":"Water supply is the top concern in 4 constituencies"}})"},
    {"party_press_coverage", "party_press_coverage", "Important Developments", "party", R"({"previewItems":[{"id":"pp1","title":"Daily Courier: the market extension vote","subtitle":"Neutral","route":"/mentions/current"},
                        {"id":"pp2","title":"Radio North interview request","subtitle":"Reply by Friday"}]})"},
    {"party_leader_spotlight", "party_leader_spotlight", "Leader Spotlight", "party", R"({"previewItems":[{"id":"ls1","title":"A. Verhoeven","subtitle":"12 mentions, mostly positive"},{"id":"ls2","title":"J. Okafor","subtitle":"Speech on transport trended"}],
      "previewRemainder":3})"},
    {"marketing_signal", "marketing_signal", "Marketing Signal", "marketing", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Spend","value":"₹18,400","delta":"+6%","tone":"neutral"},{"label":"Leads","value":64,"delta":"+12%","tone":"success"},
        {"label":"Cost per lead","value":"₹287","delta":"-5%","tone":"success"},{"label":"Open rate","value":"38%","tone":"neutral"}]}})"},
    {"news_watch", "news_watch", "Stories to watch", "watching", R"({"previewItems":[{"id":"nw1","title":"City council approves the market extension","subtitle":"Daily Courier · 2 h ago"},
                        {"id":"nw2","title":"New parking rules for the old town","subtitle":"Town Gazette · 5 h ago"}],
      "analysis":{"headline":"Two stories touch your locations","bullets":["The extension brings foot traffic from April"]}})"},
    {"engagement_queue", "engagement_queue", "Public Comments", "inbox", R"({"previewItems":[{"id":"eq1","title":"@mira_k: Do you deliver on Sundays?"},{"id":"eq2","title":"@tom.b: Loved the new menu!"},{"id":"eq3","title":"@lena: Is the terrace open?"}],
      "actionQueue":{"items":[
        {"id":"eqa1","source":"instagram","sourceTimestamp":"2026-03-04T07:40:00Z","context":"A question under the Sunday brunch post","draft":"Yes, we deliver on Sundays from 10 am to 4 pm.","contextStatus":"sufficient","primaryAction":{"label":"Reply","kind":"reply"}},
        {"id":"eqa2","source":"facebook","sourceTimestamp":"2026-03-04T07:10:00Z","context":"Praise under the menu post","draft":"Thank you, Tom! See you again soon.","contextStatus":"sufficient","primaryAction":{"label":"Reply","kind":"reply"}}],
       "synthesisOnEmpty":"No comments need a reply right now."}})"},
    {"messaging_queue", "messaging_queue", "Direct Messages", "inbox", R"({"previewItems":[{"id":"mq1","title":"Priya S."},{"id":"mq2","title":"Daniel W."},{"id":"mq3","title":"Harbour Events"},{"id":"mq4","title":"Ana R."},{"id":"mq5","title":"Marco T."}],
      "actionQueue":{"items":[
        {"id":"mqa1","source":"whatsapp","sourceTimestamp":"2026-03-04T08:05:00Z","context":"Asks to move a reservation to 8 pm","draft":"Done, your table is now at 8 pm. See you tonight!","contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"reply"}},
        {"id":"mqa2","source":"instagram","sourceTimestamp":"2026-03-04T06:55:00Z","context":"Asks about a private dinner for 20","draft":"We'd love to host you. Could you share the date you have in mind?","contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"reply"}}]}})"},
    {"reviews_queue", "reviews_queue", "Reviews", "inbox", R"({"previewItems":[{"id":"rq1","title":"★★★★★ Great coffee, friendly staff"},{"id":"rq2","title":"★★☆☆☆ Waited 20 minutes"}],
      "actionQueue":{"items":[
        {"id":"rqa1","source":"google","sourceTimestamp":"2026-03-03T19:20:00Z","context":"A 2-star review about waiting times","draft":"I'm sorry about the wait. We've added a second barista at weekends.","contextStatus":"sufficient","primaryAction":{"label":"Reply","kind":"reply"}}]}})"},
    // The queue to work by hand: three legacy replies (the third answers its approve with 501,
    // and a bulk send approves two of three), an item in "options" (WhatsApp is refused with
    // e-mail as the fallback), a drafted call missing its phone with three suggestions, a call
    // note that can be dialled, and an item passed on that can be brought back once the rest is
    // done.
    {"inbox_queue", "inbox_queue", "Inbox queue", "inbox", R"queue({"previewItems":[{"id":"iq1","title":"Invoice question from Harbour Events"},{"id":"iq2","title":"Catering request for 40 guests"},{"id":"iq3","title":"Supplier price update"}],
      "actionQueue":{"items":[
        {"id":"pa-queue-harbour","source":"Harbour Events","sourceTimestamp":"2026-03-04T07:40:00Z","context":"Asks whether invoice 1042 includes the deposit","draft":"Yes, the ₹10,000 deposit is already deducted on invoice 1042.","contextStatus":"sufficient","payload":{"messageMode":"freeform","vip":true}},
        {"id":"pa-queue-catering","source":"Lena Park","sourceTimestamp":"2026-03-04T06:10:00Z","context":"Catering request for 40 guests on 21 March","draft":"We'd love to cater for you. I'll send a menu and a quote by tomorrow.","contextStatus":"insufficient"},
        {"id":"pa-queue-later","source":"Fenwick Books","sourceTimestamp":"2026-03-03T18:00:00Z","context":"Supplier price update for April","draft":"Thanks for the heads-up; noted for April.","contextStatus":"sufficient","primaryAction":{"label":"Reply","kind":"reply"}},
        {"id":"pa-decision-options","source":"zoho_books","sourceTimestamp":"2026-03-04T05:00:00Z","phase":"options","situation":"Verma Traders has two invoices 34 days overdue","contextStatus":"sufficient",
         "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"},{"channel":"email","artifactKind":"email","label":"E-mail"},{"channel":"voice","artifactKind":"call_note","label":"Call"}]},
        {"id":"pa-decision-phone","source":"zoho_books","sourceTimestamp":"2026-03-04T04:30:00Z","phase":"drafted","situation":"Call Asha about invoice 4417","chosenChannel":"voice","draft":"Ask when the payment for invoice 4417 can be expected.",
         "recipientName":"Asha Verma","recipientContactId":"local-contact-asha",
         "recipientSuggestions":[{"source":"google_workspace","label":"Asha (work)","confidence":"high","phone":"+919876543210"},{"source":"vendor","label":"Invoice contact","confidence":"medium","phone":"9876501234"},{"source":"microsoft","label":"Asha (Outlook)","confidence":"low","phone":"9812345678"}],
         "options":[{"channel":"voice","artifactKind":"call_note","label":"Call"}]},
        {"id":"pa-decision-answered","source":"zoho_books","sourceTimestamp":"2026-03-04T04:00:00Z","phase":"drafted","situation":"Call Ostrow Dental about the renewal","chosenChannel":"voice","draft":"Confirm the renewal date and the new seat count.",
         "recipientName":"Dr Ostrow","recipientPhone":"98765 43210","callDispatchAvailable":true,"options":[{"channel":"voice","artifactKind":"call_note","label":"Call"}]}],
       "bulkOperators":[{"id":"send_all","label":"Send all drafted replies","count":3,"appliesTo":"all"},{"id":"send_ready","label":"Send replies with enough context","count":0,"appliesTo":"sufficient_context"}],
       "suppressed":{"pendingActionId":"pa-decision-connect","rejectedAt":"2026-03-03T12:00:00Z","message":"You passed on the Verma Traders follow-up."},
       "synthesisOnEmpty":"Nothing waiting on your decision here right now."}})queue"},
    {"invoices", "invoices", "Invoices", "finance", R"({"previewItems":[{"id":"in1","title":"Harbour Events · ₹24,000","subtitle":"Due in 3 days"},{"id":"in2","title":"Fenwick Books · ₹9,500","subtitle":"Due in 5 days"}],
      "previewVisual":{"kind":"statGrid","stats":[{"label":"Overdue · 3","value":"₹42,000","tone":"critical"},{"label":"Due this week","value":"₹33,500","tone":"warning"},{"label":"Paid this month","value":"₹1,28,000","tone":"success"}]},
      "actionQueue":{"items":[
        {"id":"ina1","source":"zoho_books","sourceTimestamp":"2026-03-04T06:00:00Z","context":"Ostrow Dental is 14 days overdue","draft":"A friendly reminder that invoice 1042 is now two weeks overdue.","contextStatus":"sufficient","primaryAction":{"label":"Send reminder","kind":"remind"}}],
       "synthesisOnEmpty":"Nothing waiting on your decision here right now."}})"},
    {"cash_position", "cash_position", "Cash Position", "finance", R"({"previewItems":[{"id":"cp1","title":"₹3,42,000 across 2 accounts","subtitle":"Updated this morning"}],
      "previewVisual":{"kind":"sparkline","series":[3.1,3.3,3.2,3.5,3.42],"tone":"neutral"}})"},
    {"sm_activity", "sm_activity_recent", "Your SM Activity", "watching", R"({"totalImpressionsThisWeek":12400,"weeklyDeltaPct":-8,
      "previewItems":[{"id":"sa1","title":"Sunday brunch is back"},{"id":"sa2","title":"Meet our new head chef"},{"id":"sa3","title":"Spring menu tasting"}],
      "platforms":[{"platform":"linkedin","postsThisWeek":2},{"platform":"instagram","postsThisWeek":1},{"platform":"twitter","postsThisWeek":0}]})"},
    {"vendor_health", "vendor_health", "Vendor Health", "general", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Healthy","value":"4","tone":"success"},{"label":"Attention","value":1,"tone":"warning"},{"label":"Broken","value":0,"tone":"critical"}]},
      "previewItems":[{"id":"vh1","title":"Instagram","subtitle":"Token expires in 3 days","marker":{"tone":"warning"}}]})"},
    {"poultry_shed_pulse", "poultry_shed_pulse", "What's happening on the Farm", "farm", R"({"previewItems":[{"id":"sh1","title":"Shed 1","subtitle":"Temperature 29 °C · normal","marker":{"tone":"success"}},
                        {"id":"sh2","title":"Shed 2","subtitle":"Water flow low since 06:40","marker":{"tone":"warning"}},
                        {"id":"sh3","title":"Shed 3","subtitle":"Feed line running","marker":{"tone":"success"}}],
      "previewRemainder":2,"previewVisual":{"kind":"stream","posterUrl":"http://127.0.0.1:9997/camera/shed-2.jpg","caption":"Shed 2, live","tone":"neutral"}})"},
    {"poultry_production", "poultry_production", "Today's Production", "farm", R"({"previewItems":[{"id":"pr1","title":"Eggs collected","subtitle":"18,240 so far today","trailing":{"kind":"delta","value":"+2%","tone":"success"}},
                        {"id":"pr2","title":"Broken eggs","subtitle":"0.8% of today's count","trailing":{"kind":"delta","value":"-0.1%","tone":"success"}}]})"},
    {"poultry_mortality", "poultry_mortality", "Mortality & Health", "farm", R"({"previewItems":[{"id":"pm1","title":"Shed 2","subtitle":"6 birds this morning, above the usual 2","marker":{"tone":"critical"}},
                        {"id":"pm2","title":"Shed 4","subtitle":"Vaccination due on Friday","marker":{"tone":"neutral"}}],
      "analysis":{"headline":"Mortality is up in Shed 2; the vet visit is booked for 11:00"}})"},
    {"poultry_pending_actions", "poultry_pending_actions", "Pending Farm Actions", "farm", R"({"previewItems":[{"id":"pa1","title":"Order 4 t of layer feed","subtitle":"Stock lasts 3 days"},{"id":"pa2","title":"Confirm the vaccination round","subtitle":"Shed 4, Friday"}]})"},
    {"poultry_inventory", "poultry_inventory", "Feed & Raw Materials", "farm", R"({"previewItems":[{"id":"pv1","title":"Layer feed","subtitle":"6.2 t · 3 days left","trailing":{"kind":"status","value":"Low","tone":"warning"}},
                        {"id":"pv2","title":"Maize","subtitle":"12 t","trailing":{"kind":"status","value":"OK","tone":"success"}},
                        {"id":"pv3","title":"Calcium grit","subtitle":"800 kg","trailing":{"kind":"status","value":"OK","tone":"success"}}],
      "previewRemainder":5})"},
    {"restaurant_floor_pulse", "restaurant_floor_pulse", "What's happening at Brennick Café", "restaurant", R"({"previewItems":[{"id":"rf1","title":"Dining room","subtitle":"34 of 48 seats taken"},{"id":"rf2","title":"Terrace","subtitle":"Closed until 12:00"},{"id":"rf3","title":"Kitchen pass","subtitle":"Tickets waiting: 4"}],
      "previewVisual":{"kind":"stream","posterUrl":"http://127.0.0.1:9997/camera/dining-room.jpg","caption":"Dining room, live","overlayMetrics":[{"label":"Seated","value":34,"tone":"neutral"}],"tone":"neutral"}})"},
    {"restaurant_reservations", "restaurant_reservations", "Reservations Ahead", "restaurant", R"({"previewItems":[{"id":"rr1","title":"Okafor, 4 guests","subtitle":"19:30 · window table"},{"id":"rr2","title":"Lindqvist, 2 guests","subtitle":"20:00"},{"id":"rr3","title":"Harbour Events, 12 guests","subtitle":"20:30 · private room"}],
      "previewRemainder":9})"},
    {"restaurant_staff", "restaurant_staff", "Kitchen & Service Staff", "restaurant", R"({"previewItems":[{"id":"rs1","title":"Kitchen","subtitle":"5 of 6 on shift"},{"id":"rs2","title":"Floor","subtitle":"7 of 7 on shift"}]})"},
    {"restaurant_inventory", "restaurant_inventory", "Inventory & Wastage", "restaurant", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Low stock","value":3,"tone":"warning"},{"label":"Wastage today","value":"₹1,850","tone":"neutral"},{"label":"Deliveries due","value":2,"tone":"neutral"}]}})"},
    {"restaurant_revenue", "restaurant_revenue", "Revenue Today", "restaurant", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Revenue so far","value":"₹64,300","delta":"+9%","tone":"success"},{"label":"Covers","value":142,"tone":"neutral"},{"label":"Avg ticket","value":"₹453","tone":"neutral"},{"label":"Card share","value":"81%","tone":"neutral"}]},
      "analysis":{"headline":"Lunch beat last Wednesday by 9%"}})"},
    {"retail_floor_pulse", "retail_floor_pulse", "What's happening at Tavrello Mall", "retail", R"({"previewItems":[{"id":"mf1","title":"Main atrium","subtitle":"Busy"},{"id":"mf2","title":"Food court","subtitle":"Filling up"},{"id":"mf3","title":"Level 2 east","subtitle":"Quiet"}],
      "previewRemainder":5})"},
    {"retail_footfall", "retail_footfall", "Live Footfall Pulse", "retail", R"({"previewItems":[{"id":"ff1","title":"Entrances","subtitle":"3,420 visitors since opening","trailing":{"kind":"delta","value":"+12%","tone":"success"}},
                        {"id":"ff2","title":"Car park","subtitle":"71% full","trailing":{"kind":"status","value":"Busy","tone":"warning"}}],
      "previewVisual":{"kind":"bars","series":[220,480,610,540,720,830],"labels":["10","11","12","13","14","15"],"tone":"info"}})"},
    {"retail_bills", "retail_bills", "Today's Bills & Avg Ticket", "retail", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Bills","value":1284,"tone":"neutral"},{"label":"Avg ticket","value":"₹1,120","delta":"+3%","tone":"success"},{"label":"Returns","value":14,"tone":"neutral"}]}})"},
    {"retail_inventory", "retail_inventory", "Inventory Health", "retail", R"({"previewItems":[{"id":"ri1","title":"Denim, size 32","subtitle":"2 left in 3 stores","marker":{"tone":"warning"}},{"id":"ri2","title":"Running shoes","subtitle":"Restock arrives tomorrow"}]})"},
    {"retail_attendance", "retail_attendance", "Staff Attendance", "retail", R"({"previewItems":[{"id":"ra1","title":"Security","subtitle":"12 of 12 present"},{"id":"ra2","title":"Housekeeping","subtitle":"18 of 20 present","marker":{"tone":"warning"}}]})"},
    {"hospital_ward_pulse", "hospital_ward_pulse", "What's happening at Olvarine Hospital", "hospital", R"({"previewItems":[{"id":"hw1","title":"Ward A","subtitle":"28 of 30 beds","marker":{"tone":"warning"}},{"id":"hw2","title":"ICU","subtitle":"9 of 12 beds"},{"id":"hw3","title":"Maternity","subtitle":"11 of 16 beds"}],
      "previewRemainder":4})"},
    {"hospital_census", "hospital_census", "Today's Census", "hospital", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Admissions","value":37,"tone":"neutral"},{"label":"Discharges","value":29,"tone":"neutral"},{"label":"Occupancy","value":"86%","tone":"warning"},{"label":"ER waiting","value":6,"tone":"neutral"}]}})"},
    {"hospital_pharmacy_inventory", "hospital_pharmacy_inventory", "Pharmacy Stock", "hospital", R"({"previewItems":[{"id":"hp1","title":"Paracetamol 500 mg","subtitle":"2 days of stock","marker":{"tone":"critical"}},
                        {"id":"hp2","title":"Amoxicillin 250 mg","subtitle":"5 days of stock","marker":{"tone":"warning"}},
                        {"id":"hp3","title":"Saline 0.9%","subtitle":"Order arriving today"}],
      "previewRemainder":9})"},
    {"salon_floor_pulse", "salon_floor_pulse", "What's happening at Corvessa", "salon", R"({"previewItems":[{"id":"sf1","title":"Corvessa Central","subtitle":"6 chairs busy"},{"id":"sf2","title":"Corvessa Riverside","subtitle":"2 chairs busy"}]})"},
    {"salon_daily_book", "salon_daily_book", "Today's Book", "salon", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Booked","value":46,"tone":"neutral"},{"label":"Walk-ins","value":7,"tone":"neutral"},{"label":"No-shows","value":2,"tone":"warning"},{"label":"Free slots","value":9,"tone":"success"}]}})"},
    {"salon_retail_shelf", "salon_retail_shelf", "Retail Shelf", "salon", R"({"previewItems":[{"id":"rsh1","title":"Argan hair oil","subtitle":"3 left","marker":{"tone":"warning"}},{"id":"rsh2","title":"Repair shampoo","subtitle":"Sold 11 this week"}],
      "analysis":{"headline":"Hair oil sells out by Friday at this pace"}})"},
};
// clang-format on

// What the dashboard's tiles offer on top of the data above: resync, the widget instance with its
// settings and subject, every mix of sizes, and a digest whose rows play audio.
const std::pair<const char*, const char*> kDemoTileExtras[] = {
    {"tasks", R"({"supportsResync":true,"widgetInstanceId":"wi-tasks","synthesisFocus":"Anything overdue for more than a day",
      "actionPolicy":"Remind me each morning","subject":{"id":"subj-central","name":"Corvessa Central"},
      "widgetInstance":{"id":"wi-tasks","subjectId":"subj-central"},
      "suggestedActions":[{"title":"Approve the newsletter draft today","description":"It is a day overdue and Friday's send waits on it","tone":"warning","actionLabel":"Open tasks","route":"/tasks"},
                          {"title":"Call the venue about Friday","actionLabel":"Call","route":"/chat"}]})"},
    {"calendar_queue", R"({"supportsResync":true,"widgetInstanceId":"wi-calendar","supportedSizes":["small","medium","large"]})"},
    {"today_briefing", R"({"supportsResync":true,"supportedSizes":["medium","large"],
      "previewItems":[{"id":"digest-morning","title":"Morning digest","subtitle":"2 min · listen","meta":{"audioPlayable":true}},
                      {"id":"digest-evening","title":"Yesterday's wrap-up","subtitle":"1 min · listen","meta":{"audioPlayable":true}},
                      {"id":"b1","title":"Team sync","subtitle":"09:30 · 30 min"}]})"},
    {"goals", R"({"supportedSizes":["small","medium"]})"},
    {"strategies", R"({"supportedSizes":["small"],"widgetInstanceId":"wi-strategies"})"},
    {"competitors", R"({"supportedSizes":["medium","large"],"supportsResync":true})"},
    {"hospital_census", R"({"supportedSizes":["small","large"]})"},
    {"salon_retail_shelf", R"({"supportedSizes":["large"],"widgetInstanceId":"wi-shelf","synthesisFocus":"Stock that sells out before the weekend"})"},
};

// What a catalogue entry's card draws on, in words, for the modules that read a named source;
// the others list nothing under their title.
const std::pair<const char*, const char*> kDemoCatalogMatches[] = {
    {"calendar", R"(["Google Calendar"])"},
    {"calendar_queue", R"(["Google Calendar"])"},
    {"analytics", R"(["Instagram","Facebook","X"])"},
    {"sm_activity", R"(["Instagram","LinkedIn","X"])"},
    {"competitors", R"(["Halden Roasters","Café Marlow"])"},
    {"engagement_queue", R"(["Instagram","Facebook"])"},
    {"messaging_queue", R"(["WhatsApp","Instagram"])"},
    {"reviews_queue", R"(["Google reviews"])"},
    {"inbox_queue", R"(["Gmail","Zoho Books"])"},
    {"invoices", R"(["Zoho Books"])"},
    {"cash_position", R"(["Zoho Books"])"},
};

// Looks the module up by walking the small table and stops at the first hit, so a second row for
// the same module would have no effect. For "reviews_queue" the result is ["Google reviews"];
// "tasks" has no row and gets an empty list.
DemoJson catalogMatches(const char* module)
{
    for (const auto& [name, matches] : kDemoCatalogMatches) {
        // One side has to become a std::string, because comparing two const char pointers would
        // compare addresses and not the text. The list is parsed on each lookup, and malformed
        // text would throw from here.
        if (std::string(name) == module) return DemoJson::parse(matches);
    }
    // An explicit array matters here: a default-constructed value would be null, and the entry's
    // "matches" would then change type depending on the module.
    return DemoJson::array();
}

// Lays a module's extra keys over its data and hands the result back. The data comes in by value,
// so the caller can move it in and no shared copy is altered. The merge is shallow: a key named in
// the extras replaces the whole value, nested lists and objects included. For today_briefing the
// three previewItems of the row give way to the two digests and the team sync, while its "title"
// stays, as the extras do not name it.
DemoJson withTileExtras(const char* module, DemoJson data)
{
    for (const auto& [name, extra] : kDemoTileExtras) {
        // Skips rows of other modules and does not stop after a hit, unlike the catalogue lookup.
        // If a module were given two rows here, both would be merged in table order and the later
        // one would win on a shared key.
        if (std::string(name) != module) continue;
        // Kept in a named variable because items() only refers to the object it walks. Calling it
        // on the temporary result of parse inside the for statement would leave the loop reading a
        // destroyed object under the language rules before C++23.
        const DemoJson parsed = DemoJson::parse(extra);
        // Assigning through the key either replaces a value or appends a new one. With the ordered
        // JSON type a replaced key keeps its old position and a new one goes to the end. Keys the
        // extras leave out survive, so tasks still has the supportedSizes from its own row unless
        // an earlier step changed them.
        for (const auto& [key, value] : parsed.items()) data[key] = value;
    }
    // A module without a row in the extras table comes back unchanged, which is the usual case, as
    // the table names eight modules.
    return data;
}
} // namespace

// Builds the whole stream as a list of ready-made byte pieces: an opening comment line, one update
// per table row in table order, and a closing event. With 50 rows that makes 52 pieces. Each call
// does the full work again, but the dashboard area keeps the first result in a static and serves
// from that, so there the dates are shifted once per process and not once per request.
QList<QByteArray> demoDashboardEvents()
{
    QList<QByteArray> events;
    // A line that starts with a colon is a comment in the server-sent events format, so clients
    // ignore it. It ends in a single newline and thus does not close an event; the blank line
    // after the first update does that. Code that walks the list has to expect this piece, which
    // has no "data: " part.
    events.append(": the dashboard modules of the demo workspace, one event each\n");
    // Serves two purposes: the running number in each hash and, after the loop, the module count
    // in the closing event.
    int index = 0;
    for (const DemoModule& module : kDemoModules) {
        DemoJson update = DemoJson::object();
        // The dashboard area finds a module's event by searching the bytes for "module":"tasks"
        // and the like. That works because the key is named exactly so and the value is a plain
        // name that JSON writes without escapes. Setting it first also puts it at the front of the
        // ordered output.
        update["module"] = module.module;
        // The same text is sent in the catalogue entry, so the two outputs agree on which shape
        // belongs to a module.
        update["shapeId"] = module.shapeId;
        // The rich tiles' keys first, then the tiles' extras (sizes, resync, the widget instance),
        // which the page's controls are tried with and so win where both name a key.
        DemoJson data = DemoJson::parse(module.data);
        // The return value, if there is one, is not used: whatever this step adds has to arrive
        // through data itself. It therefore needs the parsed object, and cannot run before the
        // parse above.
        addRichDemoKeys(module.module, data);
        // The object is moved in and the merged one assigned back, which spares a deep copy of the
        // module's lists. Between the two data holds nothing useful, so no other argument of this
        // call may read it.
        data = withTileExtras(module.module, std::move(data));
        // Comes after both merges so that values from the row, the rich keys and the extras all go
        // through the same shift. A step that adds dated keys below this line would send them
        // unshifted.
        demo_dates::shiftAll(data);
        // Hands the finished object over without copying. data is spent from here on, so further
        // changes to the module's content belong above this line.
        update["data"] = std::move(data);
        // The hash is the module name and its place in the table, counted from 1: "tasks-1",
        // "calendar-2", "calendar_queue-3". It is not computed from the content, so editing a
        // row's data leaves it the same, while inserting a row renumbers those below. The
        // increment sits inside this expression and must run once per module, or the closing count
        // goes wrong. When a request acts for a leader, the dashboard area replaces the tasks hash
        // with one that carries the leader's id.
        update["hash"] = std::string(module.module) + "-" + std::to_string(++index);
        // This key sits beside data and is set after shiftAll has run, so it needs its own shift.
        // Each module starts from the same base time.
        update["computedAt"] = demo_dates::shifted("2026-03-04T08:00:00Z");
        // The framing depends on a compact dump: it stays on one line, since line breaks inside
        // strings are escaped, and the blank line at the end closes the event. The module search
        // needs it too, because an indented dump would put a space after the colon. The dashboard
        // area also swaps the tasks payload by cutting six bytes after the start of "data: ", so
        // the prefix must keep its single space.
        events.append("event: module-update\ndata: " + QByteArray::fromStdString(update.dump()) + "\n\n");
    }
    // Tells the client that no more modules follow and how many were sent, so it has to stay last.
    // After 50 rows it reads {"modules":50}. The key is the plural, and so a search for a single
    // module's "module" key does not hit this event.
    events.append("event: complete\ndata: {\"modules\":" + QByteArray::number(index) + "}\n\n");
    return events;
}

// Lists the cards on offer, one entry per table row and in the same order as the stream, so a new
// row appears in both without further work. The text is built afresh on each call and has no dates
// in it, so repeated calls give the same bytes. The dashboard area sends it unchanged as the reply
// body.
QByteArray demoDashboardCatalog()
{
    // Starts as an array and not as null, so the reply holds a list even if the table had no rows.
    DemoJson entries = DemoJson::array();
    for (const DemoModule& module : kDemoModules) {
        DemoJson entry = DemoJson::object();
        entry["shapeId"] = module.shapeId;
        // The same value the stream sends as "module"; only the key differs between the two
        // outputs.
        entry["moduleId"] = module.module;
        entry["title"] = module.title;
        entry["group"] = module.group;
        // Looked up by module name and not by shape id. The key is set for each entry, as an empty
        // list when there is no row for the module.
        entry["matches"] = catalogMatches(module.module);
        // The entry is made new on each pass, so it can be moved into the list without a copy.
        entries.push_back(std::move(entry));
    }
    // The double braces decide the shape: a list of pairs that begin with a string becomes an
    // object, here {"entries":[...]}. With single braces the library would build a two-element
    // array of the word and the list.
    return QByteArray::fromStdString(DemoJson{{"entries", entries}}.dump());
}
