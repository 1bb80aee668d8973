// The reports the assistant wrote for the demo account: the periodic reports of its subjects and
// goals ("/reports", grouped by subject, the subjects in regions that cover a state with
// districts, a state without district, a district without state and no region), one body per
// report ("/reports/<id>": every section, a missing body, a quiet period, a daily, a monthly and
// a lifetime report, a goal report), the special reports of both capabilities, and the mentions
// dossier: the self-dossier (started at once), the live mentions of the day (the summary is
// still being written on the first read and ready on the next), the stored dossiers (one done
// with a PDF, one still being compiled), the PDF's signed address and the ad-hoc request, whose
// bodies are kept.

#include "backend_area.h"
#include "demo_dates.h"
#include "reports/reports_endpoints.h"

#include <nlohmann/json.hpp>

namespace {

using ReportsJson = nlohmann::ordered_json;

// Pastes data into the envelope as text without parsing it, so data must be one complete JSON
// value.
loopback::Reply reportsOk(const QByteArray& data) { return loopback::Reply::json(200, "{\"status\":\"success\",\"data\":" + data + "}"); }

// Reports are listed in two shapes: subjects and goals hold them in yesterday, lastWeek and
// lastMonth slots, and the two group lists hold them as rows with a period. In goalGroups the
// subjectId carries a goal's id. Every report id used here needs a row in reportBodyReply, or
// opening it gives 404.
const QByteArray kReportsList = R"({
  "subjects":[
    {"subjectId":"subj-central","subjectName":"Corvessa Central","subjectCategory":"PLACE","region":{"state":"Vellmark","district":"Harbour"},
     "yesterday":{"id":"local-report-daily","summary":"Two overdue tasks closed; the venue call moved to Friday.","periodLabel":"Yesterday","generatedAt":"2026-03-04T05:30:00Z"},
     "lastWeek":{"id":"local-report-1","summary":"A steady week: the spring launch held most of the attention and Halden Roasters announced a loyalty app.","periodLabel":"Last week","generatedAt":"2026-03-02T06:00:00Z"},
     "lastMonth":{"id":"local-report-monthly","summary":"February's report could not be read back.","periodLabel":"February","generatedAt":"2026-03-01T06:00:00Z"},
     "olderCount":2},
    {"subjectId":"subj-riverside","subjectName":"Corvessa Riverside","subjectCategory":"PLACE","region":{"state":"Vellmark","district":"Riverside"},
     "lastWeek":{"id":"local-report-quiet","summary":"","periodLabel":"Last week","generatedAt":"2026-03-02T06:00:00Z"},"olderCount":0},
    {"subjectId":"subj-brennick","subjectName":"Brennick Café","subjectCategory":"ORGANIZATION","region":{"state":"Asterfell","district":null},
     "lastMonth":{"id":"local-report-lifetime","summary":"Everything we know about Brennick Café so far.","periodLabel":"All time","generatedAt":"2026-03-01T06:00:00Z"},
     "olderCount":0},
    {"subjectId":"subj-dana","subjectName":"Dana Reyes","subjectCategory":"PERSON","region":{"state":null,"district":"Old Town"},"olderCount":1},
    {"subjectId":"subj-letter","subjectName":"The newsletter","subjectCategory":"CHANNEL","olderCount":0}],
  "goals":[
    {"goalId":"local-goal-1","goalName":"Reach 5,000 newsletter readers","anchorSubjectId":"subj-letter","anchorSubjectName":"The newsletter",
     "lastWeek":{"id":"local-report-goal","summary":"Sign-ups picked up after the launch post; 4,120 readers now.","periodLabel":"Last week","generatedAt":"2026-03-02T06:00:00Z"},
     "olderCount":3},
    {"goalId":"local-goal-2","goalName":"Open the second shop","anchorSubjectId":"subj-central","anchorSubjectName":"Corvessa Central","olderCount":0}],
  "subjectGroups":[
    {"subjectId":"subj-central","subjectName":"Corvessa Central","subjectCategory":"PLACE","reports":[
      {"id":"local-report-daily","period":"daily","kind":"subject"},
      {"id":"local-report-1","period":"weekly","kind":"subject"},
      {"id":"local-report-monthly","period":"monthly","kind":"subject"}]},
    {"subjectId":"subj-riverside","subjectName":"Corvessa Riverside","subjectCategory":"PLACE","reports":[]},
    {"subjectId":"subj-brennick","subjectName":"Brennick Café","subjectCategory":"ORGANIZATION","reports":[
      {"id":"local-report-lifetime","period":"lifetime","kind":"subject"}]}],
  "goalGroups":[
    {"subjectId":"local-goal-1","subjectName":"Reach 5,000 newsletter readers","reports":[{"id":"local-report-goal","period":"weekly","kind":"goal"}]}]})";

