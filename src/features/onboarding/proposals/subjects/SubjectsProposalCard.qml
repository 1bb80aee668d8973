import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One proposed subject: a tick box, the label and the description, and a chevron when there is
// something to open (connectors or a watch note). A tap on the header ticks a card with nothing
// to open and opens the others; the box always ticks. Opened, the body fades in with the
// connector rows, or the watch note when there are no connectors.
Rectangle {
    id: root
    property var card: ({})
    signal toggled()
    signal expandToggled()
    signal connectClicked(string slug)
    signal setUpClicked(string slug)

    readonly property bool ticked: root.card.ticked === true
    readonly property bool opened: root.card.opened === true
    readonly property bool hasDetail: root.card.hasDetail === true
    readonly property var rows: root.card.rows ?? []

    implicitHeight: column.implicitHeight
    radius: 12
    clip: true
    color: root.ticked ? AppTheme.withOpacity(AppTheme.accent, 0.06)
         : root.card.striped === true ? AppTheme.bgSecondary : AppTheme.bgCard
    border.width: 1
    border.color: root.ticked ? AppTheme.withOpacity(AppTheme.accent, 0.45) : AppTheme.bdrLight
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }

    Column {
        id: column
        width: root.width

        Item {
            id: header
            objectName: "cardHeader"
            width: parent.width
            implicitHeight: headerRow.implicitHeight + 28

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (root.hasDetail) root.expandToggled()
                    else root.toggled()
                }
            }
            RowLayout {
                id: headerRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                Rectangle {
                    objectName: "cardTick"
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 20
                    implicitHeight: 20
                    radius: 5
                    color: root.ticked ? AppTheme.accent : AppTheme.transparent
                    border.width: root.ticked ? 0 : 1.5
                    border.color: AppTheme.bdrStrong
                    Icon {
                        anchors.centerIn: parent
                        visible: root.ticked
                        name: "check"
                        size: 14
                        color: AppTheme.onAccent
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.toggled()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        objectName: "cardLabel"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.card.label ?? ""
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: root.card.description ?? ""
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }
                Item {
                    objectName: "cardChevron"
                    visible: root.hasDetail
                    implicitWidth: 28
                    implicitHeight: 28
                    Icon {
                        anchors.centerIn: parent
                        name: "chevronDown"
                        size: 18
                        color: AppTheme.txtSecondary
                        rotation: root.opened ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 150 } }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.expandToggled()
                    }
                }
            }
        }

        Item {
            id: body
            objectName: "cardBody"
            width: parent.width
            visible: opacity > 0
            opacity: root.opened && root.hasDetail ? 1 : 0
            implicitHeight: root.opened && root.hasDetail ? detail.implicitHeight : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }

            Column {
                id: detail
                x: 16
                width: parent.width - 32
                SubjectsConnectorList {
                    objectName: "connectorList"
                    width: parent.width
                    rows: root.rows
                    onConnectClicked: slug => root.connectClicked(slug)
                    onSetUpClicked: slug => root.setUpClicked(slug)
                }
                SubjectsWatchNotePanel {
                    visible: root.rows.length === 0 && (root.card.watchNote ?? "").length > 0
                    width: parent.width
                    note: root.card.watchNote ?? ""
                }
            }
        }
    }
}
