import QtQuick
import Morvane

// How the kit's menus open: a 120 ms fade with a scale from 0.95 on the standard ease-out
// curve (the popup's transform origin decides the corner it grows from).
Transition {
    ParallelAnimation {
        NumberAnimation {
            property: "opacity"; from: 0; to: 1; duration: 120
            easing.type: Easing.BezierSpline; easing.bezierCurve: AppTheme.easeOutCurve
        }
        NumberAnimation {
            property: "scale"; from: 0.95; to: 1; duration: 120
            easing.type: Easing.BezierSpline; easing.bezierCurve: AppTheme.easeOutCurve
        }
    }
}
