pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The places research noticed, as tickable chips under one question, with "Decide later" and
// "Track these" (which adds the ticked ones to what the user operates).
ElegantCard {
    id: root
    objectName: "operatesCandidatesCard"
    property OperatesCandidatesCardModel card: null
    padding: 20
    spacing: 12
    accent: AppTheme.accent

    Text {
        objectName: "operatesCandidatesHeading"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: root.card ? root.card.heading : ""
        textFormat: Text.PlainText
        font: AppTheme.font(17, 600, 0)
        lineHeight: 1.6
        color: AppTheme.txtPrimary
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.card ? root.card.chips : []
            delegate: Rectangle {
                id: chip
                required property var modelData
                required property int index
                objectName: "operatesCandidateChip"
                readonly property bool ticked: chip.modelData.ticked
                readonly property string name: chip.modelData.name
                width: chipLabel.implicitWidth + 24
                height: chipLabel.implicitHeight + 16
                radius: 8
                color: chip.ticked ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.bgCard
                border.width: 1
                border.color: chip.ticked ? AppTheme.withOpacity(AppTheme.accent, 0.45)
                                          : AppTheme.withOpacity(AppTheme.black, 0.25)
                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    text: chip.name
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 500, 0)
                    color: chip.ticked ? AppTheme.accent : AppTheme.txtPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.card && !root.card.saving
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.card.toggle(chip.index)
                }
            }
        }
    }
    Text {
        objectName: "operatesCandidatesFailure"
        Layout.fillWidth: true
        visible: root.card ? root.card.failure.length > 0 : false
        wrapMode: Text.Wrap
        text: root.card ? root.card.failure : ""
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.schemeError
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 12
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "operatesDecideLater"
            text: "Decide later"
            enabled: root.card ? !root.card.saving : false
            onClicked: root.card.decideLater()
        }
        PrimaryButton {
            objectName: "operatesTrackThese"
            text: root.card && root.card.saving ? "Saving…" : "Track these"
            enabled: root.card ? root.card.canTrack : false
            onClicked: root.card.trackThese()
        }
    }
}
