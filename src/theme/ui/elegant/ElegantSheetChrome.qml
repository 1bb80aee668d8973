pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The standard sheet's card: top-rounded surface, drag handle, optional title with a divider,
// and the body inside 16 px (scrolling when `scrollable`). Usable on its own (the gallery).
Item {
    id: root
    property string title
    property bool scrollable: false
    property real maxHeight: 100000
    default property alias body: bodyColumn.data

    implicitWidth: bodyColumn.implicitWidth + 32
    implicitHeight: Math.min(root.maxHeight, header.implicitHeight + bodyColumn.implicitHeight + 32)

    RoundedBox {
        anchors.fill: parent
        topLeftRadius: 16
        topRightRadius: 16
        bottomLeftRadius: 0
        bottomRightRadius: 0
        color: AppTheme.bgCard
    }
    ColumnLayout {
        id: header
        width: parent.width
        spacing: 0
        ElegantSheetHandle { Layout.fillWidth: true }
        ElegantSectionLabel {
            objectName: "sheetTitle"
            visible: root.title.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            text: root.title
        }
        ElegantDivider {
            objectName: "sheetDivider"
            visible: root.title.length > 0
            Layout.fillWidth: true
        }
    }
    Flickable {
        id: flick
        y: header.height
        width: parent.width
        height: parent.height - header.height
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight + 32
        interactive: root.scrollable && contentHeight > height
        clip: root.scrollable
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        ColumnLayout {
            id: bodyColumn
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12
        }
    }
}
