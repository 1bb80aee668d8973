import QtQuick

// A routed page without the page control's frame (no background, header or footer): the
// route properties of RoutedPage on a plain focus scope. For a page that draws all of itself
// and is shown before anything else, so that showing it loads no control templates.
FocusScope {
    property string routeName
    property var routeArguments: ({})
    property string routeLocation
    property string routeTransition
    // Pushed over the window for its result (no location of its own): it closes itself through
    // RouterBridge.closeTop.
    property bool routeAwaitsResult
}
