// The rich tile keys of the demo workspace's cards (see dashboard_rich_demo.h), and the stills of
// its two cameras, served as small SVG pictures.

#include "dashboard_rich_demo.h"
#include "local_backend.h"

#include <cstring>

namespace {

// Adds extra card content to demo modules and serves the picture that one of those cards points
// to. The two halves meet in the table: an entry holds a module name with its JSON text,
// addRichDemoKeys copies that JSON into the data its caller passes, and the posterUrl of
// restaurant_floor_pulse ends in the path that cameraStills answers. The table and the picture are
// constants, so there is no changing state and the two functions can run in either order. The JSON
// is parsed during a lookup, not at startup, so a malformed entry shows up only when its own
// module is asked for.
struct RichDemo {
    // Lookup key, matched exactly and with case. An entry whose name equals no name passed to
    // addRichDemoKeys has no effect and raises no error, so a misspelling goes unnoticed.
    const char* module;
    // Must be a JSON object in UTF-8, since the parser rejects other encodings and the texts hold
    // characters such as é and °. The raw literals here end at the first closing parenthesis
    // followed by a double quote, so no JSON text may contain that pair. The SVG does contain it,
    // in its url(#wall) fill, which is why that literal carries the svg delimiter.
    const char* keys; // JSON object merged over the module's data
};

// clang-format off
const RichDemo kRichDemo[] = {
    // Sources, platforms in mixed case (reddit falls through), a multi-line chart, one suggestion.
    {"news_watch", R"({"previewItems":[
        {"id":"nw1","title":"City council approves the market extension","subtitle":"Daily Courier","meta":{"source":"NEW_NEWS","platform":"facebook"},"trailing":{"kind":"time","value":"2026-03-04T06:00:00Z"}},
        {"id":"nw2","title":"@halden_roasters: loyalty app is live","meta":{"source":"NEW_TWEET"},"trailing":{"kind":"time","value":"2026-03-04T07:48:00Z"}},
        {"id":"nw3","title":"Food vlog visits the old town","meta":{"source":"NEW_YOUTUBE_VIDEO"},"trailing":{"kind":"count","value":1204,"tone":"info"}},
        {"id":"nw4","title":"Café Marlow posted a spring menu","meta":{"platform":"Instagram"},"trailing":{"kind":"status","value":"Rival","tone":"warning"}},
        {"id":"nw5","title":"Thread on weekend parking","meta":{"platform":"x"}},
        {"id":"nw6","title":"Local forum: best brunch in town","meta":{"platform":"reddit"},"trailing":{"kind":"delta","value":"+31","tone":"success"}},
        {"id":"nw7","title":"Podcast mentions Brennick Café","meta":{"platform":"LinkedIn"}}],
      "previewRemainder":3,
      "previewVisual":{"kind":"multiLine","multiSeries":[{"label":"twitter","points":[120,180,160,240,300,280,360]},
          {"label":"Instagram","points":[2000,2100,2600,2500,2900,3400,3300]},{"label":"Mastodon","points":[0,0,40,60,50,80,90]},
          {"label":"silent","points":[0,0,0,0,0,0,0]}],"xAxisLabels":["Mon","Tue","Wed","Thu","Fri","Sat","Sun"]},
      "suggestedActions":[{"title":"Reply to the loyalty app thread","description":"A friendly word keeps you in the conversation","actionLabel":"Draft","route":"/chat"}],
      "supportedSizes":["small","medium","large"]})"},
    // Markers with trailing icons, every trailing kind, expansions of every block kind, three
    // suggestions, an analysis with four bullets.
    {"party_press_coverage", R"({"previewItems":[
        {"id":"pp1","title":"Daily Courier: the market extension vote","subtitle":"Neutral","route":"/mentions/current","marker":{"tone":"info"},"icon":"svg:assets/icons/newspaper.svg",
         "trailing":{"kind":"badge","value":"New","tone":"info"},
         "expansion":{"blocks":[{"kind":"text","label":"What they wrote","value":"The council voted 7 to 2 for the extension; traders expect more foot traffic from April."},
                                {"kind":"meter","label":"Reach","value":0.73,"tone":"success"}]}},
        {"id":"pp2","title":"Radio North interview request","subtitle":"Reply by Friday","marker":{"tone":"warning"},"icon":"forum",
         "trailing":{"kind":"time","value":"2026-03-06T12:00:00Z","tone":"warning"},
         "expansion":{"blocks":[{"kind":"rows","items":[{"title":"Producer: J. Okafor","subtitle":"Asked twice","marker":{"tone":"warning"}},
                                                         {"title":"Slot: Friday 08:10","icon":"svg:assets/icons/youtube.svg"},{"title":"Topic: the spring market"}]}]}},
        {"id":"pp3","title":"Trade weekly profile","marker":{"tone":"success"},"icon":"work","trailing":{"kind":"status","value":"Published","tone":"success"}},
        {"id":"pp4","title":"Letters page: parking complaints","marker":{"tone":"critical"},"icon":"whatsapp","trailing":{"kind":"count","value":12,"tone":"critical"},
         "expansion":{"blocks":[{"kind":"meter","label":"Negative","value":1.4,"tone":"critical"},{"kind":"text","value":"Twelve letters this week, most about Saturday mornings."}]}},
        {"id":"pp5","title":"Blog roundup","marker":{"tone":"neutral"},"trailing":{"kind":"delta","value":"-2","tone":"neutral"}}],
      "analysis":{"headline":"Coverage is warm; one interview waits on you","bullets":["The vote story is the most read piece this week","Radio North asked twice","Parking letters are rising","A fourth point the tile leaves out"]},
      "suggestedActions":[{"title":"Accept the Radio North interview","description":"Friday 08:10, 10 minutes","tone":"success","actionLabel":"Accept","route":"/chat"},
                          {"title":"Answer the parking letters","tone":"warning","actionLabel":"Draft","route":"/chat"},
                          {"title":"Thank the trade weekly","route":"/chat"}],
      "supportedSizes":["small","medium","large"]})"},
    // Every priority, event date chips (an accented type and another), processed files, a
    // playable row, and the digest's playbar with its audio ready.
    {"poultry_pending_actions", R"({"previewItems":[
        {"id":"pa1","title":"Order 4 t of layer feed","subtitle":"Stock lasts 3 days","meta":{"priority":"URGENT"}},
        {"id":"pa2","title":"Confirm the vaccination round","subtitle":"Shed 4","meta":{"eventType":"meeting"},"trailing":{"kind":"time","value":"2026-03-07T10:00:00"}},
        {"id":"pa3","title":"Holi: shed rota","meta":{"eventType":"holiday"},"trailing":{"kind":"time","value":"2026-03-14T00:00:00Z"}},
        {"id":"pa4","title":"Feed invoice March.pdf","subtitle":"Read and filed","meta":{"processed":true}},
        {"id":"pa5","title":"Vet report.docx","subtitle":"Waiting to be read","meta":{"processed":false}},
        {"id":"pa6","title":"Listen: this morning's shed briefing","subtitle":"3 min","meta":{"audioPlayable":true}},
        {"id":"pa7","title":"Replace a feeder motor","meta":{"priority":"high"}},
        {"id":"pa8","title":"Check the water lines","meta":{"priority":"Medium"}},
        {"id":"pa9","title":"Repaint shed signs","meta":{"priority":"low"}},
        {"id":"pa10","title":"Gas supply alarm test","meta":{"priority":"critical"}},
        {"id":"pa11","title":"Sort the tool shed"}],
      "playbar":{"digestId":"farm-morning","title":"Farm Morning","audioReady":true},
      "supportedSizes":["small","medium","large"]})"},
    // A stream without a poster.
    {"poultry_shed_pulse", R"({"previewVisual":{"kind":"stream","embedUrl":"https://stream.ostrel.invalid/live/shed-2","caption":"Shed 2, live",
        "overlayMetrics":[{"label":"Birds","value":"4,120"},{"label":"Water","value":"Low","tone":"warning"},{"label":"Temp","value":"29 °C","tone":"success"}]}})"},
    // A stream with a poster.
    {"restaurant_floor_pulse", R"({"previewVisual":{"kind":"stream","embedUrl":"https://stream.ostrel.invalid/live/dining-room",
        "posterUrl":"http://127.0.0.1:9999/camera/dining-room.svg","caption":"Dining room, live",
        "overlayMetrics":[{"label":"Seated","value":34},{"label":"Waiting","value":3,"tone":"warning"},{"label":"Late tickets","value":1,"tone":"critical"}]}})"},
    // A digest whose audio is still being made, and a row whose details are only text.
    {"salon_retail_shelf", R"({"playbar":{"digestId":"salon-weekly","title":"Salon Weekly","audioReady":false},
      "previewItems":[{"id":"rsh1","title":"Argan hair oil","subtitle":"3 left","marker":{"tone":"warning"},
                       "expansion":{"blocks":[{"kind":"text","label":"Reorder","value":"The supplier delivers in two days."}]}},
                      {"id":"rsh2","title":"Repair shampoo","subtitle":"Sold 11 this week"}],
      "suggestedActions":[{"title":"Reorder argan oil","actionLabel":"Order","route":"/chat"},{"title":"Move shampoo to the front shelf","route":"/chat"}],
      "supportedSizes":["small","medium","large"]})"},
    // Memories the assistant captured in chats, waiting to be kept (one about a subject), on
    // the day's briefing.
    {"today_briefing", R"({"pendingMemoryCaptures":[
        {"id":"pa-memory-mornings","title":"Prefers meetings before 11","subtitle":"From Tuesday's chat","meta":{"content":"Maya prefers meetings before 11 am on weekdays.","subjectName":"Brennick Café"}},
        {"id":"pa-memory-supplier","title":"Supplier contact","meta":{"content":"Maruti Foods' account manager is Ravi; he answers on WhatsApp."}}]})"},
    // Trackers that went quiet or fail, on the engine's activity.
    {"mandate_executions", R"({"trackingHealth":[
        {"id":"stream-instagram-mentions","title":"Instagram mentions","subtitle":"Nothing new in 9 days"},
        {"id":"stream-google-reviews","title":"Google reviews","subtitle":"Failing since yesterday","meta":{"severity":"broken","lastError":"403 Forbidden: the connection's token has expired"}}]})"},
};
// clang-format on