// The weekly report with all five sections.
const QByteArray kFullReport = R"({"id":"local-report-1","title":"Corvessa Central, week of 23 February","kind":"subject","subjectId":"subj-central",
  "anchorSubjectName":"Riverside ward","period":"weekly","periodLabel":"Last week","generatedAt":"2026-03-02T06:00:00Z",
  "report":{"subjectId":"subj-central","subjectName":"Corvessa Central","period":"weekly","periodLabel":"Last week",
    "windowStart":"2026-02-23T00:00:00Z","windowEnd":"2026-03-02T00:00:00Z",
    "whatImSeeing":{"headline":"The spring launch carried the week, and a rival is moving on loyalty.","source":"subject-brief-weekly",
      "bullets":["Replies went out within two hours on average.","Halden Roasters announced a loyalty app on Thursday.","Two suppliers asked about the March price list."]},
    "whereYouStand":{"goals":[
      {"goalId":"local-goal-1","name":"Reach 5,000 newsletter readers","metricName":"Readers","metricUnit":"readers","targetValue":5000,
       "status":"on_pace","statusLabel":"On pace","horizonEnd":"2026-06-30T00:00:00Z","daysToHorizon":118,"isAnchor":true},
      {"goalId":"local-goal-2","name":"Open the second shop","metricName":"Lease signed","targetDescription":"Signed by the end of April",
       "status":"off_pace","statusLabel":"Behind","daysToHorizon":-2},
      {"goalId":"local-goal-3","name":"Publish a monthly supplier letter","metricName":"Letters sent","targetValue":2.5,"status":"paused","statusLabel":"Paused"}]},
    "whatMoved":{
      "notes":[{"id":"local-note-1","title":"Q3 planning","snippet":"Hire two engineers before September. Move the launch review to the first week of October."},
               {"id":"local-note-2","title":"Call the venue","snippet":"  "}],
      "mentions":[{"conversationId":"local-conversation-1","title":"Daily Courier: the market extension vote","snippet":"The council will vote on the extension next week.","sentiment":"Mixed"},
                  {"conversationId":"local-conversation-2","title":"A regular praised the new roast","snippet":"Five stars and a photo of the counter.","sentiment":"positive"}],
      "pendingActionsResolved":1,"tasksCompleted":3},
    "whoElseMoved":{"framing":"who-else-moved","touchedSubjects":[
      {"subjectId":"subj-halden","subjectName":"Halden Roasters","relationship":"RIVAL","briefHeadline":"Launched a loyalty app with a free tenth coffee.",
       "briefBullets":["Promoted on every receipt","Covered by the Daily Courier"],"untracked":false},
      {"subjectId":"subj-pell","subjectName":"Pell & Daughters","relationship":"vendor","briefHeadline":"Raised bean prices by 4% from April.","untracked":true}]},
    "whatIdDoNextWeek":{"actions":[
      {"title":"Answer the loyalty app before the weekend","rationale":"Regulars are already asking whether you will match it.","tone":"critical"},
      {"title":"Lock the March price list","rationale":"Two suppliers are waiting on it.","tone":"warning"},
      {"title":"Share the launch numbers in the newsletter","rationale":"Sign-ups are on pace; a short note keeps them coming.","tone":"success"}]}}})";

