pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One watched source: the status chip, the heading (two lines at most) and "Manage"; the
// description, how it is read, the subject it is anchored to and, for a failing source, its
// last error; expanded, a divider and the detail grid. A tap anywhere expands or collapses it.
ElegantCard {
    id: root
    property string streamId
    property string heading
    property string statusLabel
    property int statusTone: ElegantTone.Neutral
    property string description
    property string cadenceLine
    property bool anchored: false
    property string anchorText
    property string lastError
    property bool expanded: false
    property var details: []
    property bool hasMenu: true
    property var menuItems: []
    signal menuRequested()
    signal actionChosen(int action)

    function showMenu() { menu.show() }

    objectName: "stream-" + root.streamId
    padding: 16
    spacing: 6
    tappable: true
    elevation: ElegantElevation.Standard

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ElegantToneChip {
            objectName: "streamStatus"
            Layout.alignment: Qt.AlignTop
            label: root.statusLabel
            tone: root.statusTone
        }
        Text {
            objectName: "streamHeading"
            Layout.fillWidth: true
            text: root.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
            font: AppTheme.font(15, 600)
        }
        ShellIconButton {
            id: manage
            objectName: "streamManage"
            width: 32
            height: 32
            iconName: "moreVertical"
            tooltip: qsTr("Manage")
            onTapped: if (root.hasMenu) root.menuRequested()
        }
    }
    Text {
        objectName: "streamDescription"
        Layout.fillWidth: true
        visible: root.description.length > 0
        text: root.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
        font: AppTheme.font(14)
    }
    Text {
        objectName: "streamCadence"
        Layout.fillWidth: true
        text: root.cadenceLine
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.txtTertiary
        font: AppTheme.font(12)
    }
    StreamAnchorChip {
        objectName: "streamAnchor"
        Layout.fillWidth: true
        Layout.topMargin: 2
        visible: root.anchored
        text: root.anchorText
    }
    Text {
        objectName: "streamLastError"
        Layout.fillWidth: true
        visible: root.lastError.length > 0
        text: root.lastError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.criticalRed
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        font.italic: true
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: root.expanded
        height: 1
        color: AppTheme.bdrLight
    }
    StreamDetailGrid {
        objectName: "streamDetails"
        Layout.fillWidth: true
        visible: root.expanded
        details: root.expanded ? root.details : []
    }

    ElegantPopup {
        id: menu
        objectName: "streamMenu"
        anchorItem: manage
        align: PopupAlign.End
        items: root.menuItems
        onSelected: value => root.actionChosen(Number(value))
    }
}
