/*
 * Turns a route and window measures into the frame's layout decisions. The functions hold no state
 * and work from their arguments, apart from the three badge getters that read the build's
 * environment. Those that take a path compare it as given, so a full location goes through pathOf
 * first.
 */
#include "widgets/shell/shell_frame_layout.h"

#include "config/env_config.h"
#include "routing/shell_modes.h"
#include "state/floating_composer_policy.h"
#include "utils/responsive_utils.h"
#include "widgets/shell/menu_column_model.h"

#include <algorithm>

QString ShellFrameLayout::pathOf(const QString& location)
{
    qsizetype end = location.size();
    // The earlier of the two marks wins whichever comes first: both "/tasks?x=1#top" and
    // "/tasks#top?x=1" give "/tasks".
    for (QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = location.indexOf(stop);
        if (at >= 0) end = std::min(end, at);
    }
    return location.left(end);
}

ShellFrameLayout::Frame ShellFrameLayout::frame(const QString& path, double windowWidth)
{
    // Width is tested first, so an onboarding path in a narrow window gets Narrow, not Bare.
    if (!ResponsiveUtils::isExpandedWidth(windowWidth)) return Narrow;
    if (path == QLatin1String("/switching") || path.startsWith(QLatin1String("/onboarding"))) return Bare;
    return Full;
}

ShellFrameLayout::MiddleColumn ShellFrameLayout::middleColumn(const QString& path)
{
    const auto mode = ShellModes::modeForPath(path);
    if (!mode) return NoColumn;
    switch (*mode) {
    case ShellMode::dashboard: return NoColumn;
    case ShellMode::conversation: return Sidebar;
    case ShellMode::setup: return SetupMenu;
    case ShellMode::commandCenter: return CommandCenterMenu;
    case ShellMode::settings: return SettingsMenu;
    case ShellMode::scope: return ScopeMenu;
    }
    return NoColumn;
}

int ShellFrameLayout::menuOf(int column)
{
    switch (column) {
    case SetupMenu: return MenuColumnModel::Setup;
    case CommandCenterMenu: return MenuColumnModel::CommandCenter;
    case SettingsMenu: return MenuColumnModel::Settings;
    default: return MenuColumnModel::NoMenu;
    }
}

bool ShellFrameLayout::pageFillsPane(const QString& path)
{
    // A path without a mode compares unequal to dashboard, so its page is centred.
    return ShellModes::modeForPath(path) == ShellMode::dashboard;
}

double ShellFrameLayout::composerClearance(const QString& path, int openOverlays)
{
    if (openOverlays > 0 || policyForRoute(path) == FloatingComposerPolicy::never) return 0;
    return kComposerClearance;
}

double ShellFrameLayout::panelMaxWidth(double windowWidth)
{
    const double available = std::max(0.0, windowWidth - kPanelReservedWidth);
    // The floor also keeps the maximum from falling below kPanelMinWidth, which std::clamp
    // requires in the two functions below. A 1000 wide window leaves 704 available and a maximum
    // of 528.
    return std::max(kPanelMinWidth, 0.75 * available);
}

double ShellFrameLayout::panelWidth(double windowWidth, const QVariant& storedWidth)
{
    const double maximum = panelMaxWidth(windowWidth);
    bool stored = false;
    const double value = storedWidth.isValid() && !storedWidth.isNull() ? storedWidth.toDouble(&stored) : 0.0;
    // A stored value that does not convert to a number counts as none. At 1440 wide the default is
    // 0.45 * 1144 = 514.8; at 1000 it would be 316.8 and is raised to 430.
    const double wanted = stored ? value : 0.45 * std::max(0.0, windowWidth - kPanelReservedWidth);
    return std::clamp(wanted, kPanelMinWidth, maximum);
}

double ShellFrameLayout::panelDragWidth(double windowWidth, double width, double dx)
{
    // A drag to the left has a negative dx, so subtracting it widens: 500 with dx -50 gives 550.
    return std::clamp(width - dx, kPanelMinWidth, panelMaxWidth(windowWidth));
}

QRectF ShellFrameLayout::consoleRect(bool visible, double width, double height, double consoleHeight)
{
    if (!visible) return {};
    if (width < kConsoleDockMinWidth) return {0, 0, width, height};
    // A console taller than the area is cut to it, so its top never lies above 0.
    const double h = std::min(consoleHeight, height);
    return {0, height - h, width, h};
}

QString ShellFrameLayout::environmentBadge() { return environmentBadgeOf(EnvConfig::environment()); }

QString ShellFrameLayout::environmentBadgeTooltip() { return environmentBadgeTooltipOf(EnvConfig::environment()); }

bool ShellFrameLayout::environmentBadgeShown() { return environmentBadgeShownFor(EnvConfig::environment()); }

QString ShellFrameLayout::environmentBadgeOf(EnvConfig::Environment environment) { return EnvConfig::nameOf(environment); }

QString ShellFrameLayout::environmentBadgeTooltipOf(EnvConfig::Environment environment)
{
    return environmentBadgeOf(environment) + QStringLiteral(" build");
}

bool ShellFrameLayout::environmentBadgeShownFor(EnvConfig::Environment environment) { return !EnvConfig::isProduction(environment); }

QPointF ShellFrameLayout::teamSwitcherOrigin(const QRectF& anchor, double popupWidth)
{
    // NaN equals nothing, itself included, so a caller has to test for it with an isnan check. The
    // x of a real result is not kept inside the window: a pill 100 wide at x 0 with a popup of 240
    // gives -70.
    if (anchor.width() <= 0 || anchor.height() <= 0) return {qQNaN(), qQNaN()};
    return {anchor.center().x() - popupWidth / 2, anchor.bottom() + 4};
}
