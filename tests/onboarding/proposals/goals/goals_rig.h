#pragma once

// What the goals and strategize tests start from: the onboarding pages' rig with a router that
// knows these pages' routes, the toasts of a window, and a walker state built from a config.

#include "onboarding/onboarding_rig.h"

#include "app/toast_queue.h"

inline QByteArray goalsStateWith(const QByteArray& config, const char* module = "goal-proposal")
{
    return R"({"currentSubstep":{"moduleId":")" + QByteArray(module) + R"(","substepId":"pick","kind":"meta","config":)" + config
           + R"(},"progress":{"completed":7,"total":12}})";
}

struct GoalsPagesRig : PagesRig {
    explicit GoalsPagesRig(const char* initial)
        : PagesRig(initial)
    {
        router = plainPagesRouter(env.services(), initial, {"/onboarding/goals", "/onboarding/strategize", "/onboarding/walker"});
        env.services().toasts().attachLayer();
    }
};
