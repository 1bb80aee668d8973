// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The row editor around one row of a plan page: the host's row with an edit glyph at its right,
// and under it a panel (made on its first opening, sized over 200 ms) in which the user tells
// the assistant in one line what to change; the server's rewrite then shows as before and after.
// What the editor does is RowEditController's; this file lays it out.
//
// The host puts its row inside (with Layout.fillWidth), sets the surface and the keys sent, and
// takes the rewrite through patched(result) (a value for its C++) and a conflict through
// conflict().
ColumnLayout {
    id: root
    property alias surface: editor.surface
    property alias sheetId: editor.sheetId
    property alias rowKey: editor.rowKey
    property alias row: editor.row
    property alias rulesRowType: editor.rulesRowType
    property alias beat: editor.beat
    property alias disabled: editor.disabled
    property alias patcher: editor.patcher
    property alias isTouch: editor.isTouch
    readonly property alias editor: editor
    default property alias content: slot.data
    signal patched(var result)
    signal conflict()
    spacing: 0

    RowEditController {
        id: editor
        objectName: "rowEditController"
        onPatched: result => root.patched(result)
        onConflict: root.conflict()
    }

    HoverHandler {
        onHoveredChanged: editor.hovering = hovered
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ColumnLayout {
            id: slot
            Layout.fillWidth: true
            // A layout's maximum follows its children; the row takes the width whatever they say,
            // so the glyph sits at the right edge.
            Layout.maximumWidth: Infinity
            spacing: 0
            TapHandler {
                objectName: "rowLongPress"
                enabled: !editor.disabled
                onLongPressed: editor.longPressed()
            }
        }
        Item {
            id: glyph
            objectName: "rowEditGlyph"
            visible: !editor.disabled
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 24
            implicitHeight: 24
            opacity: editor.glyphOpacity
            Behavior on opacity { NumberAnimation { duration: 150 } }
            Icon {
                anchors.centerIn: parent
                name: "pencil"
                size: 14
                color: editor.open ? AppTheme.accent : AppTheme.txtSecondary
            }
            MouseArea {
                id: glyphMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: editor.glyphTapped()
            }
            ToolTip.visible: glyphMouse.containsMouse
            ToolTip.delay: 500
            ToolTip.text: "Edit this row"
        }
    }

    Item {
        id: panelBox
        objectName: "rowEditPanel"
        Layout.fillWidth: true
        Layout.preferredHeight: editor.open && panelLoader.item ? panelLoader.implicitHeight + 8 : 0
        visible: Layout.preferredHeight > 0
        clip: true
        Behavior on Layout.preferredHeight { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        Loader {
            id: panelLoader
            active: editor.everOpened
            y: 8
            width: parent.width
            sourceComponent: panelCard
        }
    }

    Component {
        id: panelCard
        ElegantCard {
            id: card
            padding: 12
            spacing: 8
            implicitWidth: 200

            // The input panel: while no rewrite is held.
            Text {
                visible: !editor.hasResult
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "What should I do differently here?"
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600, 0)
                color: AppTheme.txtPrimary
            }
            RowLayout {
                visible: !editor.hasResult
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 38
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: field.activeFocus ? AppTheme.accent : AppTheme.bdrLight
                    TextField {
                        id: field
                        objectName: "rowEditField"
                        anchors.fill: parent
                        enabled: !editor.submitting
                        maximumLength: 300
                        placeholderText: "Tell me in one line"
                        placeholderTextColor: AppTheme.txtTertiary
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                        background: null
                        text: editor.instruction
                        onTextEdited: editor.instruction = text
                        onAccepted: editor.submit()
                        Connections {
                            target: editor
                            function onFocusRequested() { field.forceActiveFocus() }
                        }
                        Component.onCompleted: if (editor.open) field.forceActiveFocus()
                    }
                }
                Item {
                    implicitWidth: 28
                    implicitHeight: 28
                    CircularLoader {
                        objectName: "rowEditSpinner"
                        anchors.centerIn: parent
                        visible: editor.submitting
                        size: 18
                        strokeWidth: 2
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: !editor.submitting
                        name: "send"
                        size: 16
                        color: AppTheme.accent
                    }
                    MouseArea {
                        objectName: "rowEditSubmit"
                        anchors.fill: parent
                        enabled: !editor.submitting
                        cursorShape: Qt.PointingHandCursor
                        onClicked: editor.submit()
                    }
                }
            }
            Text {
                objectName: "rowEditError"
                visible: !editor.hasResult && editor.error.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: editor.error
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.criticalRed
            }
            TextActionButton {
                objectName: "rowEditCancel"
                visible: !editor.hasResult
                Layout.alignment: Qt.AlignRight
                text: "Cancel"
                onClicked: editor.closePanel()
            }

            // The diff panel: the rewrite on display.
            Text {
                objectName: "rowEditPrevious"
                visible: editor.hasResult && editor.showPrevious
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: editor.previousLine
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.family: AppTheme.fontFamily
                font.strikeout: true
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "rowEditPatched"
                visible: editor.hasResult
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: editor.patchedLine
                textFormat: Text.PlainText
                font: AppTheme.font(14, 700, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "rowEditSummary"
                visible: editor.hasResult && editor.summary.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: editor.summary
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.family: AppTheme.fontFamily
                font.italic: true
                color: AppTheme.txtSecondary
            }
            RowLayout {
                visible: editor.hasResult
                Layout.alignment: Qt.AlignRight
                spacing: 8
                TextActionButton {
                    objectName: editor.persisted ? "rowEditAgain" : "rowEditUndo"
                    text: editor.persisted ? "Edit again" : "Undo"
                    onClicked: editor.persisted ? editor.editAgain() : editor.closePanel()
                }
                PrimaryButton {
                    objectName: editor.persisted ? "rowEditDone" : "rowEditKeep"
                    text: editor.persisted ? "Done" : "Keep"
                    onClicked: editor.keep()
                }
            }
        }
    }
}
