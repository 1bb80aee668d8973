#pragma once

#include "app/navigator.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Counts the routes on the shell's navigator.
class ShellDepthObserver : public NavigatorObserver {
public:
    int depth = 0;
    void didPush() override { ++depth; }
    void didPop() override { lower(); }
    void didRemove() override { lower(); }
    void didReplace(bool hadOldRoute) override
    {
        if (hadOldRoute) lower();
        ++depth;
    }

private:
    void lower()
    {
        if (depth > 0) --depth;
    }
};

// The application's own list of visited locations, for the shell's back button; one per
// composition root (which owns it).
class NavigationHistory {
public:
    struct Entry {
        QString location;
        std::optional<int> shellDepth;
    };
    static constexpr int maxEntries = 50;

    ~NavigationHistory();
    NavigationHistory(const NavigationHistory&) = delete;
    NavigationHistory& operator=(const NavigationHistory&) = delete;

    // The depth of the shell's navigator.
    ShellDepthObserver& shellDepthObserver() { return m_shellDepth; }

    // Follows the navigator's locations (the application router's).
    void attach(AppNavigator* navigator);
    void detach();

    const QList<Entry>& entries() const { return m_entries; }
    bool navigatingBack() const { return m_navigatingBack; }
    void setNavigatingBack(bool value) { m_navigatingBack = value; }
    AppNavigator* navigator() const { return m_navigator; }

    // The location before the current one.
    std::optional<QString> previousLocation() const;
    // Goes to the previous location, dropping the current entry instead of adding one.
    void goBack();
    // Whether a route was pushed over the page the last entry recorded.
    bool hasOverlayOnTop();

    void record(const QString& location);
    // Where a page has come to stand for another location (a new chat that got its
    // conversation), the latest entry of `from` becomes `to`, so going back opens what the page
    // became rather than a fresh copy of what it was.
    void replaceEntryLocation(const QString& from, const QString& to);
    static bool isReset(const QString& location);

    // How "after the frame" is reached by that history: the window's frame in the app; tests
    // run the callbacks when they choose.
    using FrameScheduler = std::function<void(std::function<void()>)>;
    void setFrameScheduler(FrameScheduler scheduler) { m_frameScheduler = std::move(scheduler); } // empty: the next event-loop turn

private:
    friend class AppServices; // the root makes the one of its own
    NavigationHistory() = default;
    void stampCurrent();
    void afterFrame(std::function<void()> callback) const;

    QList<Entry> m_entries;
    bool m_navigatingBack = false;
    QPointer<AppNavigator> m_navigator;
    QMetaObject::Connection m_connection;
    quint64 m_generation = 0; // identifies the last entry for a pending stamp
    ShellDepthObserver m_shellDepth;
    FrameScheduler m_frameScheduler;
    // Expires with the history: a stamp waiting for its frame then does nothing.
    std::shared_ptr<const bool> m_lifetime = std::make_shared<const bool>(true);
};
