#pragma once

// The onboarding view tests' window: the application's window over a root that has the
// feature's pages, and the import a piece of QML needs to name the feature's types.

#include "features/onboarding/onboarding_feature.h"
#include "support/signed_in_shell.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <memory>

// What a piece of QML loaded on its own (KitHarness::load) imports to name the feature's types.
inline const QByteArray kOnboardingImports = QByteArrayLiteral("import Morvane.Onboarding\n");

// The signed-in shell over the test's root with the onboarding feature made on it, so the
// application's router shows the feature's pages.
struct OnboardingShell : SignedInShell {
    std::unique_ptr<OnboardingFeature> feature;

    bool open(AppServices& services, QSize size)
    {
        feature = std::make_unique<OnboardingFeature>(services);
        if (!SignedInShell::open(services, size)) return false;
        // The pointer starts in the window's far corner, over nothing: where an earlier test of
        // the binary left it must not hover a button of this one's pages.
        QTest::mouseMove(window->window(), QPoint(size.width() - 1, size.height() - 1));
        return true;
    }
    void close()
    {
        SignedInShell::close();
        // The pages' controllers, let go with their pages, go now, before the test's root.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        feature.reset();
    }
};

