pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One editable location: its mark, the borderless name
// field over the row's text holder ("Main location name" on the first row, "Location name" on the
// others), the remove mark when the row may go, and under it the "Head office" marker in its two
// looks. Shared by the research page's chapter and the places page.
Rectangle {
    id: root
    property int rowIndex: 0
    property SectionTextHolder rowHolder: null
    property bool headOffice: false
    property bool removable: false
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal removeClicked()
    signal headOfficeClicked()

    objectName: "locationRow_" + root.rowIndex
    height: rowColumn.implicitHeight + 24
    radius: 8
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight
    Column {
        id: rowColumn
        x: 16
        y: 12
        width: root.width - 32
        spacing: 8
        Row {
            width: parent.width
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "mapPin"
                size: 16
                color: AppTheme.txtTertiary
            }
            ResearchHolderField {
                objectName: "locationName"
                width: parent.width - 24 - (remove.visible ? 32 : 0)
                holder: root.rowHolder
                wrapMode: TextEdit.NoWrap
                placeholderText: root.rowIndex === 0 ? "Main location name" : "Location name"
            }
            Item {
                id: remove
                objectName: "locationRemove"
                visible: root.removable
                width: 24
                height: 24
                Icon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 16
                    color: AppTheme.txtTertiary
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.removeClicked()
                }
            }
        }
        Rectangle {
            objectName: "headOffice"
            width: hqRow.implicitWidth + 16
            height: hqRow.implicitHeight + 8
            radius: 4
            color: root.headOffice ? AppTheme.withOpacity(root.indigo, 0.08) : AppTheme.transparent
            border.width: 1
            border.color: root.headOffice ? AppTheme.withOpacity(root.indigo, 0.24) : AppTheme.bdrLight
            Behavior on color { ColorAnimation { duration: 150 } }
            Row {
                id: hqRow
                anchors.centerIn: parent
                spacing: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.headOffice ? "circleCheck" : "building"
                    size: 14
                    color: root.headOffice ? root.indigo : AppTheme.txtTertiary
                }
                Text {
                    text: "Head office"
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, root.headOffice ? 600 : 400, 0)
                    color: root.headOffice ? root.indigo : AppTheme.txtTertiary
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.headOfficeClicked()
            }
        }
    }
}
