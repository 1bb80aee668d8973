#pragma once

// What the notes view tests share: their own root and server, a page loaded offscreen in a
// narrow window (the page's own bar carries its actions), items found by name, and clicks on
// items once they stand still (laid out, no longer moving).

#include "support/kit_harness.h"
#include "support/test_env.h"

#include "app/toast_queue.h"
#include "theme/app_theme.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

struct NotesViewRig {
    std::unique_ptr<TestEnv> env = std::make_unique<TestEnv>();
    std::unique_ptr<KitHarness> harness;

    NotesViewRig()
    {
        env->services().http().init();
        ToastQueue::instance().resetForTests();
    }
    ~NotesViewRig()
    {
        harness.reset();
        env.reset();
        ToastQueue::instance().resetForTests();
    }
    bool load(const QByteArray& page, bool dark, int height)
    {
        harness = std::make_unique<KitHarness>();
        AppTheme::of(env->services()).setDark(dark);
        ToastQueue::instance().attachLayer();
        return harness->load(page, 600, height) != nullptr;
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
