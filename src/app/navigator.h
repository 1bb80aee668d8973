#pragma once

#include <QObject>
#include <QString>

// What code below the router needs of it: going to an app location, and for the navigation
// history the current location and its changes. The router implements it (a router's own
// navigator, or the one that follows whichever router is the application's); code outside any
// page navigates through the one the application root hands to AppRootValues.
class AppNavigator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void go(const QString& location) = 0;
    // Empty where the navigator does not follow one router.
    virtual QString currentLocation() const { return {}; }
    // Whether the page on top lets itself be left by a step back; a page that refuses runs its
    // own back handling instead. True where no page has a say.
    virtual bool mayLeave() { return true; }

Q_SIGNALS:
    // The current location changed (any navigation).
    void locationChanged();
};

// Shell navigator events, as a navigator observer sees them.
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush() = 0;
    virtual void didPop() = 0;
    virtual void didRemove() = 0;
    virtual void didReplace(bool hadOldRoute) = 0;
};
