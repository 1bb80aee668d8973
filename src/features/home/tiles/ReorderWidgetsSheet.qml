pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// "Reorder widgets": a working copy of the shown cards, dragged by their grips and saved at once
// by Save. openWith(titles) shows it (titles: shape id to the title shown); `saved` reports the
// result (true only after a successful save); "Edit widgets" of the empty dashboard closes it
// and then asks for the catalogue (`addWidgetsRequested`).
ElegantRawSheet {
    id: root
    objectName: "reorderSheet"
    // Made by the controller that shows the sheet.
    required property ReorderSheetController reorder
    signal saved(bool result)
    signal addWidgetsRequested()
    signal messageRequested(string text)

    function openWith(titles) {
        root.reorder.open(titles)
        root.open()
    }

    backgroundColor: AppTheme.bg
    topRadius: 18
    showDragHandle: true
    sheetHeight: root.windowHeight * 0.75
    onFinished: result => {
        root.reorder.closed()
        root.saved(result === true)
    }

    Connections {
        target: root.reorder
        function onCloseRequested(result: bool) { root.finish(result) }
        function onAddWidgetsRequested() { root.addWidgetsRequested() }
        function onMessageRequested(text: string) { root.messageRequested(text) }
    }

    Item {
        anchors.fill: parent

        RowLayout {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 16
            height: 60
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: qsTr("Reorder widgets")
                    textFormat: Text.PlainText
                    font: AppTheme.font(17, 700)
                    color: AppTheme.txtPrimary
                }
                Text {
                    text: qsTr("Drag the handle to reorder")
                    textFormat: Text.PlainText
                    font: AppTheme.font(12)
                    color: AppTheme.txtTertiary
                }
            }
            TextActionButton {
                objectName: "reorderCancel"
                text: qsTr("Cancel")
                enabled: !root.reorder.saving
                onClicked: root.reorder.cancel()
            }
            PrimaryButton {
                objectName: "reorderSave"
                implicitHeight: 36
                text: root.reorder.saving ? "" : qsTr("Save")
                enabled: !root.reorder.saving
                onClicked: root.reorder.save()
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.reorder.saving
                    size: 16
                    color: AppTheme.onAccent
                }
            }
        }

        Rectangle {
            objectName: "reorderList"
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            radius: 12
            visible: root.reorder.body === ReorderSheetController.List
            color: AppTheme.subtleOverlay(0.03, AppTheme.isDark)

            Flickable {
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                contentHeight: rows.implicitHeight
                Item {
                    id: rows
                    readonly property real rowHeight: 56
                    readonly property int count: root.reorder.rows.length
                    width: parent.width
                    implicitHeight: rows.count * rows.rowHeight
                    Repeater {
                        model: root.reorder.rows
                        delegate: Item {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: "reorder-" + row.modelData.shapeId
                            width: rows.width
                            height: rows.rowHeight
                            y: row.index * rows.rowHeight
                            z: grip.drag.active ? 2 : 0
                            BoxShadow {
                                anchors.fill: strip
                                radius: 10
                                shadows: AppTheme.cleanCardShadowThemed
                                opacity: grip.drag.active ? 1 : 0.5
                            }
                            Rectangle {
                                id: strip
                                anchors.fill: parent
                                anchors.margins: 4
                                radius: 10
                                color: AppTheme.bgCard
                                scale: grip.drag.active ? 1.02 : 1
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 12
                                    spacing: 10
                                    Icon {
                                        objectName: "reorderGrip"
                                        name: "grip"
                                        size: 18
                                        color: AppTheme.txtTertiary
                                        MouseArea {
                                            id: grip
                                            anchors.fill: parent
                                            anchors.margins: -8
                                            cursorShape: Qt.OpenHandCursor
                                            drag.target: row
                                            drag.axis: Drag.YAxis
                                            onReleased: {
                                                const slot = Math.max(0, Math.min(rows.count - 1,
                                                              Math.floor((row.y + row.height / 2) / rows.rowHeight)))
                                                const to = slot > row.index ? slot + 1 : slot
                                                const from = row.index
                                                row.y = Qt.binding(() => row.index * rows.rowHeight)
                                                if (slot !== from) root.reorder.move(from, to)
                                            }
                                        }
                                    }
                                    Text {
                                        objectName: "reorderTitle"
                                        Layout.fillWidth: true
                                        text: String(row.modelData.title)
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: AppTheme.font(14, 500)
                                        color: AppTheme.txtPrimary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 320)
            visible: root.reorder.body !== ReorderSheetController.List
            spacing: 16
            Text {
                objectName: "reorderEmptyText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.reorder.body === ReorderSheetController.LoadFailed
                      ? qsTr("I couldn't load your dashboard just now. Please try again.")
                      : qsTr("Your dashboard is empty. Turn on the widgets you want to see.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "reorderEditWidgets"
                Layout.alignment: Qt.AlignHCenter
                visible: root.reorder.body === ReorderSheetController.Empty
                text: qsTr("Edit widgets")
                onClicked: root.reorder.editWidgets()
            }
        }
    }
}