// A still of a camera: a room in the warm colours of the brand, drawn, not photographed.
const char* kDiningRoomStill = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 360">
<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5b4636"/><stop offset="1" stop-color="#2f241c"/></linearGradient></defs>
<rect width="640" height="360" fill="url(#wall)"/>
<rect x="40" y="40" width="150" height="110" rx="6" fill="#f3d9a4" opacity="0.8"/>
<rect x="450" y="40" width="150" height="110" rx="6" fill="#f3d9a4" opacity="0.8"/>
<rect y="230" width="640" height="130" fill="#3b2b20"/>
<ellipse cx="160" cy="250" rx="70" ry="18" fill="#8a5a3c"/><ellipse cx="330" cy="265" rx="80" ry="20" fill="#8a5a3c"/>
<ellipse cx="500" cy="250" rx="70" ry="18" fill="#8a5a3c"/>
<circle cx="130" cy="215" r="14" fill="#d97548"/><circle cx="190" cy="215" r="14" fill="#c9b8a6"/>
<circle cx="300" cy="228" r="14" fill="#c9b8a6"/><circle cx="360" cy="228" r="14" fill="#d97548"/>
<circle cx="520" cy="215" r="14" fill="#c9b8a6"/></svg>)svg";

// Answers a single combination of service, method and path. Everything else gets an empty
// optional, which means "not mine" and is different from an error reply: no status such as 404 is
// produced here.
std::optional<loopback::Reply> cameraStills(const QString& service, const loopback::Request& request)
{
    // The comparisons are exact and case-sensitive, so a HEAD request or a lower-case "get" is
    // declined as well. The service is tested along with the method because the same path on
    // another service must not return the picture.
    if (service != QLatin1String("api") || request.method != QLatin1String("GET")) return std::nullopt;
    // This path has to stay equal to the path part of posterUrl in the restaurant_floor_pulse
    // entry. Renaming one without the other leaves the card with a poster that this function
    // declines to serve.
    if (request.path != QLatin1String("/camera/dining-room.svg")) return std::nullopt;
    // QByteArray copies the text up to its terminating zero, so the reply does not depend on the
    // constant and the SVG needs no separate length. The media type matters: a browser loading the
    // poster as an image needs image/svg+xml to draw it.
    return loopback::Reply::text(200, QByteArray(kDiningRoomStill), "image/svg+xml");
}

} // namespace

