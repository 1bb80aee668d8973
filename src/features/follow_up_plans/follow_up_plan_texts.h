#pragma once

// What the follow-up plan pages write about a plan, a person's run and a library plan: the
// status chips, the plan's size, where a run stands, the plan card both the detail and the
// library read pages show, and the library's category labels. Pure: every page reads these.

#include "features/follow_up_plans/follow_up_plan_records.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace follow_up_plan_texts {

QString planStatusLabel(SequenceStatus status);
int planStatusTone(SequenceStatus status); // ElegantTone
QString runStatusLabel(EnrollmentStatus status);
int runStatusTone(EnrollmentStatus status);

// The steps the plan sends: its step count, or maxSteps when set and smaller.
int touchCount(const Sequence& plan);
// "3 touches · 1 person"; the people part only with a count.
QString planMeta(const Sequence& plan);

// "Step S of T · stage": T the plan's touches (0 without a plan: no step part), S the run's
// position held within 1 and T; the trimmed stage when it has text. Empty when neither.
QString runProgress(const SequenceEnrollment& run, const std::optional<Sequence>& plan);
// "Next message Tomorrow · Last message 3h ago"; each part only with its time.
QString runTiming(const SequenceEnrollment& run, const QDateTime& now);

// The plan card: description (trimmed), steps (maps of day, dayLabel "Day n", brief with
// "A gentle nudge." for a blank one), stopNote.
QVariantMap planCard(const Sequence& plan);
QVariantMap planCard(const FollowUpPlanLibraryDetail& plan);

// A library category as a label: "sales_follow-up" -> "Sales Follow Up", "" -> "Other".
QString categoryLabel(const QString& category);
// "1 email", "3 emails".
QString emailCount(int steps);

} // namespace follow_up_plan_texts
