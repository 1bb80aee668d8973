pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The tracking plan's catalog: further things worth watching, each with one button that asks
// the team to bring it in ("Set this up for me" or "Connect"), a spinner while that request
// runs and a chip once it was made. Nothing at all without entries. It draws the rows the page
// built and reports the button's entry key.
ElegantCard {
    id: root
    property var entries: []
    signal requested(string key)

    visible: root.entries.length > 0
    padding: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        Layout.bottomMargin: 8
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: "What else should I watch?"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(16, 700, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            text: "Anything else you already use that is worth keeping an eye on."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
    }

    Repeater {
        model: root.entries
        delegate: ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            objectName: "catalogRow_" + entry.modelData.key
            Layout.fillWidth: true
            spacing: 0
            ElegantDivider {
                Layout.fillWidth: true
                visible: entry.index > 0
                leftMargin: 16
                rightMargin: 16
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.topMargin: 10
                Layout.bottomMargin: 10
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "catalogTitle"
                        Layout.fillWidth: true
                        text: entry.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.font(14, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "catalogLine"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: entry.modelData.line
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                }
                Item {
                    id: trailing
                    readonly property int requestState: entry.modelData.state
                    implicitWidth: requestState === TrackingCardLook.RequestDone ? chip.implicitWidth
                                 : requestState === TrackingCardLook.RequestRunning ? 22 : button.implicitWidth
                    implicitHeight: button.implicitHeight
                    ElegantToneChip {
                        id: chip
                        objectName: "catalogDone"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: trailing.requestState === TrackingCardLook.RequestDone
                        label: entry.modelData.label
                        tone: ElegantTone.Success
                    }
                    CircularLoader {
                        objectName: "catalogSpinner"
                        anchors.centerIn: parent
                        visible: trailing.requestState === TrackingCardLook.RequestRunning
                        size: 18
                        strokeWidth: 2
                    }
                    PrimaryButton {
                        id: button
                        objectName: "catalogAction"
                        anchors.right: parent.right
                        visible: trailing.requestState === TrackingCardLook.RequestOffered
                        enabled: entry.modelData.enabled
                        text: entry.modelData.label
                        horizontalPadding: 18
                        onClicked: root.requested(entry.modelData.key)
                    }
                }
            }
        }
    }
}