// Sections are left out altogether, not sent empty: there is no whereYouStand or whoElseMoved key.
// Inside the sections that are there, an empty list is sent as [], as with bullets, notes and
// mentions.
const QByteArray kDailyReport = R"({"id":"local-report-daily","title":"Corvessa Central, yesterday","kind":"subject","period":"daily","periodLabel":"Yesterday",
  "generatedAt":"2026-03-04T05:30:00Z","report":{
    "whatImSeeing":{"headline":"A quiet day with two tasks closed.","bullets":[]},
    "whatMoved":{"notes":[],"mentions":[],"pendingActionsResolved":0,"tasksCompleted":2},
    "whatIdDoNextWeek":{"actions":[{"title":"Confirm Friday's venue call","rationale":"It moved from Wednesday.","tone":"info"}]}}})";

// The id is known, so this goes out as a 200 with its title and period, and only report is null.
// The reader has to tell that apart from the 404 an unknown id gets.
const QByteArray kMissingBodyReport = R"({"id":"local-report-monthly","title":"Corvessa Central, February","kind":"subject","period":"monthly",
  "periodLabel":"February","generatedAt":"2026-03-01T06:00:00Z","report":null})";

// Different kinds of nothing side by side: an empty headline whose source is "absent", empty
// lists, and tasksCompleted as null next to pendingActionsResolved as 0.
const QByteArray kQuietReport = R"({"id":"local-report-quiet","title":"Corvessa Riverside, last week","kind":"subject","period":"weekly",
  "periodLabel":"Last week","generatedAt":"2026-03-02T06:00:00Z","report":{"whatImSeeing":{"headline":"","bullets":[],"source":"absent"},
  "whatMoved":{"notes":[],"mentions":[],"pendingActionsResolved":0,"tasksCompleted":null}}})";

// The touched subject here has no subjectId and no untracked flag, unlike those in the weekly
// report, and the framing value differs too. The actions section exists with an empty list.
const QByteArray kLifetimeReport = R"({"id":"local-report-lifetime","title":"Brennick Café, all time","kind":"subject","period":"lifetime",
  "periodLabel":"All time","generatedAt":"2026-03-01T06:00:00Z","report":{
    "whatImSeeing":{"headline":"A neighbourhood favourite that the press likes.","source":"subject-brief-lifetime",
      "bullets":["18 mentions this month, most of them positive","Two complaints about weekend queues"]},
    "whoElseMoved":{"framing":"what-your-dependencies-did","touchedSubjects":[
      {"subjectName":"Pell & Daughters","relationship":"DEPENDENCY","briefHeadline":"Their April prices go up by 4%.","briefBullets":[]}]},
    "whatIdDoNextWeek":{"actions":[]}}})";

// A goal report names its anchor subject at the top level and has no subjectId. Its one goal gives
// horizonEnd without daysToHorizon, and its action has an empty rationale, so a reader can count
// on neither.
const QByteArray kGoalReport = R"({"id":"local-report-goal","title":"Reach 5,000 newsletter readers, last week","kind":"goal",
  "anchorSubjectId":"subj-letter","anchorSubjectName":"The newsletter","anchorPrimitiveAvailable":true,"period":"weekly","periodLabel":"Last week",
  "generatedAt":"2026-03-02T06:00:00Z","report":{
    "whereYouStand":{"goals":[{"goalId":"local-goal-1","name":"Reach 5,000 newsletter readers","metricName":"Readers","metricUnit":"readers",
      "targetValue":5000,"status":"on_pace","statusLabel":"On pace","horizonEnd":"2026-06-30T00:00:00Z"}]},
    "whatIdDoNextWeek":{"actions":[{"title":"Send the launch recap","rationale":"","tone":"neutral"}]}}})";

