import QtQuick
import Morvane

// The spinner row below a paged list while its next page loads.
Item {
    implicitHeight: 32 + 32
    implicitWidth: 32 + 32
    CircularLoader {
        anchors.centerIn: parent
        size: 32
        strokeWidth: 3
        color: "#FF3D4A94"
    }
}
