#pragma once

// The briefing tests' cards: a dashboard card of an id, its metadata written in the test's own
// JSON, and a title.

#include "support/json_literal.h"

#include "models/home_widget.h"

#include <memory>

inline HomeWidget briefingCard(const QString& id, const char* metadata, const QString& title = {})
{
    HomeWidget card;
    card.id = id;
    card.title = title.isEmpty() ? id : title;
    card.metadata = std::make_shared<const Json>(J(metadata));
    return card;
}

// Named cards of the hero and rail cases: A has a warning first suggestion, B an analysis with
// rows, C a critical first suggestion, Q only queued actions, X a critical suggestion and nothing
// to show, G the goals card with a critical suggestion, S a stat grid alone.
inline HomeWidget namedCard(QChar name)
{
    switch (name.toLatin1()) {
    case 'A':
        return briefingCard("news_watch", R"({"previewItems":[{"id":"a1","title":"Harbour story","subtitle":"Picked up by two papers"}],
            "suggestedActions":[{"title":"Answer the Post","tone":"warning","route":"/chat"}]})", "News");
    case 'B':
        return briefingCard("calendar_queue", R"({"previewItems":[{"id":"b1","title":"Move the sync"}],
            "analysis":{"headline":"Two changes wait","bullets":["One","Two","Three"]}})", "Calendar");
    case 'C':
        return briefingCard("x.inbox-queue", R"({"shapeId":"home.inbox-queue","previewItems":[{"id":"c1","title":"Invoice question"}],
            "suggestedActions":[{"title":"Reply to Harbour","tone":"critical","route":"/inbox"}]})", "Inbox");
    case 'Q':
        return briefingCard("reviews_queue", R"({"actionQueue":{"items":[{"id":"q1","source":"google","context":"A 2-star review"}]}})", "Reviews");
    case 'X':
        return briefingCard("special_days", R"({"suggestedActions":[{"title":"Nothing to show","tone":"critical"}]})", "Days");
    case 'G':
        return briefingCard("goals_active", R"({"shapeId":"home.goals","previewItems":[{"id":"g1","title":"Grow the newsletter"}],
            "suggestedActions":[{"title":"Behind on readers","tone":"critical"}]})", "Goals");
    case 'S':
        return briefingCard("revenue", R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"Covers","value":142}]}})", "Revenue");
    }
    return {};
}
