#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;
template <class T>
struct RootMade;
class QQmlEngine;
class QJSEngine;

// What every page top bar decides: its title's width, whether the back button shows, where
// back goes, and the help action.
class TopBarNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double kCaptionButtonsWidth = 138;
    static constexpr double kTitleMaxWidth = 320;
    static constexpr double kShellMenuButtonsWidth = 120;

    enum class BackStep { runAction, popRouter, historyBack, fallback };

    // The root's navigation: the router and history it goes through are that root's.
    static TopBarNavigation& of(AppServices& services);
    static TopBarNavigation* create(QQmlEngine* engine, QJSEngine*);

    // clamp(min(C, W - 138) - (16 + M + 32 + 12), 0, 320), C = W / 2 - 120 with a centre
    // component (unbounded without), M = menu buttons width + 12 with menu buttons (0 without).
    Q_INVOKABLE static double titleMaxWidth(double barWidth, bool hasCentre, bool hasMenuButtons,
                                            double menuButtonsWidth);
    // "<title> | <application name>".
    Q_INVOKABLE static QString titleLine(const QString& title);
    // The chrome's own value, else whether there is anything to go back to.
    static bool showBack(std::optional<bool> chromeValue, bool routerCanPop, bool hasBackAction);
    // A given back action first; an overlay over the recorded page is popped; then the
    // navigation history when it holds two entries or more; then the router; then the fallback.
    static BackStep backStep(bool hasBackAction, bool overlayOnTop, bool routerCanPop, int historyEntries);
    // Runs the back button's press. `action` is a function or undefined.
    Q_INVOKABLE void back(const QVariant& action, const QString& fallbackRoute);
    // Goes to the user's home route (the not-found page's back and "Go home").
    Q_INVOKABLE void goHome();
    // "/profile/help", with "?topic=<name>" when the current route maps to a help topic.
    static QString helpLocation(const QString& path);
    Q_INVOKABLE void help();
    // "Contact us": "/contact" signed out, "/settings/contact" signed in, pushed over the page.
    static QString contactLocation(bool signedIn);
    Q_INVOKABLE void contact();

    Q_INVOKABLE static QString middleColumnTooltip(bool collapsed)
    {
        return collapsed ? QStringLiteral("Show conversation list") : QStringLiteral("Hide conversation list");
    }
    Q_INVOKABLE static QString documentPanelTooltip(bool visible)
    {
        return visible ? QStringLiteral("Hide document panel") : QStringLiteral("Show document panel");
    }

private:
    friend struct RootMade<TopBarNavigation>;
    TopBarNavigation() = default;
    AppServices* m_services = nullptr;
};