// Two objects joined by a comma, without brackets, so this is not valid JSON by itself; the
// /reports/special route puts the brackets on. The ids have to agree with dossierReportReply,
// which answers r-2026-03 with a finished dossier and r-2026-03-b with one in progress.
const QByteArray kSpecialMentions = R"({"capability":"mentions_dossier","capabilityLabel":"Mentions dossier","id":"r-2026-03","title":"Brennick Café",
  "subtitle":"18 mentions across news, Reddit and X","status":"COMPLETED","generatedAt":"2026-03-03T18:00:00Z","detailRoute":"/mentions/reports/r-2026-03"},
  {"capability":"mentions_dossier","capabilityLabel":"Mentions dossier","id":"r-2026-03-b","title":"Dana Reyes","subtitle":null,
  "status":"PROCESSING","generatedAt":"2026-03-04T08:40:00Z","detailRoute":"/mentions/reports/r-2026-03-b"})";
const QByteArray kSpecialAudits = R"({"capability":"sm_audit","capabilityLabel":"Social media audit","id":"local-audit-1","title":"Your social media, February",
  "subtitle":"Instagram and LinkedIn","status":"COMPLETED","generatedAt":"2026-03-01T09:00:00Z","detailRoute":"/audit/local-audit-1"})";

// Twelve live mentions of the day, newest first.
ReportsJson liveMentions()
{
    // titles, sentiments and platforms are read with one index, so an entry added, dropped or
    // moved in one has to be matched in the other two. The loop runs to a fixed 12; a shorter
    // array would be read past its end.
    static const char* titles[] = {"Daily Courier: the market extension vote", "A regular praised the new roast", "Queue complaints on Saturday",
                                   "Food blog lists Brennick among the top five", "Halden Roasters compared on price", "Council notice mentions the terrace",
                                   "Photo of the new counter shared 40 times", "A question about oat milk", "Local radio: coffee and community",
                                   "Review: slow service at lunch", "Supplier thanks Brennick for the shout-out", "Weekend market line-up announced"};
    // These add up to 5 positive, 5 neutral and 2 negative, the bySentiment counters that
    // currentMentions writes out by hand.
    static const char* sentiments[] = {"neutral", "positive", "negative", "positive", "neutral", "neutral",
                                       "positive", "neutral", "positive", "negative", "positive", "neutral"};
    // By platform this is 5 news, 3 reddit, 2 twitter, 1 instagram and 1 linkedin, which
    // byPlatform in currentMentions repeats as plain numbers.
    static const char* platforms[] = {"news", "twitter", "reddit", "news", "twitter", "news", "instagram", "reddit", "news", "reddit", "linkedin", "news"};
    ReportsJson out = ReportsJson::array();
    for (int i = 0; i < 12; ++i) {
        ReportsJson row{{"id", "local-mention-" + std::to_string(i + 1)},
                        {"title", titles[i]},
                        {"snippet", std::string("What was said, in a line or two: ") + titles[i] + "."},
                        {"sentiment", sentiments[i]},
                        {"platform", platforms[i]},
                        {"createdAt", "2026-03-04T0" + std::to_string(8 - i % 8) + ":0" + std::to_string(i % 6) + ":00Z"}};
        // Leaves the link out for indexes 1, 4, 7 and 10, that is local-mention-2, 5, 8 and 11.
        // Those rows have no sourceUrl key at all; the other eight have one.
        if (i % 3 != 1) row["sourceUrl"] = "https://example.com/mentions/" + std::to_string(i + 1);
        out.push_back(std::move(row));
    }
    return out;
}

