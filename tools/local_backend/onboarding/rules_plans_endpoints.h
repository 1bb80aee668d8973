#pragma once

// The decisions plan and rules plan of local_backend (rules_plans_endpoints.cpp).
namespace local_rules_plans {
// Both plans start again: not yet read (the next read answers "generating"), not committed, and
// without rewrites.
void reset();
} // namespace local_rules_plans
