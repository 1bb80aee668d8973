/*
 * Each card is JSON text that tileCard parses into a HomeWidget, which a test then gives to
 * RichTileModel::setWidget for the tile body to draw. The view tests find items by the ids in
 * these cards and compare exact texts, counts and positions, so editing a card can break a test
 * that looks unrelated. Order matters too: the gallery expands row 5 of kEveryRowCard, counted
 * from 0, and expects that to be the row with id "file".
 */
#pragma once

// The cards the view tests and the gallery draw, and a harness that loads rich tile bodies and
// hands them their cards and audio state.

#include "support/json_literal.h"

#include "models/home_widget.h"

#include <memory>

// The id doubles as the title. The parsed metadata sits behind a shared pointer to const, so
// copies of the widget share one tree that none of them can change through it.
inline HomeWidget tileCard(const QString& id, const char* metadata, quint32 color = 0xFFD97548u)
{
    HomeWidget widget;
    widget.id = id;
    widget.title = id;
    widget.color = color;
    widget.metadata = std::make_shared<const Json>(J(metadata));
    return widget;
}

// Every leading kind, the trailing kinds, an expansion of each block kind, a trailing icon.
inline const char* kEveryRowCard = R"({"previewItems":[
  {"id":"marker","title":"Shed 2 water flow low","subtitle":"Since 06:40","marker":{"tone":"warning"},"icon":"forum",
   "meta":{"audioPlayable":true},"trailing":{"kind":"status","value":"Check","tone":"warning"}},
  {"id":"play","title":"This morning's briefing","subtitle":"4 min","meta":{"audioPlayable":true},"trailing":{"kind":"badge","value":"New","tone":"info"}},
  {"id":"tweet","title":"@mira_k asks about Sunday delivery","meta":{"source":"NEW_TWEET"},"trailing":{"kind":"time","value":"2026-03-04T09:05:00"}},
  {"id":"linkedin","title":"Post reached 1,204 people","meta":{"platform":"LinkedIn"},"trailing":{"kind":"delta","value":"+12%","tone":"success"}},
  {"id":"meeting","title":"Supplier call","subtitle":"Video, 30 min","meta":{"eventType":"meeting"},"trailing":{"kind":"time","value":"2026-03-07T10:00:00"}},
  {"id":"file","title":"Q3 report.docx","subtitle":"Uploaded yesterday","meta":{"processed":false},
   "expansion":{"blocks":[{"kind":"text","label":"Summary","value":"Revenue rose 9% on the quarter; costs held flat."},
                          {"kind":"meter","label":"Read","value":0.73,"tone":"info"},
                          {"kind":"rows","items":[{"title":"Margins","subtitle":"Up 2 points","marker":{"tone":"success"}},{"title":"Headcount","icon":"svg:assets/icons/linkedin.svg"},{"title":"Travel costs"}]}]}},
  {"id":"urgent","title":"Renew the liquor licence","meta":{"priority":"urgent"},"trailing":{"kind":"count","value":12,"tone":"critical"}},
  {"id":"plain","title":"A row with nothing else"}],
  "previewRemainder":4})";

// The counts are chosen to pass what the tile shows at once: of four bullets three are drawn, and
// of three suggestions one stays in view while the fold reads "2 more suggestions". The last
// suggestion, index 2, must keep its route because a test opens it by index.
inline const char* kStatsCard = R"({"previewVisual":{"kind":"statGrid","stats":[
    {"label":"Revenue so far","value":"₹64,300","delta":"+9%","tone":"success"},{"label":"Covers","value":142,"delta":"+4","tone":"neutral"},
    {"label":"Wastage","value":"₹1,850","tone":"critical"}]},
  "analysis":{"headline":"Lunch beat last Wednesday by 9%","bullets":["Covers are up on the terrace","Wastage is above the week's average","Card share held at 81%","A fourth bullet not shown"]},
  "suggestedActions":[{"title":"Reply to the two 5-star reviews","description":"Both mention the new menu","tone":"success","actionLabel":"Reply","route":"/reviews"},
    {"title":"Order more oat milk","tone":"warning","route":"/inventory"},{"title":"Share the lunch figures","route":"/reports"}]})";

// Seven points match seven labels, so a press at the right edge touches index 6 and reads 360,
// 3.3K and 90 for Sun. The all-zero series is there to be dropped, leaving three legend entries.
inline const char* kTrendCard = R"({"previewVisual":{"kind":"multiLine","multiSeries":[
    {"label":"twitter","points":[120,180,160,240,300,280,360]},{"label":"Instagram","points":[2000,2100,2600,2500,2900,3400,3300]},
    {"label":"Mastodon","points":[0,0,40,60,50,80,90]},{"label":"dead","points":[0,0,0]}],
    "xAxisLabels":["Mon","Tue","Wed","Thu","Fri","Sat","Sun"]},
  "suggestedActions":[{"title":"Post the spring menu on Instagram","actionLabel":"Draft","route":"/compose"}]})";

// With no posterUrl the placeholder shows, and a tap reports embedUrl as the route.
inline const char* kStreamCard = R"({"previewVisual":{"kind":"stream","embedUrl":"https://stream.invalid/live/dining","caption":"Dining room, live",
    "overlayMetrics":[{"label":"Seated","value":34},{"label":"Waiting","value":3,"tone":"warning"},{"label":"Tickets late","value":1,"tone":"critical"}]},
  "previewItems":[{"id":"rf1","title":"Dining room","subtitle":"34 of 48 seats taken","marker":{"tone":"success"}}]})";

// The digest and the episodes have separate audio ids: playing "digest-7" shows the playbar's
// progress, while "ep1" matches a row.
inline const char* kPlaybarCard = R"({"playbar":{"digestId":"digest-7","title":"Morning","audioReady":true},
  "previewItems":[{"id":"ep1","title":"Your week in three minutes","subtitle":"Podcast","meta":{"audioPlayable":true}},
                  {"id":"ep2","title":"Competitor roundup","subtitle":"Podcast","meta":{"audioPlayable":true}}]})";

// Three blocks give three sections, with section 0 open at first. Its summary when closed, "2
// items", depends on the item count here.
inline const char* kSectionedCard = R"({"previewItems":[{"id":"s1","title":"Okafor, 4 guests","subtitle":"19:30 · window table"},
    {"id":"s2","title":"Lindqvist, 2 guests","subtitle":"20:00"}],
  "analysis":{"headline":"A busy evening: 38 covers booked","bullets":["The private room is free after 21:00"]},
  "actionQueue":{"items":[{"id":"pa1","source":"email"},{"id":"pa2","source":"email"}],"synthesisOnEmpty":"Nothing waits on you here."}})";
