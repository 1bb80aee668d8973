pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A second-generation strategy draft, whose pieces the server has already committed: name the
// plan, add a note if you like, tune how often each source is checked, and lock it in. Blank
// fields lock in with the draft's own name and narrative. `view` is StrategyDraftCardState.sheet, `card` that state.
ElegantCard {
    id: root
    objectName: "strategyDraftSheet"
    property var view: ({})
    property bool busy: false
    // The message card's view model, which makes each source's cadence row.
    required property StrategyDraftCardState card
    signal lockInRequested(string name, string note)
    signal tweakRequested()

    readonly property var watchStreams: root.view.watchStreams || []
    readonly property var calendarStreams: root.view.calendarStreams || []
    readonly property var routines: root.view.routines || []
    // The fields start from the draft once and keep what the person typed after that.
    property bool seeded: false
    onViewChanged: root.seed()
    Component.onCompleted: root.seed()
    function seed() {
        if (root.seeded || root.view.proposedName === undefined) return
        root.seeded = true
        nameField.text = String(root.view.proposedName)
        noteField.text = String(root.view.proposedNarrative)
    }

    padding: 20
    radius: 16
    spacing: 0

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        implicitHeight: 1
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.18)
    }
    component SectionLabel: Text {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        textFormat: Text.PlainText
        font: AppTheme.font(13, 700, 0.3)
        color: AppTheme.txtSecondary
    }
    component StreamRows: ColumnLayout {
        id: rows
        property var streams: []
        property StrategyDraftCardState card
        Layout.fillWidth: true
        spacing: 10
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones.
        Column {
            id: streamsColumn
            Layout.fillWidth: true
            visible: streamsRepeater.count > 0
            spacing: 10
            Repeater {
                id: streamsRepeater
                model: rows.streams
                delegate: SourceCadenceRow {
                    required property var modelData
                    width: rows.width
                    label: String(modelData.label)
                    cadence: rows.card.cadenceRow(String(modelData.id), Number(modelData.cadenceMinutes))
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.withOpacity(AppTheme.accent, 0.22) }
                GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.accentDeep, 0.12) }
            }
            Icon { anchors.centerIn: parent; name: "rocket"; size: 14; color: AppTheme.accent }
        }
        ColumnLayout {
            spacing: 0
            Text {
                text: "Ready to go live"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "sheetByline"
                text: String(root.view.byline || "")
                textFormat: Text.PlainText
                font: AppTheme.font(11)
                color: AppTheme.txtTertiary
            }
        }
    }
    ElegantAdvisoryCard {
        objectName: "attachNotice"
        visible: String(root.view.attachNotice || "").length > 0
        Layout.fillWidth: true
        Layout.topMargin: 14
        label: "Folds into"
        body: String(root.view.attachNotice || "")
        tone: ElegantTone.Info
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 6
        text: "Plan name"
        textFormat: Text.PlainText
        font: AppTheme.font(12, 600, 0.4)
        color: AppTheme.txtSecondary
    }
    ElegantTextField {
        id: nameField
        objectName: "planNameField"
        Layout.fillWidth: true
        hint: "e.g. \"Grow my Twitter presence\""
        maxLines: 1
        readOnly: root.busy
    }

    ColumnLayout {
        objectName: "sheetBlocks"
        visible: root.view.showsBlocks === true
        Layout.fillWidth: true
        spacing: 0
        Divider {}
        ColumnLayout {
            objectName: "watchBlock"
            visible: root.watchStreams.length > 0
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 0
            SectionLabel { text: "What I'll watch for you" }
            StreamRows { streams: root.watchStreams; card: root.card }
        }
        ColumnLayout {
            objectName: "routinesBlock"
            visible: root.routines.length > 0
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 8
            SectionLabel { text: "What I'll do" }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones.
            Column {
                id: routinesColumn
                Layout.fillWidth: true
                visible: routinesRepeater.count > 0
                spacing: 8
                Repeater {
                    id: routinesRepeater
                    model: root.routines
                    delegate: RowLayout {
                        id: routine
                        required property var modelData
                        width: routinesColumn.parent.width
                        spacing: 8
                        Icon { name: "workflow"; size: 14; color: AppTheme.accent }
                        Text {
                            objectName: "routineName"
                            text: String(routine.modelData.name)
                            textFormat: Text.PlainText
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            visible: String(routine.modelData.cadenceLabel).length > 0
                            Layout.fillWidth: true
                            text: "  ·  " + String(routine.modelData.cadenceLabel)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(13)
                            color: AppTheme.txtTertiary
                        }
                        Item { visible: String(routine.modelData.cadenceLabel).length === 0; Layout.fillWidth: true }
                    }
                }
            }
        }
        ColumnLayout {
            objectName: "calendarBlock"
            visible: root.calendarStreams.length > 0
            Layout.fillWidth: true
            spacing: 0
            SectionLabel { text: "Key dates" }
            StreamRows { streams: root.calendarStreams; card: root.card }
        }
    }
    Divider {}
    ElegantAccordion {
        id: noteBlock
        objectName: "noteBlock"
        Layout.fillWidth: true
        initiallyExpanded: false
        header: Text {
            text: "Add a note"
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600)
            color: AppTheme.txtPrimary
        }
        ElegantTextField {
            id: noteField
            objectName: "planNoteField"
            width: parent ? parent.width : 0
            hint: "A line or two on what this plan does for you"
            minLines: 2
            maxLines: 5
            readOnly: root.busy
        }
    }
    Divider {}
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "tweakButton"
            text: "Tweak something"
            enabled: !root.busy
            onClicked: root.tweakRequested()
        }
        PrimaryButton {
            objectName: "lockInButton"
            text: "Lock it in"
            enabled: !root.busy
            onClicked: root.lockInRequested(nameField.text, noteField.text)
        }
    }
}
