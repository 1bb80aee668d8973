pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// A titled list of labelled values with a check on the current one. open() shows it;
// `finished` gives { value } for a chosen row (even one whose value is empty) and undefined
// when the user closed it outside the card. The checked row does not react to taps.
Popup {
    id: root
    property string title
    // [{ value, label }] in display order.
    property var items: []
    property var selected
    property var result: undefined
    signal finished(var result)

    function finish(value) {
        root.result = value
        root.close()
    }

    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.max(Math.min(420, root.windowWidth - 48), Math.min(320, root.windowWidth - 48))
    height: Math.min(480, root.windowHeight - 48, content.implicitHeight)
    x: (root.windowWidth - width) / 2
    y: (root.windowHeight - height) / 2
    background: null
    Overlay.modal: Rectangle { color: AppTheme.withOpacity(AppTheme.black, 0.35) }
    onAboutToShow: root.result = undefined
    onClosed: root.finished(root.result)

    ModalPresenceGuard { active: root.visible }

    contentItem: Item {
        objectName: "pickerCard"
        clip: true
        DecoratedBox {
            anchors.fill: parent
            decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 12, shadow: AppTheme.shadowThemedMd }, AppTheme.isDark)
        }
        ColumnLayout {
            id: content
            anchors.fill: parent
            spacing: 0
            Text {
                objectName: "pickerTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                text: root.title
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600, 0.2)
                lineHeight: 1.4
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 0.5; color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.1) }
            ListView {
                id: rows
                objectName: "pickerRows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 4
                implicitHeight: contentHeight
                clip: true
                spacing: 2
                boundsBehavior: Flickable.StopAtBounds
                model: root.items
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool checked: ListKit.sameValue(row.modelData.value, root.selected)
                    objectName: "pickerRow_" + row.index
                    width: rows.width
                    implicitHeight: label.implicitHeight + 16
                    radius: 6
                    color: rowMouse.containsMouse ? AppTheme.bgSecondary : AppTheme.transparent
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 8
                        Text {
                            id: label
                            Layout.fillWidth: true
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: AppTheme.txtPrimary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Icon {
                            objectName: "pickerCheck"
                            visible: row.checked
                            name: "check"
                            size: 16
                            color: "#FF0F7B0F"
                        }
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: if (!row.checked) root.finish({ value: row.modelData.value })
                    }
                }
            }
        }
    }
}
