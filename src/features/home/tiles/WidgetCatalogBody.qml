pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The catalogue's header ("Edit widgets" and its close button) and body: the progress circle,
// the load failure or the empty text, or the lists: "On your dashboard" (switches on, dragged by
// the grip) and "Add to your dashboard" by group (switches off; a tap on the row adds it). The
// switches hold no state: a row moves between the sections when the arrangement changes.
Item {
    id: root
    property WidgetCatalogController controller: null
    signal closeRequested()

    readonly property bool lists: root.controller !== null && root.controller.body === WidgetCatalogController.Lists

    RowLayout {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 8
        height: 56
        Text {
            Layout.fillWidth: true
            text: qsTr("Edit widgets")
            textFormat: Text.PlainText
            font: AppTheme.font(17, 700)
            color: AppTheme.txtPrimary
        }
        ShellIconButton {
            objectName: "catalogClose"
            iconName: "close"
            tooltip: qsTr("Close")
            onTapped: root.closeRequested()
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        CircularLoader {
            objectName: "catalogLoading"
            anchors.centerIn: parent
            size: 22
            visible: root.controller !== null && root.controller.body === WidgetCatalogController.Loading
        }
        Text {
            objectName: "catalogMessage"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 320)
            horizontalAlignment: Text.AlignHCenter
            visible: root.controller !== null && root.controller.bodyText.length > 0
            text: root.controller ? root.controller.bodyText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        Flickable {
            objectName: "catalogList"
            anchors.fill: parent
            visible: root.lists
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: 20
                width: parent.width - 40
                spacing: 0

                // "On your dashboard".
                ColumnLayout {
                    objectName: "onDashboardSection"
                    Layout.fillWidth: true
                    visible: root.controller !== null && root.controller.onDashboard.length > 0
                    spacing: 0
                    Text {
                        objectName: "onDashboardHeading"
                        Layout.topMargin: 8
                        text: qsTr("On your dashboard")
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 700)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        Layout.bottomMargin: 6
                        text: qsTr("Drag to reorder. Toggle off to remove from the dashboard.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(12)
                        color: AppTheme.txtSecondary
                    }
                    Item {
                        id: reorderList
                        readonly property real rowHeight: 44
                        readonly property int count: root.controller ? root.controller.onDashboard.length : 0
                        Layout.fillWidth: true
                        implicitHeight: reorderList.count * reorderList.rowHeight
                        Repeater {
                            model: root.controller ? root.controller.onDashboard : []
                            delegate: Item {
                                id: onRow
                                required property var modelData
                                required property int index
                                objectName: "on-" + onRow.modelData.shapeId
                                width: reorderList.width
                                height: reorderList.rowHeight
                                y: onRow.index * reorderList.rowHeight
                                z: grip.drag.active ? 2 : 0
                                RowLayout {
                                    anchors.fill: parent
                                    spacing: 8
                                    Icon {
                                        objectName: "catalogGrip"
                                        name: "grip"
                                        size: 16
                                        color: AppTheme.txtTertiary
                                        MouseArea {
                                            id: grip
                                            anchors.fill: parent
                                            anchors.margins: -6
                                            cursorShape: Qt.OpenHandCursor
                                            drag.target: onRow
                                            drag.axis: Drag.YAxis
                                            onReleased: {
                                                const slot = Math.max(0, Math.min(reorderList.count - 1,
                                                              Math.floor((onRow.y + onRow.height / 2) / reorderList.rowHeight)))
                                                const to = slot > onRow.index ? slot + 1 : slot
                                                const from = onRow.index
                                                onRow.y = Qt.binding(() => onRow.index * reorderList.rowHeight)
                                                if (slot !== from) root.controller.move(from, to)
                                            }
                                        }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: String(onRow.modelData.title)
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: AppTheme.font(14)
                                        color: AppTheme.txtPrimary
                                    }
                                    ElegantSwitch {
                                        objectName: "onSwitch"
                                        value: true
                                        scale: 0.78
                                        implicitWidth: 44
                                        onToggled: on => root.controller.toggle(String(onRow.modelData.shapeId), on)
                                    }
                                }
                            }
                        }
                    }
                }

                // "Add to your dashboard", by group.
                Text {
                    objectName: "addHeading"
                    visible: root.controller !== null && root.controller.addable
                    Layout.topMargin: root.controller ? root.controller.addGap : 8
                    text: qsTr("Add to your dashboard")
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 700)
                    color: AppTheme.txtPrimary
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: groupsColumn
                    Layout.fillWidth: true
                    visible: groupsRepeater.count > 0
                    spacing: 0
                    Repeater {
                        id: groupsRepeater
                        model: root.controller ? root.controller.groups : []
                        delegate: ColumnLayout {
                            id: group
                            required property var modelData
                            width: groupsColumn.width
                            height: Math.ceil(implicitHeight)
                            spacing: 0
                            Text {
                                Layout.topMargin: 20
                                text: String(group.modelData.heading)
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 700)
                                color: AppTheme.txtSecondary
                            }
                            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                            // their next pass, and a resize before it would reach the deleted ones. Its items keep
                            // the whole sizes, rounded up, that the layout gave them.
                            Column {
                                id: addRowsColumn
                                Layout.fillWidth: true
                                visible: addRowsRepeater.count > 0
                                spacing: 0
                                Repeater {
                                    id: addRowsRepeater
                                    model: group.modelData.rows
                                    delegate: Item {
                                        id: addRow
                                        required property var modelData
                                        objectName: "add-" + addRow.modelData.shapeId
                                        width: addRowsColumn.width
                                        height: Math.ceil(implicitHeight)
                                        implicitHeight: Math.max(44, addColumn.implicitHeight + 12)
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.controller.toggle(String(addRow.modelData.shapeId), true)
                                        }
                                        RowLayout {
                                            anchors.fill: parent
                                            spacing: 8
                                            ColumnLayout {
                                                id: addColumn
                                                Layout.fillWidth: true
                                                spacing: 2
                                                Text {
                                                    Layout.fillWidth: true
                                                    text: String(addRow.modelData.title)
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    font: AppTheme.font(14)
                                                    color: AppTheme.txtPrimary
                                                }
                                                Text {
                                                    Layout.fillWidth: true
                                                    visible: String(addRow.modelData.matches).length > 0
                                                    text: String(addRow.modelData.matches)
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    font: AppTheme.font(12)
                                                    color: AppTheme.txtSecondary
                                                }
                                            }
                                            ElegantSwitch {
                                                objectName: "addSwitch"
                                                value: false
                                                scale: 0.78
                                                implicitWidth: 44
                                                onToggled: on => { if (on) root.controller.toggle(String(addRow.modelData.shapeId), true) }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
