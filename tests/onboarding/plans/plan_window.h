#pragma once

// A plan page in the signed-in application window: the test's root and loopback server, the
// page's items found by objectName, taps as a user makes them (after scrolling the page's
// scroller to the item where it lies below the fold), and screenshots in the build folder.

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/window_harness.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <memory>

struct PlanWindow {
    std::unique_ptr<TestEnv> env = std::make_unique<TestEnv>();
    OnboardingShell shell;

    ~PlanWindow() { close(); }
    void close()
    {
        shell.close();
        env.reset();
    }

    QQuickItem* page() const { return shell.window->currentPage(); }
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return shell.window->currentPage(); }, name);
    }
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = waitShown(outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(shell.window->window()));
        shell.window->click(item);
    }
    // Scrolls the scroller of that objectName so the item shows near its top, then taps it.
    void tapScrolled(const char* scroller, QQuickItem* item)
    {
        QVERIFY(item);
        QQuickItem* flick = waitShown(QString::fromLatin1(scroller));
        QVERIFY(flick);
        auto* content = qvariant_cast<QQuickItem*>(flick->property("contentItem"));
        QVERIFY(content);
        flick->setProperty("contentY", std::max<qreal>(0, item->mapToItem(content, QPointF(0, 0)).y() - 100));
        tap(item);
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    void saveShot(const QString& file)
    {
        const QImage picture = shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
};