// Both variants carry the same twelve mentions and totals and differ only in synthesis. The dates
// are fixed text here; the wrapper round the route shifts them in the finished reply.
ReportsJson currentMentions(bool withSynthesis)
{
    // Nothing computes these totals from liveMentions, so changing a row there means changing them
    // here: 5 + 3 + 2 + 1 + 1 is the 12 in totalMentions.
    ReportsJson data{{"windowStart", "2026-03-04T00:00:00"},
                     {"totalMentions", 12},
                     {"byPlatform", {{"news", 5}, {"reddit", 3}, {"twitter", 2}, {"instagram", 1}, {"linkedin", 1}}},
                     {"mentions", liveMentions()}};
    // The counters are tallies of the same twelve mentions: byType gives 6 + 3 + 2 + 1 and
    // bySentiment 5 + 2 + 5. While the summary is pending, synthesis is still present but holds
    // only an empty executiveSummary, with no aiAnalysis or composedAt.
    if (withSynthesis)
        data["synthesis"] = {{"executiveSummary", "Mostly warm coverage today: the new roast and the counter photo travelled well, while two posts "
                                                  "complained about queues and slow lunch service."},
                             {"aiAnalysis",
                              {{"counters",
                                {{"byType", {{"casual", 6}, {"quoted", 3}, {"featured", 2}, {"developmental", 1}}},
                                 {"bySentiment", {{"positive", 5}, {"negative", 2}, {"neutral", 5}}},
                                 {"urgent", 1}}}}},
                             {"composedAt", "2026-03-04T09:07:00Z"}};
    else
        data["synthesis"] = {{"executiveSummary", ""}};
    // This envelope marks success with a boolean success key, where the dossier reply uses a
    // status string.
    return ReportsJson{{"success", true}, {"data", std::move(data)}};
}

ReportsJson dossierReport()
{
    ReportsJson mentions = ReportsJson::array();
    struct Row {
        const char* platform;
        const char* author;
        const char* content;
        const char* sentiment;
        const char* type;
        int score;
        const char* rationale;
    };
    // A sample, not the whole set: seven rows against a totalMentions of 18. The last has an empty
    // sentiment, which stands for none and not for neutral.
    static const Row rows[] = {
        {"news", "Daily Courier", "Brennick Café is named among the town's five best coffee houses.", "positive", "featured", 9, "A front-page list read by most of the town."},
        {"reddit", "u/harbourlocal", "Waited 25 minutes on Saturday. Great coffee, terrible queue.", "negative", "casual", 7, "Queues keep coming up on weekends."},
        {"twitter", "@marlowfan", "Brennick's new roast beats Café Marlow's, sorry not sorry.", "positive", "quoted", 6, "A direct comparison with a rival."},
        {"news", "Vellmark Radio", "Coffee and community: Brennick hosts the market breakfast.", "neutral", "developmental", 8, "Ties the café to the market extension."},
        {"twitter", "@dana_reyes", "Lovely chat with the Brennick team about oat milk.", "positive", "casual", 4, "A local editor's friendly mention."},
        {"reddit", "u/northfield", "Prices went up again?", "negative", "casual", 5, "Price worries ahead of the April supplier increase."},
        {"twitter", "@coffeemap", "Added Brennick Café to the map.", "", "casual", 3, "A small listing."},
    };
    for (const Row& r : rows) {
        ReportsJson character{{"type", r.type}, {"relevanceScore", r.score}, {"rationale", r.rationale}};
        // Tests the first character, so an empty string adds no key. The @coffeemap row goes out
        // without a sentiment; the Vellmark Radio row keeps its "neutral".
        if (*r.sentiment) character["sentiment"] = r.sentiment;
        mentions.push_back({{"platform", r.platform}, {"author", r.author}, {"content", r.content},
                            {"url", std::string("https://example.com/dossier/") + r.author},
                            {"mentionCharacter", std::move(character)}});
    }
    // The totals are written by hand and cover all 18 mentions: 6 + 7 + 5 by platform and 9 + 4 +
    // 3 + 2 by type. significantMentions is an explicit array, so it is sent as [] and not as
    // null.
    ReportsJson data{{"status", "COMPLETED"},
                     {"subjectName", "Brennick Café"},
                     {"completedAt", "2026-03-03T18:00:00Z"},
                     {"totalMentions", 18},
                     {"byPlatform", {{"news", 6}, {"reddit", 7}, {"twitter", 5}}},
                     {"aiAnalysis",
                      {{"executiveSummary", "Coverage is warm and growing: the top-five list and the new roast drove most mentions. Weekend "
                                            "queues and prices are the two complaints worth answering."},
                       {"counters",
                        {{"byType", {{"casual", 9}, {"quoted", 4}, {"featured", 3}, {"developmental", 2}}},
                         {"bySentiment", {{"positive", 9}, {"negative", 5}}},
                         {"urgent", 2}}},
                       {"significantMentions", ReportsJson::array()}}},
                     {"enrichedMentions", std::move(mentions)},
                     {"pdfFileName", "brennick-cafe-2026-03.pdf"}};
    return ReportsJson{{"status", "success"}, {"data", std::move(data)}};
}

