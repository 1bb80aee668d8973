#pragma once

// What the subjects and brand kit page tests start from: the onboarding pages' rig with a router
// that knows these pages' routes, the toasts of a window, and a walker state built from a config.

#include "onboarding/onboarding_rig.h"

#include "app/toast_queue.h"

inline QByteArray subjectsStateWith(const QByteArray& config, const char* module = "subjects")
{
    return R"({"currentSubstep":{"moduleId":")" + QByteArray(module) + R"(","substepId":"pick","kind":"meta","config":)" + config
           + R"(},"progress":{"completed":6,"total":12}})";
}

struct SubjectsPagesRig : PagesRig {
    explicit SubjectsPagesRig(const char* initial)
        : PagesRig(initial)
    {
        router = plainPagesRouter(env.services(), initial, {"/onboarding/subjects", "/onboarding/brand-kit", "/_dev/brand-kit", "/onboarding/walker"});
        // The window's toast layer: without one the queue drops what it is shown.
        env.services().toasts().attachLayer();
    }

    // The page pushed on top for its result, once it is there.
    bool waitForPushed(const QString& page)
    {
        return QTest::qWaitFor([this, page] {
            const PageEntry* top = router->currentPage();
            return top && top->awaitsResult && top->page == page;
        });
    }
};
