pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Morvane
import Morvane.Developer

// The developer console's panel in its terminal look: the resize handle, the toolbar (level
// chips, the text filter, auto-scroll, copy, clear, close) and the filtered lines. What it
// shows and keeps is its DebugConsoleModel's, made in C++; a reopened panel gets a fresh one.
Rectangle {
    id: root
    objectName: "debugConsole"
    property bool resizable: true
    required property DebugConsoleModel model
    signal closeRequested()
    signal resized(real height)

    // The console's own terminal colours, the same in both themes.
    readonly property color ink: root.model.chipColor(0)
    readonly property color dim: Qt.rgba(ink.r, ink.g, ink.b, 0.45)
    color: root.model.surfaceColor
    clip: true

    Connections {
        target: root.model
        function onScrollToEndRequested() { lines.positionViewAtEnd() }
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: root.ink
        opacity: 0.6
    }

    // The handle: drags resize (new height = height - dy, within 120..600).
    Item {
        id: handle
        objectName: "debugConsoleResize"
        visible: root.resizable
        anchors.top: parent.top
        width: parent.width
        height: root.resizable ? 6 : 0
        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 2
            radius: 1
            color: root.dim
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.resizable
            cursorShape: Qt.SizeVerCursor
            property real startY: 0
            property real startHeight: 0
            onPressed: mouse => {
                startY = mapToItem(null, mouse.x, mouse.y).y
                startHeight = root.height
            }
            onPositionChanged: mouse => {
                const y = mapToItem(null, mouse.x, mouse.y).y
                root.resized(root.model.resizedHeight(startHeight, y - startY))
            }
        }
    }

    Row {
        id: toolbar
        anchors.top: handle.bottom
        x: 8
        width: parent.width - 16
        height: 32
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Console"
            textFormat: Text.PlainText
            font.family: root.model.fixedFont.family
            font.pointSize: 11
            font.bold: true
            color: root.ink
        }
        Repeater {
            model: 4
            delegate: Rectangle {
                id: chip
                required property int index
                readonly property bool selected: root.model.selectedChip === chip.index
                readonly property color tone: root.model.chipColor(chip.index)
                objectName: "debugConsoleChip" + root.model.chipLabel(chip.index)
                anchors.verticalCenter: parent.verticalCenter
                width: chipText.implicitWidth + 12
                height: 18
                radius: 3
                color: chip.selected ? Qt.rgba(tone.r, tone.g, tone.b, 0.15) : "transparent"
                border.width: 1
                border.color: chip.selected ? Qt.rgba(tone.r, tone.g, tone.b, 0.5) : Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.15)
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: root.model.chipLabel(chip.index)
                    textFormat: Text.PlainText
                    font.family: root.model.fixedFont.family
                    font.pointSize: 9
                    color: chip.selected ? chip.tone : root.dim
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.model.tapChip(chip.index)
                }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(80, toolbar.width - x - tools.width - toolbar.spacing)
            height: 22
            radius: 3
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(root.ink.r, root.ink.g, root.ink.b, 0.25)
            TextInput {
                id: filterField
                objectName: "debugConsoleFilter"
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                font.family: root.model.fixedFont.family
                font.pointSize: 10
                color: root.ink
                selectionColor: root.dim
                onTextEdited: root.model.filterText = text
            }
            Text {
                anchors.fill: filterField
                verticalAlignment: Text.AlignVCenter
                visible: filterField.text.length === 0
                text: "Filter..."
                textFormat: Text.PlainText
                font: filterField.font
                color: root.dim
            }
        }
        Row {
            id: tools
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            ConsoleToolButton {
                objectName: "debugConsoleAutoScroll"
                glyph: "download"
                tip: "Auto-scroll"
                active: root.model.autoScroll
                onTapped: root.model.toggleAutoScroll()
            }
            ConsoleToolButton {
                objectName: "debugConsoleCopy"
                glyph: root.model.copied ? "check" : "copy"
                tip: root.model.copied ? "Copied!" : "Copy all"
                active: root.model.copied
                onTapped: root.model.copyAll()
            }
            ConsoleToolButton {
                objectName: "debugConsoleClear"
                glyph: "trash"
                tip: "Clear"
                onTapped: root.model.clear()
            }
            ConsoleToolButton {
                objectName: "debugConsoleClose"
                glyph: "close"
                tip: "Close"
                onTapped: root.closeRequested()
            }
        }
    }

    component ConsoleToolButton: Item {
        id: button
        property string glyph
        property string tip
        property bool active: false
        signal tapped()
        width: 24
        height: 24
        Icon {
            anchors.centerIn: parent
            name: button.glyph
            size: 14
            color: button.active || mouse.containsMouse ? root.ink : root.dim
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.tapped()
        }
        T.ToolTip.visible: mouse.containsMouse
        T.ToolTip.delay: 400
        T.ToolTip.text: button.tip
    }

    Text {
        objectName: "debugConsoleEmpty"
        anchors.centerIn: lines
        visible: root.model.count === 0
        text: "No logs yet"
        textFormat: Text.PlainText
        font.family: root.model.fixedFont.family
        font.pointSize: 11
        color: root.dim
    }

    ListView {
        id: lines
        objectName: "debugConsoleLines"
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        visible: root.model.count > 0
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Row {
            id: line
            required property string time
            required property string label
            required property color labelColor
            required property string message
            required property color messageColor
            x: 8
            width: lines.width - 16
            height: 18
            spacing: 6
            TextEdit {
                anchors.verticalCenter: parent.verticalCenter
                readOnly: true
                selectByMouse: true
                text: line.time
                textFormat: TextEdit.PlainText
                font: root.model.fixedFont
                color: root.dim
                selectionColor: root.dim
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                horizontalAlignment: Text.AlignHCenter
                text: line.label
                textFormat: Text.PlainText
                font: root.model.fixedFont
                color: line.labelColor
            }
            TextEdit {
                anchors.verticalCenter: parent.verticalCenter
                width: line.width - x
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.NoWrap
                clip: true
                text: line.message.split("\n")[0]
                textFormat: TextEdit.PlainText
                font: root.model.fixedFont
                color: line.messageColor
                selectionColor: root.dim
            }
        }
    }
}
