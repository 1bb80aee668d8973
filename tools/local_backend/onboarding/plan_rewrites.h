#pragma once

#include "backend_area.h"

#include <optional>

// "/onboarding/patch-row" serves the row editors of three plan pages, told apart by the body's
// "surface"; each plan's area answers its own surface and none for another.
namespace local_plan_rewrites {
// "plan-sheet": a row of a plan sheet rewritten and stored at once.
std::optional<loopback::Reply> planSheetRow(LocalBackend& backend, const BackendArea::Json& body);
// "decision-rule": a rule of the decisions or the rules plan rewritten and kept in its plan.
std::optional<loopback::Reply> decisionRule(LocalBackend& backend, const BackendArea::Json& body);
// "watch-row": the cadence a watch plan row would take; nothing is stored.
std::optional<loopback::Reply> watchRow(const BackendArea::Json& body);
} // namespace local_plan_rewrites
