// qmllint disable unqualified
// Unbound: the Loader instantiates the content components in its own context (Qt 6.4 refuses
// that for bound components).
import QtQuick
import Morvane
import Morvane.Chat

// One row of the reasoning timeline: the icon rail with its connector to the next row, and the
// row's content. A row asked to enter fades in and slides up once, when it is first made.
Item {
    id: root
    property var entry: ({})
    property bool settled: true
    property bool playEntrance: false
    readonly property int kind: root.entry.kind ?? ReasoningBoxModel.Step
    readonly property bool hasNext: root.entry.last === false

    objectName: "timelineRow_" + (root.entry.key ?? "")
    implicitHeight: Math.max(content.implicitHeight, 16 + (root.hasNext ? 8 : 0))
    height: implicitHeight
    transform: Translate { id: slide }

    TimelineRail {
        glyph: root.entry.glyph ?? "\ue154"
        hasNext: root.hasNext
        rowHeight: root.height
    }

    Loader {
        id: content
        x: 24
        width: root.width - 24
        sourceComponent: root.kind === ReasoningBoxModel.Reasoning ? reasoningContent
                         : root.kind === ReasoningBoxModel.Batch ? batchContent : stepContent
    }

    Component {
        id: reasoningContent
        ReasoningRowContent { text: root.entry.text ?? ""; headline: root.entry.firstLine ?? ""; live: !root.settled }
    }
    Component {
        id: stepContent
        ToolStepRowContent { step: (root.entry.steps ?? [])[0] ?? ({}); settled: root.settled }
    }
    Component {
        id: batchContent
        ToolBatchRowContent { entry: root.entry; settled: root.settled }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: root; property: "opacity"; from: 0; to: 1; duration: 180; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; from: root.height * 0.3; to: 0; duration: 180; easing.type: Easing.OutCubic }
    }
    Component.onCompleted: if (root.playEntrance) entrance.start()
}
