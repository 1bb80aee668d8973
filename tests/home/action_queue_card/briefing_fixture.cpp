/*
 * Builds dashboard cards and JSON texts that the briefing tests share. briefingCard turns an id
 * and a JSON literal into a card; namedCard and briefingCards use it for fixed sets, the first by
 * letter for short table rows, the second as a whole dashboard. The cards differ in which metadata
 * keys they carry, as the tests check how the model chooses between them.
 */
#include "briefing_fixture.h"

#include "support/json_literal.h"

// Without a title the id stands in, so briefingCard("q", ...) is titled "q" and the title is never
// empty unless the id is.
HomeWidget briefingCard(const QString& id, const char* metadata, const QString& title)
{
    HomeWidget card;
    card.id = id;
    card.title = title.isEmpty() ? id : title;
    // Shared and const: copies of a card point at one parsed tree, which cannot be changed through
    // them.
    card.metadata = std::make_shared<const Json>(J(metadata));
    return card;
}

// An unknown letter, or a character outside Latin-1 (which becomes 0), ends in a default card
// without an id instead of an error, so a typing mistake in a test table shows up as a missing
// row.
HomeWidget namedCard(QChar name)
{
    switch (name.toLatin1()) {
    case 'A':
        return briefingCard("news_watch", R"({"previewItems":[{"id":"a1","title":"Harbour story","subtitle":"Picked up by two papers"}],
            "suggestedActions":[{"title":"Answer the Post","tone":"warning","route":"/chat"}]})", "News");
    case 'B':
        return briefingCard("calendar_queue", R"({"previewItems":[{"id":"b1","title":"Move the sync"}],
            "analysis":{"headline":"Two changes wait","bullets":["One","Two","Three"]}})", "Calendar");
    case 'C':
        // The card id and the shape id differ on purpose in their first part: "x.inbox-queue"
        // identifies the row, "home.inbox-queue" is the dotted shape.
        return briefingCard("x.inbox-queue", R"({"shapeId":"home.inbox-queue","previewItems":[{"id":"c1","title":"Invoice question"}],
            "suggestedActions":[{"title":"Reply to Harbour","tone":"critical","route":"/inbox"}]})", "Inbox");
    case 'Q':
        // No preview items, so everything a row shows has to come from the queue.
        return briefingCard("reviews_queue", R"({"actionQueue":{"items":[{"id":"q1","source":"google","context":"A 2-star review"}]}})", "Reviews");
    case 'X':
        // The tone would win the hero place, but there is no item, queue or visual to show, so the
        // card must be passed over.
        return briefingCard("special_days", R"({"suggestedActions":[{"title":"Nothing to show","tone":"critical"}]})", "Days");
    case 'G':
        return briefingCard("goals_active", R"({"shapeId":"home.goals","previewItems":[{"id":"g1","title":"Grow the newsletter"}],
            "suggestedActions":[{"title":"Behind on readers","tone":"critical"}]})", "Goals");
    case 'S':
        return briefingCard("revenue", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Covers","value":142}]}})", "Revenue");
    }
    return {};
}

// The header's extern declaration gives this constant external linkage; a namespace-scope const is
// otherwise local to its file. In the raw string \n stays two characters, which the JSON parser
// turns into the line break between the bullets.
const char* const kReady = R"({"status":"success","data":{"status":"ready","scope":"module","content":"• one\n• two"}})";

// The first item has no phase at all, the second offers two channels and has no draft, and the
// third has chosen whatsapp and a contact while its one phone number sits in a suggestion, not in
// the recipient.
const char* const kBriefingQueue = R"({"items":[
    {"id":"a","source":"Asha Verma","draft":"Thanks, see you Friday!","contextStatus":"sufficient","context":"Asked about opening hours"},
    {"id":"o","source":"Ola","phase":"options","situation":"Invoice 1042 is 30 days overdue",
     "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"},{"channel":"email","artifactKind":"email","label":"E-mail"}]},
    {"id":"r","source":"Ria","phase":"drafted","chosenChannel":"whatsapp","draft":"Hi Ria, a reminder about the invoice.","recipientName":"Ria","recipientContactId":"c1",
     "recipientSuggestions":[{"source":"vendor","label":"Books","phone":"+91 98765 43210"}],
     "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"}]}]})";

QList<HomeWidget> briefingCards()
{
    // The tasks card is the one with a toned suggestion, a warning, and no card here is critical,
    // so it becomes the hero. The goals cover on pace, off pace and paused, the last without a
    // horizon.
    return {
        briefingCard("tasks_overdue", R"({"shapeId":"home.tasks","widgetInstance":{"subjectId":"subj-central"},
            "previewItems":[{"id":"t1","title":"Approve the newsletter draft","subtitle":"Due yesterday"},{"id":"t2","title":"Call the venue"}],
            "analysis":{"headline":"Two tasks slipped past their day","bullets":["The newsletter waits on your approval","The venue call moved twice"]},
            "suggestedActions":[{"title":"Approve the newsletter draft today","description":"Friday's send waits on it","tone":"warning","actionLabel":"Open tasks","route":"/tasks"},
                                {"title":"Call the venue","actionLabel":"Call","route":"/chat"}]})", "Tasks"),
        briefingCard("inbox_queue", R"({"shapeId":"home.inbox-queue","previewItems":[{"id":"i1","title":"Invoice question from Harbour Events"}],
            "actionQueue":{"items":[{"id":"q1","source":"Harbour Events","context":"Asks about invoice 1042"}]}})", "Inbox queue"),
        briefingCard("competitors_recent", R"({"shapeId":"home.competitors","previewItems":[{"id":"k1","title":"Halden Roasters","subtitle":"Announced a loyalty app"}]})",
                     "Competitors"),
        briefingCard("restaurant_revenue", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Covers","value":142}]}})", "Revenue Today"),
        briefingCard("goals_active", R"({"shapeId":"home.goals","previewItems":[
            {"id":"g1","title":"Grow the newsletter to 5,000 readers","meta":{"status":"on_pace","horizonEnd":"2026-12-31T00:00:00Z"}},
            {"id":"g2","title":"Open the second location","meta":{"status":"off_pace","horizonEnd":"2026-03-01T00:00:00Z"}},
            {"id":"g3","title":"Publish a supplier letter","meta":{"status":"paused"}}]})", "Goals"),
    };
}

