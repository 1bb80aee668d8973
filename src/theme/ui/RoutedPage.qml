import QtQuick
import QtQuick.Templates as T

// The base of every page a router view shows. The view sets the route properties when it
// builds the page: the route's page name, the arguments its route built, the location it stands
// for and the name of its transition. A page hands its arguments to its controller through the
// controller's own routeArguments property (`routeArguments: root.routeArguments`), which the
// controller reads in C++.
T.Page {
    id: control
    property string routeName
    property var routeArguments: ({})
    property string routeLocation
    property string routeTransition
    // Pushed over the window for its result (no location of its own): it closes itself through
    // RouterBridge.closeTop.
    property bool routeAwaitsResult

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    background: Rectangle {
        color: control.palette.window
    }
}
