#pragma once

#include "config/env_config.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The measures of the desktop shell frame, decided here so the frame's QML only places what
// it is told: which frame a route gets, the middle column of its area, the page's width rule,
// the composer's clearance band, the artifact panel's width and the developer console's place.
class ShellFrameLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON // made by QML for each engine, which deletes it: it holds nothing but constants
    Q_PROPERTY(double middleColumnWidth READ middleColumnWidth CONSTANT)
    Q_PROPERTY(double pageMaxWidth READ pageMaxWidth CONSTANT)
public:
    enum Frame { Narrow, Bare, Full };
    Q_ENUM(Frame)
    // The middle column of an area: none, the conversation sidebar, a menu column or the
    // scope column.
    enum MiddleColumn { NoColumn, Sidebar, SetupMenu, CommandCenterMenu, SettingsMenu, ScopeMenu };
    Q_ENUM(MiddleColumn)

    static constexpr double kMiddleColumnWidth = 280;
    static constexpr double kPageMaxWidth = 1280;
    static constexpr double kComposerClearance = 144;
    static constexpr double kPanelMinWidth = 430;
    static constexpr double kPanelReservedWidth = 296; // rail and the narrowest main pane
    static constexpr double kConsoleDockMinWidth = 600;

    double middleColumnWidth() const { return kMiddleColumnWidth; }
    double pageMaxWidth() const { return kPageMaxWidth; }

    // The path of a location (no query, no fragment).
    Q_INVOKABLE static QString pathOf(const QString& location);

    // Narrower than the expanded layout: the page alone with the composer over it; "/switching"
    // and the onboarding paths: the page alone; everything else: the full frame.
    Q_INVOKABLE static Frame frame(const QString& path, double windowWidth);
    Q_INVOKABLE static MiddleColumn middleColumn(const QString& path);
    // The menu table a middle column shows (a MenuColumnModel::Menu); NoMenu for the columns
    // that are not menu columns.
    Q_INVOKABLE static int menuOf(int column);
    // Dashboard pages fill the main pane; every other page is centred within kPageMaxWidth.
    Q_INVOKABLE static bool pageFillsPane(const QString& path);
    // The empty band under the page that keeps the composer off its end: none where the route
    // never shows the composer or while an overlay is open.
    Q_INVOKABLE static double composerClearance(const QString& path, int openOverlays);

    // The artifact panel in a window of width W: available = max(0, W - 296), maximum =
    // max(430, 0.75 * available), default = 0.45 * available within [430, maximum]; a stored
    // width (undefined: none) is kept within [430, maximum].
    Q_INVOKABLE static double panelMaxWidth(double windowWidth);
    Q_INVOKABLE static double panelWidth(double windowWidth, const QVariant& storedWidth);
    // The width after dragging the panel's edge by dx (to the left widens it).
    Q_INVOKABLE static double panelDragWidth(double windowWidth, double width, double dx);

    // Where the developer console goes in an area of the given size: docked at the bottom at
    // its own height from 600 wide, over the whole area below that; empty when hidden.
    Q_INVOKABLE static QRectF consoleRect(bool visible, double width, double height, double consoleHeight);
    // The left rail's environment chip: "LOCAL", "DEV" or "PROD", and its tooltip ("DEV build").
    // The rail shows it only outside production.
    Q_INVOKABLE static QString environmentBadge();
    Q_INVOKABLE static QString environmentBadgeTooltip();
    Q_INVOKABLE static bool environmentBadgeShown();
    // The same of the environment given (the build's above).
    static QString environmentBadgeOf(EnvConfig::Environment environment);
    static QString environmentBadgeTooltipOf(EnvConfig::Environment environment);
    static bool environmentBadgeShownFor(EnvConfig::Environment environment);

    // The team switcher's top-left: centred under the team pill, 4 px below it. None (an
    // invalid point) when the pill has no laid-out box.
    Q_INVOKABLE static QPointF teamSwitcherOrigin(const QRectF& anchor, double popupWidth);

    // Whether the console may be resized by the user in an area that wide.
    Q_INVOKABLE static bool consoleResizable(double width) { return width >= kConsoleDockMinWidth; }
};
