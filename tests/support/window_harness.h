#pragma once

#include "support/qml_warnings.h"
#include "support/quick_items.h"

#include <QImage>
#include <QPoint>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <memory>

class AppServices;

// The application window: Main.qml loaded offscreen at 1280 x 800 and shown over the test's
// composition root `root` (attached to the window's engine: its pages and singletons take their
// services from it) and the router the test made over it, page transitions off. From its
// construction every Qt and QML warning is collected (WarningLog); the QML engine's load errors too.
class WindowHarness {
public:
    explicit WindowHarness(AppServices& root, QSize size = QSize(1280, 800));
    ~WindowHarness();
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // Null when Main.qml did not load or the window was not exposed (see errors()).
    QQuickWindow* window() const { return m_window; }
    QString errors() const { return m_errors; }

    // The first object (item, controller, ...) named `name` anywhere in the window, popups
    // included; visibleOnly skips items that are hidden themselves or under a hidden parent.
    QQuickItem* item(const QString& name, bool visibleOnly = false) const;
    template<typename T>
    T* object(const QString& name) const
    {
        return m_window ? m_window->findChild<T*>(name) : nullptr;
    }
    // An object of the page on top of the root stack (a page that was replaced may linger
    // a moment in the window, with objects of the same names).
    template<typename T>
    T* pageObject(const QString& name) const
    {
        QQuickItem* page = currentPage();
        return page ? page->findChild<T*>(name) : nullptr;
    }
    // The shown item of that name in the page on top of the root stack.
    QQuickItem* pageItem(const QString& name) const;
    // The page on top of a router view's stack ("rootStack" or "shellStack").
    QQuickItem* currentPage(const QString& stack = QStringLiteral("rootStack")) const;
    QString currentPageName(const QString& stack = QStringLiteral("rootStack")) const;

    static QPoint centre(QQuickItem* item);
    // Window coordinates of an item's rectangle.
    static QRectF sceneRect(QQuickItem* item);
    void click(QQuickItem* item);
    // Gives the text field (an AuthTextField, a TextField or a TextInput) the focus and types
    // the text into it key by key.
    void type(QQuickItem* field, const QString& text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QImage settledGrab() const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
    QString m_errors;
};

// A window's picture once it stops changing (the animations that run on entry have ended, the
// change of mode of the theme of the root its engine is attached to too); a null image when it
// still changes after a few seconds.
QImage settledGrab(QQuickWindow* window);
// Waits until no animation that ends by itself runs in the window (spinners loop for ever and
// do not count); false when one still runs after timeoutMs.
bool waitForAnimations(QQuickWindow* window, int timeoutMs = 5000);
// settle(), then the window's pending polish (its layouts), again until both are done: what a
// view shows once nothing more is on its way. False when it does not come to rest.
bool settleWindow(QQuickWindow* window);
