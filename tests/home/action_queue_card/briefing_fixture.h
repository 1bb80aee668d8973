#pragma once

// The briefing tests' cards: a dashboard card of an id, its metadata written in the test's own
// JSON, and a title.

#include "models/home_widget.h"

#include <QList>

#include <memory>

HomeWidget briefingCard(const QString& id, const char* metadata, const QString& title = {});

// Named cards of the hero and rail cases: A has a warning first suggestion, B an analysis with
// rows, C a critical first suggestion, Q only queued actions, X a critical suggestion and nothing
// to show, G the goals card with a critical suggestion, S a stat grid alone.
HomeWidget namedCard(QChar name);

// A ready module report of two bullets in the server's envelope.
extern const char* const kReady;
// A queue of a legacy, an options and a drafted item missing its phone.
extern const char* const kBriefingQueue;
// The briefing's cards: the tasks hero, the inbox queue, competitors, a stats card and the goals.
QList<HomeWidget> briefingCards();