// Changes data in place and leaves it untouched when the module has no entry. Call it after the
// module's ordinary keys are set, because the entry's values are meant to win. data must be an
// object or null; null turns into an object at the first assignment, while an array or a string
// makes nlohmann throw.
void addRichDemoKeys(const char* module, nlohmann::ordered_json& data)
{
    // A linear scan is enough for eight entries. It does not stop at a match, so if a module were
    // listed twice both entries would apply in table order, and the later one would win on shared
    // keys.
    for (const RichDemo& demo : kRichDemo) {
        // strcmp compares the characters, where == would compare only the pointers and could miss
        // equal names. module must be a non-null, zero-terminated string.
        if (std::strcmp(demo.module, module) != 0) continue;
        // Parsing finishes before the first assignment, so an entry that fails to parse throws
        // without having changed data. The named variable is also needed because items() refers to
        // the object it is called on, which must outlive the loop. The ordered type keeps the keys
        // in the order they are written in the table.
        const nlohmann::ordered_json keys = nlohmann::ordered_json::parse(demo.keys);
        // The merge goes one level deep: a key's whole value is replaced and arrays are not
        // joined. For salon_retail_shelf, data holding "value" and a five-row "previewItems" keeps
        // "value", ends with the entry's two rows in the old position of "previewItems", and gains
        // "playbar", "suggestedActions" and "supportedSizes" at the end, in that order.
        for (const auto& [key, value] : keys.items()) data[key] = value;
    }
}

// cameraStills sits in the unnamed namespace, so no other source file can name it. The line that
// hands it over therefore has to stay in this file, below the definition.
LOCAL_BACKEND_ENDPOINTS(camera_stills, cameraStills)
