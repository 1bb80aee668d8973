pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One work item of a list page: the name (two lines at most) with its status chip, the studio
// button when the item has a manuscript, and "Manage", which opens the row's menu aligned to its
// end; then the description, the meta line and the warning line when each has text.
ElegantCard {
    id: root
    property string itemId
    property string name
    property string statusLabel
    property int statusTone: ElegantTone.Neutral
    property bool showsStudio: false
    property string description
    property string meta
    property string warning
    property var menuItems: []
    signal studioRequested()
    signal menuRequested()
    signal actionChosen(int action)

    function showMenu() { menu.show() }

    objectName: "row_" + root.itemId
    padding: 16
    spacing: 6
    elevation: ElegantElevation.Standard

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "rowName"
            Layout.fillWidth: true
            text: root.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
            font: AppTheme.font(16, 700)
        }
        ElegantToneChip {
            objectName: "rowStatus"
            label: root.statusLabel
            tone: root.statusTone
        }
        ShellIconButton {
            objectName: "rowStudio"
            visible: root.showsStudio
            width: 32
            height: 32
            iconName: "bookOpen"
            tooltip: qsTr("Open studio")
            onTapped: root.studioRequested()
        }
        ShellIconButton {
            id: manage
            objectName: "rowManage"
            width: 32
            height: 32
            iconName: "moreVertical"
            tooltip: qsTr("Manage")
            onTapped: root.menuRequested()
        }
    }
    Text {
        objectName: "rowDescription"
        Layout.fillWidth: true
        visible: root.description.length > 0
        text: root.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
        font: AppTheme.font(14, 400)
    }
    Text {
        objectName: "rowMeta"
        Layout.fillWidth: true
        visible: root.meta.length > 0
        text: root.meta
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.txtTertiary
        font: AppTheme.font(12, 400)
    }
    Text {
        objectName: "rowWarning"
        Layout.fillWidth: true
        visible: root.warning.length > 0
        text: root.warning
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.warningClr
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        font.italic: true
    }

    ElegantPopup {
        id: menu
        objectName: "rowMenu"
        anchorItem: manage
        align: PopupAlign.End
        items: root.menuItems
        onSelected: value => root.actionChosen(Number(value))
    }
}
