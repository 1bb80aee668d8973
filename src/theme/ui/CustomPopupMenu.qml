pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The plain context menu opened at a window point: show(Qt.point(x, y)). `items` is a list of
// { value, icon, label, iconColor, labelColor }; `finished` gives the chosen value, or
// undefined when the menu was closed by a tap outside.
Popup {
    id: root
    property var items: []
    property var result: undefined
    signal finished(var value)

    function show(position) {
        const layer = Overlay.overlay
        const p = PopupPlacement.placeContextMenu(position, Qt.size(layer.width, layer.height), root.items.length)
        root.x = p.x
        root.y = p.y
        root.result = undefined
        root.open()
    }

    parent: Overlay.overlay
    modal: true
    dim: false
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    transformOrigin: Popup.TopLeft
    background: null
    Overlay.modal: Item {}
    enter: MenuEnterTransition {}
    onClosed: root.finished(root.result)

    contentItem: Item {
        implicitWidth: Math.max(180, rows.implicitWidth)
        implicitHeight: rows.implicitHeight + 12
        RoundedBox {
            anchors.fill: parent
            radius: 10
            color: AppTheme.bgCard
            borderWidth: 0.5
            borderColor: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.12)
        }
        Column {
            id: rows
            y: 6
            width: parent.width
            Repeater {
                model: root.items
                delegate: Item {
                    id: row
                    objectName: "customMenuRow"
                    required property var modelData
                    width: rows.width
                    implicitWidth: rowContent.implicitWidth + 32
                    height: 40
                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 6
                        color: rowMouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                        Behavior on color { ColorAnimation { duration: 80 } }
                    }
                    Row {
                        id: rowContent
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Icon {
                            name: row.modelData.icon
                            size: 16
                            color: row.modelData.iconColor ? row.modelData.iconColor : AppTheme.txtSecondary
                        }
                        Text {
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: row.modelData.labelColor ? row.modelData.labelColor : AppTheme.txtPrimary
                        }
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            root.result = row.modelData.value
                            root.close()
                        }
                    }
                }
            }
        }
    }
}
