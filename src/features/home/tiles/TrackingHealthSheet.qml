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
    readonly property TrackingHealthSheetController sheet: controller

    function openFor(review) {
        root.itemId = String(review.id)
        controller.open(review)
        root.open()
    }

    onFinished: result => {
        controller.closed()
        root.reviewed(root.itemId, result === undefined ? HomeReview.NoOutcome : result)
    }

    TrackingHealthSheetController {
        id: controller
        onFinished: outcome => root.finish(outcome)
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10
        Text {
            objectName: "trackerTitle"
            Layout.fillWidth: true
            text: controller.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(16, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            visible: controller.subtitle.length > 0
            text: controller.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "trackerVerdict"
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: controller.verdict
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 700)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "trackerExplanation"
            Layout.fillWidth: true
            text: controller.explanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }
        Rectangle {
            objectName: "trackerErrorBox"
            Layout.fillWidth: true
            visible: controller.errorBox.length > 0
            implicitHeight: boxText.implicitHeight + 20
            radius: 8
            color: AppTheme.destructiveHover
            border.width: 1
            border.color: AppTheme.destructivePressed
            Text {
                id: boxText
                anchors.fill: parent
                anchors.margins: 10
                text: controller.errorBox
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
            visible: controller.errorText.length > 0
            text: controller.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: TilePalette.tone(1, AppTheme.txtSecondary)
        }
        Repeater {
            model: controller.actions
            delegate: Item {
                id: action
                required property var modelData
                required property int index
                readonly property bool primary: action.modelData.style === HomeReview.PrimaryAction
                objectName: "trackerAction" + action.index
                Layout.fillWidth: true
                implicitHeight: action.primary ? primaryButton.implicitHeight : textButton.implicitHeight
                PrimaryButton {
                    id: primaryButton
                    anchors.fill: parent
                    visible: action.primary
                    text: controller.busy && controller.broken ? "" : String(action.modelData.label)
                    enabled: !controller.busy
                    onClicked: controller.act(action.index)
                    CircularLoader {
                        anchors.centerIn: parent
                        visible: controller.busy && controller.broken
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
                    enabled: !controller.busy
                    onClicked: controller.act(action.index)
                }
            }
        }
    }
}
