import QtQuick
import Morvane

// Takes the place of a 32 x 32 panel header button while that button's work runs.
Item {
    implicitWidth: 32
    implicitHeight: 32
    PanelBusySpinner {
        anchors.centerIn: parent
        size: 17
        color: AppTheme.txtSecondary
    }
}
