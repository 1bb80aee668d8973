pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// The quiet line above an assistant turn: what happens now while the turn streams (shimmering),
// a summary once it has settled, and, on a tap, the timeline of rounds and tool steps.
Item {
    id: root
    property QtObject chat
    property string messageId
    property int row
    property bool hasContent
    property string metadataJson
    property string interruptId
    property bool pending
    property bool expanded: false

    objectName: "reasoningBox"
    implicitWidth: 360
    implicitHeight: root.box.boxShape === ReasoningBoxModel.Hidden ? 0 : column.implicitHeight

    // The box's model, made for it by the root's row parts; the row's values go into it.
    readonly property ReasoningBoxModel box: ChatRowParts.reasoningBox(root)
    Binding { target: root.box; property: "chat"; value: root.chat }
    Binding { target: root.box; property: "row"; value: root.row }
    Binding { target: root.box; property: "metadataJson"; value: root.metadataJson }
    Binding { target: root.box; property: "hasContent"; value: root.hasContent }
    Binding { target: root.box; property: "pending"; value: root.pending }
    Connections {
        target: root.box
        // A finished turn always starts collapsed to its settled line.
        function onLiveChanged() { if (!root.box.live) root.expanded = false }
        function onEntriesChanged() { root.syncRows() }
    }

    // The rows keep their identity (and their expanded flags and played entrances) by key.
    ListModel { id: rows }
    property var entryByKey: ({})

    function syncRows() {
        const list = root.box.entries
        const map = {}
        const keys = []
        for (let i = 0; i < list.length; ++i) {
            map[list[i].key] = list[i]
            keys.push(list[i].key)
        }
        for (let i = rows.count - 1; i >= 0; --i) {
            if (map[rows.get(i).key] === undefined) rows.remove(i)
        }
        for (let i = 0; i < keys.length; ++i) {
            if (i < rows.count && rows.get(i).key === keys[i]) continue
            let found = -1
            for (let j = i + 1; j < rows.count; ++j) {
                if (rows.get(j).key === keys[i]) { found = j; break }
            }
            if (found >= 0) rows.move(found, i, 1)
            else rows.insert(i, { key: keys[i] })
        }
        root.entryByKey = map
    }
    Component.onCompleted: root.syncRows()

    Column {
        id: column
        width: root.width
        visible: root.box.boxShape !== ReasoningBoxModel.Hidden

        Item {
            id: quietRow
            objectName: "reasoningSummary"
            width: column.width
            height: 17
            Row {
                spacing: 4
                width: quietRow.width
                ShimmerText {
                    objectName: "reasoningLiveText"
                    visible: root.box.live
                    width: Math.min(implicitWidth, quietRow.width - chevron.width - 4)
                    height: 17
                    text: root.box.line
                    font.pixelSize: 12
                    color: AppTheme.txtTertiary
                }
                Text {
                    objectName: "reasoningSettledText"
                    visible: !root.box.live
                    width: Math.min(implicitWidth, quietRow.width - chevron.width - 4)
                    text: root.box.line
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    lineHeight: 1.4
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.txtTertiary
                }
                Text {
                    id: chevron
                    visible: root.box.openable
                    text: root.expanded ? "\ue070" : "\ue06d"
                    textFormat: Text.PlainText
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 14
                    color: AppTheme.txtTertiary
                }
            }
            MouseArea {
                objectName: "reasoningToggle"
                anchors.fill: parent
                enabled: root.box.openable
                cursorShape: root.box.openable ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: root.expanded = !root.expanded
            }
        }

        Item {
            id: panel
            objectName: "reasoningPanel"
            readonly property bool open: root.expanded && root.box.openable
            width: column.width
            height: panel.open ? timeline.implicitHeight + 6 : 0
            opacity: panel.open ? 1 : 0
            clip: true
            Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

            Column {
                id: timeline
                y: 6
                width: panel.width
                visible: panel.open || panel.height > 0
                Repeater {
                    model: panel.open || panel.height > 0 ? rows : null
                    delegate: ReasoningTimelineRow {
                        required property string key
                        width: timeline.width
                        entry: root.entryByKey[key] ?? ({})
                        settled: !root.box.live
                        playEntrance: (root.entryByKey[key] ?? {}).animate === true
                    }
                }
            }
        }
    }
}
