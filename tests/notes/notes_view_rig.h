#pragma once

// What the notes view tests share: the notes feature over a root and server of its own, a page
// opened by its route and loaded offscreen in a narrow window with the controller the route made
// (the page's own bar carries its actions), items found by name, and clicks on items once they
// stand still (laid out, no longer moving).

#include "support/feature_rig.h"
#include "support/kit_harness.h"

#include "app/toast_queue.h"
#include "features/notes/notes_feature.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

struct NotesViewRig {
    std::unique_ptr<FeatureRig<NotesFeature>> feature = std::make_unique<FeatureRig<NotesFeature>>();
    TestEnv* env = &feature->env();
    std::unique_ptr<KitHarness> harness;
    // The controller the page's route made, held while the page shows it.
    std::shared_ptr<QObject> controller;

    ~NotesViewRig()
    {
        harness.reset();
        controller.reset();
        feature.reset();
    }
    // Opens the location and loads `page` (a component of Morvane.Notes; its controller is
    // `pageController`).
    bool load(const QString& location, const QByteArray& page, bool dark, int height)
    {
        feature->router().go(location);
        const PageEntry* entry = feature->router().currentPage();
        controller = entry ? entry->controller : nullptr;
        if (!controller) return false;
        harness = std::make_unique<KitHarness>(env->services());
        AppTheme::of(env->services()).setDark(dark);
        feature->core().toasts().attachLayer();
        harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), controller.get());
        return harness->load(page, 600, height, "import Morvane.Notes\n") != nullptr;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // The item's centre once it has stood still for three checks; (-1, -1) when it never did.
    static QPoint settledCentre(QQuickItem* target)
    {
        QPoint last(-1, -1);
        int still = 0;
        if (!QTest::qWaitFor([&] {
                const QPoint now = KitHarness::centre(target);
                still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
                last = now;
                return still >= 3;
            }))
            return QPoint(-1, -1);
        return last;
    }
    // Types the text into the focused item, one key at a time.
    void type(const QString& text) const
    {
        for (const QChar c : text) QTest::keyClick(harness->window(), c.toLatin1());
    }
    static bool click(QQuickItem* target)
    {
        if (!target) return false;
        const QPoint at = settledCentre(target);
        if (at.x() < 0) return false;
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, at);
        return true;
    }
};
