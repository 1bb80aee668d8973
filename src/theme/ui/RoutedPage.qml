import QtQuick
import QtQuick.Controls

// The base of every page a router view shows. The view sets the four route properties when it
// builds the page: the route's page name, the arguments its route built, the location it stands
// for and the name of its transition. A page hands its arguments to its controller through the
// controller's own routeArguments property (`routeArguments: root.routeArguments`), which the
// controller reads in C++.
Page {
    property string routeName
    property var routeArguments: ({})
    property string routeLocation
    property string routeTransition
}
