// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The row editor around one row of a plan page: the host's row with an edit glyph at its right,
// and under it a panel (made on its first opening, sized over 200 ms) in which the user tells
// the assistant in one line what to change; the server's rewrite then shows as before and after.
// What the editor does is RowEditController's; this file lays it out.
//
// The editor is made by the page's controller (PlanPageController.makeRowEditor, kept by this
// item) and handed in as `controller`. The host puts its row inside (with Layout.fillWidth),
// sets the surface and the keys sent, and takes the rewrite through patched(result) (a value for
// its C++) and a conflict through conflict(). A host whose rows come and go in a lazy list lends
// an editor its C++ has set up and listens to (`lent`), so what the editor holds outlives this
// item; the context here is then not written to it.
ColumnLayout {
    id: root
    property string surface
    property string sheetId
    property string rowKey
    property var row
    property string rulesRowType
    property string beat
    property bool disabled: false
    property RowPatcher patcher: null
    property bool isTouch: false
    required property RowEditController controller
    property bool lent: false
    readonly property RowEditController editor: root.controller
    default property alias content: slot.data
    signal patched(var result)
    signal conflict()
    spacing: 0

    Binding { when: !root.lent; target: root.editor; property: "surface"; value: root.surface; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "sheetId"; value: root.sheetId; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "rowKey"; value: root.rowKey; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent && root.row !== undefined; target: root.editor; property: "row"; value: root.row; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "rulesRowType"; value: root.rulesRowType; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "beat"; value: root.beat; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "disabled"; value: root.disabled; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "patcher"; value: root.patcher; restoreMode: Binding.RestoreNone }
    Binding { when: !root.lent; target: root.editor; property: "isTouch"; value: root.isTouch; restoreMode: Binding.RestoreNone }
    Connections {
        target: root.editor
        enabled: !root.lent
        function onPatched(result) { root.patched(result) }
        function onConflict() { root.conflict() }
    }

    HoverHandler {
        onHoveredChanged: root.editor.hovering = hovered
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
                enabled: !root.editor.disabled
                onLongPressed: root.editor.longPressed()
            }
        }
        Item {
            id: glyph
            objectName: "rowEditGlyph"
            visible: !root.editor.disabled
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 24
            implicitHeight: 24
            opacity: root.editor.glyphOpacity
            Behavior on opacity { NumberAnimation { duration: 150 } }
            Icon {
                anchors.centerIn: parent
                name: "pencil"
                size: 14
                color: root.editor.open ? AppTheme.accent : AppTheme.txtSecondary
            }
            MouseArea {
                id: glyphMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.editor.glyphTapped()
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
        Layout.preferredHeight: root.editor.open && panelLoader.item ? panelLoader.implicitHeight + 8 : 0
        visible: Layout.preferredHeight > 0
        clip: true
        Behavior on Layout.preferredHeight { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        Loader {
            id: panelLoader
            active: root.editor.everOpened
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
                visible: !root.editor.hasResult
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "What should I do differently here?"
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600, 0)
                color: AppTheme.txtPrimary
            }
            RowLayout {
                visible: !root.editor.hasResult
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
                        enabled: !root.editor.submitting
                        maximumLength: 300
                        placeholderText: "Tell me in one line"
                        placeholderTextColor: AppTheme.txtTertiary
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                        background: null
                        text: root.editor.instruction
                        onTextEdited: root.editor.instruction = text
                        onAccepted: root.editor.submit()
                        Connections {
                            target: root.editor
                            function onFocusRequested() { field.forceActiveFocus() }
                        }
                        // A lent editor's panel is made again when its row comes back into view:
                        // only its first opening takes the focus (through focusRequested).
                        Component.onCompleted: if (root.editor.open && !root.lent) field.forceActiveFocus()
                    }
                }
                Item {
                    implicitWidth: 28
                    implicitHeight: 28
                    CircularLoader {
                        objectName: "rowEditSpinner"
                        anchors.centerIn: parent
                        visible: root.editor.submitting
                        size: 18
                        strokeWidth: 2
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: !root.editor.submitting
                        name: "send"
                        size: 16
                        color: AppTheme.accent
                    }
                    MouseArea {
                        objectName: "rowEditSubmit"
                        anchors.fill: parent
                        enabled: !root.editor.submitting
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.editor.submit()
                    }
                }
            }
            Text {
                objectName: "rowEditError"
                visible: !root.editor.hasResult && root.editor.error.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.editor.error
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.criticalRed
            }
            TextActionButton {
                objectName: "rowEditCancel"
                visible: !root.editor.hasResult
                Layout.alignment: Qt.AlignRight
                text: "Cancel"
                onClicked: root.editor.closePanel()
            }

            // The diff panel: the rewrite on display.
            Text {
                objectName: "rowEditPrevious"
                visible: root.editor.hasResult && root.editor.showPrevious
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.editor.previousLine
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.family: AppTheme.fontFamily
                font.strikeout: true
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "rowEditPatched"
                visible: root.editor.hasResult
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.editor.patchedLine
                textFormat: Text.PlainText
                font: AppTheme.font(14, 700, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "rowEditSummary"
                visible: root.editor.hasResult && root.editor.summary.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.editor.summary
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.family: AppTheme.fontFamily
                font.italic: true
                color: AppTheme.txtSecondary
            }
            RowLayout {
                visible: root.editor.hasResult
                Layout.alignment: Qt.AlignRight
                spacing: 8
                TextActionButton {
                    objectName: root.editor.persisted ? "rowEditAgain" : "rowEditUndo"
                    text: root.editor.persisted ? "Edit again" : "Undo"
                    onClicked: root.editor.persisted ? root.editor.editAgain() : root.editor.closePanel()
                }
                PrimaryButton {
                    objectName: root.editor.persisted ? "rowEditDone" : "rowEditKeep"
                    text: root.editor.persisted ? "Done" : "Keep"
                    onClicked: root.editor.keep()
                }
            }
        }
    }
}
