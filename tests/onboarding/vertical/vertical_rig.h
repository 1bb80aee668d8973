#pragma once

// What the vertical onboarding tests start from: a root of their own (its preference file in a
// temporary folder) with a frame scheduler they drive, the application's router for a signed-in
// user with an onboarded own workspace, and the root's one vertical onboarding provider.

#include "onboarding/onboarding_rig.h"
#include "support/fake_frame_scheduler.h"
#include "support/signed_in_shell.h"
#include "support/test_env.h"

#include "app/app_root.h"
#include "net/dio_client.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "routing/router.h"
#include "features/onboarding/vertical/vertical_onboarding_service.h"

#include <memory>

struct VerticalRig {
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    TestEnv env{onboardingSeams(frames)};
    AppProviders providers;
    SignedInRouter app;

    VerticalRig()
    {
        env.services().http().init();
        installVerticalOnboarding(providers, env.services());
        app.start(env.services());
        app.signIn();
    }
    ~VerticalRig()
    {
        app.stop();
    }

    Router& router() { return *app.router; }
    QString path() { return router().currentPath(); }
    VerticalOnboardingProvider& provider() { return *verticalOnboardingOf(env.services()); }
    bool saved() { return env.preferences().contains(QString::fromLatin1(VerticalOnboardingService::kKey)); }
    // The arguments the router built for the page it shows.
    QVariantMap arguments() { return router().currentPage() ? router().currentPage()->arguments : QVariantMap(); }
    // The state as a user leaves it: a vertical and its answers, in order.
    void answer(const char* vertical, std::initializer_list<std::pair<const char*, const char*>> answers = {})
    {
        provider().reset();
        if (vertical) provider().selectVertical(QString::fromLatin1(vertical));
        for (const auto& [key, value] : answers) provider().select(QString::fromLatin1(key), QString::fromLatin1(value));
    }
    // The vertical (none when empty) and the answer (none when empty) to its first step, under
    // "role" for a vertical the configuration does not know.
    void answerFirstStep(const QString& vertical, const QString& answer)
    {
        provider().reset();
        if (!vertical.isEmpty()) provider().selectVertical(vertical);
        if (answer.isEmpty()) return;
        const auto* known = VerticalOnboardingProvider::config().find(vertical);
        provider().select(known ? known->step.id : QStringLiteral("role"), answer);
    }
};