// What a backend keeps of the reports while it runs: whether the live mentions were read (the
// summary is ready from the second read on) and the ad-hoc dossier requests received.
struct ReportsBackendStore {
    explicit ReportsBackendStore(LocalBackend&) {}
    bool currentMentionsRead = false;
    // Raw request bodies in the order they came, neither parsed nor checked.
    // local_reports::adHocRequests hands out this very list.
    QList<QByteArray> adHocRequests;
};

loopback::Reply reportsJsonReply(int status, const ReportsJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// The reports are the fixtures' alone: every date they serve moves with the demo's day.
BackendArea::Handler reportsShifted(std::function<loopback::Reply(const BackendArea::Call&)> handler)
{
    // The handler is moved into the returned lambda because that lambda outlives this call; a
    // reference would dangle by the first request. Shifting works on the finished reply, so the
    // constants above stay as written and each request starts from the same dates. The leading *
    // needs a reply to be there, and the handler returns a plain Reply, so one always goes in.
    return [handler = std::move(handler)](const BackendArea::Call& call) { return *demo_dates::shiftAll(handler(call)); };
}

// The state depends on the id alone. r-self-1, the id the self route hands out, is answered as
// PROCESSING however often it is asked for, and so is r-2026-03-b.
loopback::Reply dossierReportReply(const QString& id)
{
    if (id == QLatin1String("r-2026-03")) return reportsJsonReply(200, dossierReport());
    if (id == QLatin1String("r-2026-03-b") || id == QLatin1String("r-self-1"))
        return loopback::Reply::json(200, R"({"status":"success","data":{"status":"PROCESSING","subjectName":"Dana Reyes","totalMentions":0,"pdfFileName":null}})");
    return loopback::Reply::json(404, R"({"status":"error","message":"No such dossier."})");
}

loopback::Reply reportBodyReply(const QString& id)
{
    // Built once, on the first call. QByteArray shares its data between copies, so the table holds
    // no second copy of the texts.
    static const QList<QPair<QString, QByteArray>> bodies = {
        {QStringLiteral("local-report-1"), kFullReport},       {QStringLiteral("local-report-daily"), kDailyReport},
        {QStringLiteral("local-report-monthly"), kMissingBodyReport}, {QStringLiteral("local-report-quiet"), kQuietReport},
        {QStringLiteral("local-report-lifetime"), kLifetimeReport}, {QStringLiteral("local-report-goal"), kGoalReport},
    };
    for (const auto& [known, body] : bodies)
        if (id == known) return reportsOk(body);
    return loopback::Reply::json(404, R"({"message":"Not found."})");
}

// Every route is wrapped in reportsShifted, and a new one needs the same wrapper or its dates stay
// at the fixed ones in the constants. What has to last between requests is kept in
// ReportsBackendStore; the other replies depend on the request alone.
void buildReportsArea(BackendArea& area)
{
    area.post("/dossier/mentions", reportsShifted([](const BackendArea::Call& call) {
        // The body is stored as it came, with no parsing, so an empty or malformed one is kept and
        // answered 200 as well.
        call.backend.store<ReportsBackendStore>().adHocRequests.append(call.request.body);
        return loopback::Reply::json(200, R"({"status":"success","message":"Dossier requested."})");
    }));
    // Stores nothing and gives the same reportId each time, so a repeated request leads to the
    // same dossier, which dossierReportReply reports as still in progress.
    area.post("/dossier/mentions/self", reportsShifted([](const BackendArea::Call&) {
        return loopback::Reply::json(200, R"({"status":"success","message":"I'm compiling your dossier now. It will show here when it's ready.","data":{"reportId":"r-self-1","dispatched":true}})");
    }));
    area.get("/dossier/mentions/current", reportsShifted([](const BackendArea::Call& call) {
        ReportsBackendStore& store = call.backend.store<ReportsBackendStore>();
        // The old value is taken before the flag is set. First read: false, so an empty summary;
        // second read: true, so the full one. In the other order the first read would already have
        // it.
        const bool withSynthesis = store.currentMentionsRead;
        store.currentMentionsRead = true;
        return reportsJsonReply(200, currentMentions(withSynthesis));
    }));
    area.get("/dossier/mentions/reports/{id}", reportsShifted([](const BackendArea::Call& call) { return dossierReportReply(call.param(QStringLiteral("id"))); }));
    area.get("/dossier/mentions/reports/{id}/pdf", reportsShifted([](const BackendArea::Call& call) {
        // Any other id, unknown ones included, gets a 200 with a null signedUrl and not a 404;
        // r-2026-03 is the one dossier that has a pdfFileName.
        if (call.param(QStringLiteral("id")) != QLatin1String("r-2026-03"))
            return loopback::Reply::json(200, R"({"status":"success","data":{"signedUrl":null}})");
        // Host holds the name and port the client used, so the link leads back to the same place
        // without a port being written here.
        const QString host = call.request.header(QStringLiteral("Host"));
        const ReportsJson body{{"status", "success"}, {"data", {{"signedUrl", "http://" + host.toStdString() + "/local-media/pending_brief.pdf"}}}};
        return reportsJsonReply(200, body);
    }));
    area.get("/reports", reportsShifted([](const BackendArea::Call&) { return reportsOk(kReportsList); }));
    // "special" would also fit the {id} pattern registered below. Were that route to take the
    // request, reportBodyReply would find no such id and answer 404.
    area.get("/reports/special", reportsShifted([](const BackendArea::Call& call) {
        const QString capability = call.query(QStringLiteral("capability"));
        QByteArray rows;
        // No capability means both lists, 2 + 1 = 3 rows joined by the comma. An unknown
        // capability matches no branch, so rows stays empty and the reply is a 200 with an empty
        // array.
        if (capability == QLatin1String("mentions_dossier")) rows = kSpecialMentions;
        else if (capability == QLatin1String("sm_audit")) rows = kSpecialAudits;
        else if (capability.isEmpty()) rows = kSpecialMentions + "," + kSpecialAudits;
        // The brackets the constants lack are added here; this reply has no status or data around
        // its rows.
        return loopback::Reply::json(200, "{\"rows\":[" + rows + "]}");
    }));
    area.get("/reports/{id}", reportsShifted([](const BackendArea::Call& call) { return reportBodyReply(call.param(QStringLiteral("id"))); }));
}

} // namespace

// Returns the stored list itself, so the caller also sees requests that come in later. The
// definition has to sit outside the unnamed namespace, or other files could not link to it.
QList<QByteArray>& local_reports::adHocRequests(LocalBackend& backend) { return backend.store<ReportsBackendStore>().adHocRequests; }

LOCAL_BACKEND_AREA(reports, 129, buildReportsArea)
