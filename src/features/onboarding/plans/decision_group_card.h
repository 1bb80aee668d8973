#pragma once

// What a decision group card shows of one group of the decisions plan: the "k of n" count, the
// tick-all action while the card is open for changes and has rows, the first ten rows until the
// user asks for the rest ("1 more rule", "N more rules"), and for each row its urgency chip, its
// actions and its stream chips (left out in a group of one stream, whose key begins with
// "stream:"). The card changes no row itself: its page does, and hands it the group again.

#include "features/onboarding/plans/onboarding_decisions_plan_api.h"

#include <QVariantMap>

namespace decision_card {

constexpr int kCollapsedRows = 10;

// The rows shown: all when expanded, else the first ten.
int shownCount(int total, bool expanded);
// "1 more rule", "3 more rules"; empty when none is hidden.
QString moreLabel(int hidden);
// "k of n".
QString countLabel(const DecisionGroupDto& group);
bool hidesStreams(const QString& groupKey);

// A row for the view: key, condition, severityLabel, severityTone, actions, streams, ticked,
// editorDisabled (the card locked or the row not editable), first.
QVariantMap rowMap(const DecisionRowDto& row, const QString& groupKey, bool locked, bool first);
// The group's header for the view: key, title, countLabel, canRatify, moreLabel, empty, locked.
QVariantMap groupMap(const DecisionGroupDto& group, bool locked, bool expanded);

} // namespace decision_card
