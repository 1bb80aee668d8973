import QtQuick
import Morvane
import Morvane.SidePanel

// "Open studio" for a markdown document the library marks as a manuscript.
Item {
    id: root
    // The frame's stamp of the open document.
    required property OpenStudioStamp stamp
    readonly property bool isManuscript: !!root.stamp && root.stamp.isManuscript

    visible: root.isManuscript
    implicitWidth: root.isManuscript ? 32 : 0
    implicitHeight: 32

    function openStudio() { if (root.stamp) root.stamp.openStudio() }

    PanelIconButton {
        objectName: "openStudioButton"
        iconName: "bookOpen"
        tooltip: qsTr("Open studio")
        onPressed: root.openStudio()
    }
}
