pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A caption over a card of tappable rows: icon, label (two lines at most), an optional dot, an
// optional count chip and a chevron; thin dividers between rows. Rows are maps of the command
// centre's controller ({ label, icon, dot, dotColor, chip }).
Column {
    id: root
    property string title
    property var rows: []
    signal rowTapped(int index)
    spacing: 8

    Text {
        objectName: "cccCardTitle"
        x: 4
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.font(12, 600, 0.8)
        color: AppTheme.txtTertiary
    }
    CleanContainer {
        width: root.width
        Column {
            Layout.fillWidth: true
            Repeater {
                model: root.rows
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "cccRow_" + row.modelData.label
                    width: root.width
                    height: Math.max(52, label.implicitHeight + 24)
                    Rectangle {
                        visible: row.index > 0
                        x: 52
                        width: parent.width - 52
                        height: 0.5
                        color: AppTheme.bdrHairline
                    }
                    TintedImage {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        source: "qrc:/" + row.modelData.icon
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        id: label
                        x: 52
                        width: parent.width - 52 - trailing.width - 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: AppTheme.font(15, 400)
                        color: AppTheme.txtPrimary
                    }
                    Row {
                        id: trailing
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Rectangle {
                            objectName: "cccRowDot"
                            visible: row.modelData.dot === true
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: row.modelData.dotColor ? row.modelData.dotColor : AppTheme.accent
                        }
                        Rectangle {
                            objectName: "cccRowChip"
                            visible: row.modelData.chip !== undefined && row.modelData.chip !== null
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(22, chipText.implicitWidth + 12)
                            height: 20
                            radius: 10
                            color: AppTheme.bgSecondary
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: parent.visible ? String(row.modelData.chip) : ""
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 500)
                                color: AppTheme.txtSecondary
                            }
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevronRight"
                            size: 16
                            color: AppTheme.txtTertiary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.rowTapped(row.index)
                    }
                }
            }
        }
    }
}
