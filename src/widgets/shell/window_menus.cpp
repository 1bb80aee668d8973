/*
 * Builds the rows of the two menus and runs a row's action from its value string. That string is
 * the only link between the row lists and trigger(), so a value must be changed in both places.
 * of() hands the root's services to the menus object, which trigger() needs; the router, panel and
 * providers are then looked up on each call, not kept.
 */
#include "widgets/shell/window_menus.h"

#include "app/app_services.h"
#include "app/theme_provider.h"
#include "app/zoom_provider.h"
#include "routing/router.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "state/shell_chrome_state.h"
#include "widgets/app/app_root_bridge.h"
#include "widgets/app/app_services_foreign.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QWindow>

namespace {
// Optional keys are left out instead of being set empty: "Exit" carries trailing "Alt+F4" and
// dividerBefore true, while "Settings" has no dividerBefore key at all. The value is read as
// Latin-1, so it should stay plain ASCII.
QVariantMap menuRow(const char* value, const QString& label, const QString& hint, bool dividerBefore)
{
    QVariantMap row{{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("label"), label}};
    if (!hint.isEmpty()) row.insert(QStringLiteral("trailing"), hint);
    if (dividerBefore) row.insert(QStringLiteral("dividerBefore"), true);
    return row;
}
} // namespace

WindowMenus& WindowMenus::of(AppServices& services)
{
    WindowMenus& menus = services.made<RootMade<WindowMenus>>().object;
    // The private constructor takes no arguments, so the services pointer is set here, again on
    // each call.
    menus.m_services = &services;
    return menus;
}

WindowMenus* WindowMenus::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<WindowMenus>(engine); }

QVariantList WindowMenus::fileMenu()
{
    return {menuRow("check-updates", QStringLiteral("Check for Updates\u2026"), {}, false),
            menuRow("settings", QStringLiteral("Settings\u2026"), QStringLiteral("Ctrl+,"), false),
            menuRow("exit", QStringLiteral("Exit"), QStringLiteral("Alt+F4"), true)};
}

QVariantList WindowMenus::viewMenu()
{
    return {menuRow("dark-mode", QStringLiteral("Toggle Dark Mode"), QStringLiteral("Ctrl+Shift+D"), false),
            menuRow("document-panel", QStringLiteral("Toggle Document Panel"), QStringLiteral("Ctrl+."), false),
            menuRow("console", QStringLiteral("Toggle Console"), QStringLiteral("Ctrl+`"), false),
            menuRow("zoom-in", QStringLiteral("Zoom In"), QStringLiteral("Ctrl+="), true),
            menuRow("zoom-out", QStringLiteral("Zoom Out"), QStringLiteral("Ctrl+-"), false),
            menuRow("actual-size", QStringLiteral("Actual Size"), QStringLiteral("Ctrl+0"), false)};
}

void WindowMenus::trigger(const QString& value, QWindow* window)
{
    AppRootBridge& root = AppRootBridge::of(*m_services);
    if (value == QLatin1String("check-updates")) {
        root.update()->checkUserInitiated();
    } else if (value == QLatin1String("settings")) {
        // Without a held router the row does nothing.
        if (Router* router = m_services->held<Router>()) router->go(QStringLiteral("/settings/accounts"));
    } else if (value == QLatin1String("exit")) {
        if (window) window->close();
    } else if (value == QLatin1String("dark-mode")) {
        // qobject_cast gives null both for a missing provider and for an object of another type,
        // so the row is then quietly ignored. The document panel and the zoom rows rely on the
        // same check.
        if (auto* theme = qobject_cast<ThemeProvider*>(root.themeProvider())) theme->cycle();
    } else if (value == QLatin1String("document-panel")) {
        if (auto* panel = qobject_cast<AbstractArtifactPanel*>(root.artifactPanel())) panel->toggleVisibility();
    } else if (value == QLatin1String("console")) {
        m_services->shellChrome().toggleConsole();
    } else if (value == QLatin1String("zoom-in") || value == QLatin1String("zoom-out")
               || value == QLatin1String("actual-size")) {
        // The three zoom rows share one lookup, and the last branch can only be "actual-size"
        // because the outer condition admits no other value.
        auto* zoom = qobject_cast<ZoomProvider*>(root.zoomProvider());
        if (!zoom) return;
        if (value == QLatin1String("zoom-in")) zoom->zoomIn();
        else if (value == QLatin1String("zoom-out")) zoom->zoomOut();
        else zoom->reset();
    }
}

QString WindowMenus::themeTooltip(const QString& modeName)
{
    if (modeName == QLatin1String("light")) return QStringLiteral("Theme: Light");
    if (modeName == QLatin1String("dark")) return QStringLiteral("Theme: Dark");
    // Any name other than "light" and "dark" ends here, not just "system".
    return QStringLiteral("Theme: System");
}
