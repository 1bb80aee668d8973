pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// "Tracker check-in": what was noticed about one tracker, with the three decisions for its
// severity. openFor(review) shows it; `reviewed` reports the decision (HomeReview.NoOutcome when
// dismissed).
ElegantSheet {
    id: root
    objectName: "trackingHealthSheet"
    title: qsTr("Tracker check-in")
    scrollable: true
    property string itemId
    signal reviewed(string itemId, int outcome)
    // Made by the review section that opens the sheet.
    required property TrackingHealthSheetController sheet

    function openFor(review) {
        root.itemId = String(review.id)
        root.sheet.open(review)
        root.open()
    }

    onFinished: result => {
        root.sheet.closed()
        root.reviewed(root.itemId, result === undefined ? HomeReview.NoOutcome : result)
    }

    Connections {
        target: root.sheet
        function onFinished(outcome: int) { root.finish(outcome) }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10
        Text {
            objectName: "trackerTitle"
            Layout.fillWidth: true
            text: root.sheet.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(16, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            visible: root.sheet.subtitle.length > 0
            text: root.sheet.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "trackerVerdict"
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: root.sheet.verdict
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "trackerExplanation"
            Layout.fillWidth: true
            text: root.sheet.explanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        Rectangle {
            objectName: "trackerErrorBox"
            Layout.fillWidth: true
            visible: root.sheet.errorBox.length > 0
            implicitHeight: boxText.implicitHeight + 20
            radius: 8
            color: AppTheme.destructiveHover
            border.width: 1
            border.color: AppTheme.destructivePressed
            Text {
                id: boxText
                anchors.fill: parent
                anchors.margins: 10
                text: root.sheet.errorBox
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "monospace"
                font.pixelSize: 12
                color: AppTheme.txtPrimary
            }
        }
        Text {
            objectName: "trackerError"
            Layout.fillWidth: true
            visible: root.sheet.errorText.length > 0
            text: root.sheet.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: TilePalette.tone(1, AppTheme.txtSecondary)
        }
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: actionsColumn
            Layout.fillWidth: true
            visible: actionsRepeater.count > 0
            spacing: 10
            Repeater {
                id: actionsRepeater
                model: root.sheet.actions
                delegate: Item {
                    id: action
                    required property var modelData
                    required property int index
                    readonly property bool primary: action.modelData.style === HomeReview.PrimaryAction
                    objectName: "trackerAction" + action.index
                    width: actionsColumn.width
                    height: Math.ceil(implicitHeight)
                    implicitHeight: action.primary ? primaryButton.implicitHeight : textButton.implicitHeight
                    PrimaryButton {
                        id: primaryButton
                        anchors.fill: parent
                        visible: action.primary
                        text: root.sheet.busy && root.sheet.broken ? "" : String(action.modelData.label)
                        enabled: !root.sheet.busy
                        onClicked: root.sheet.act(action.index)
                        CircularLoader {
                            anchors.centerIn: parent
                            visible: root.sheet.busy && root.sheet.broken
                            size: 16
                            color: AppTheme.onAccent
                        }
                    }
                    TextActionButton {
                        id: textButton
                        anchors.fill: parent
                        visible: !action.primary
                        text: String(action.modelData.label)
                        textColor: action.modelData.style === HomeReview.SecondaryTextAction ? AppTheme.txtSecondary : AppTheme.txtPrimary
                        enabled: !root.sheet.busy
                        onClicked: root.sheet.act(action.index)
                    }
                }
            }
        }
    }
}
