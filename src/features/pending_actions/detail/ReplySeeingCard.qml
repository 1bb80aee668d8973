import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// "What I am seeing" of a message reply: the time-sensitive chip and why the assistant flags it.
ElegantCard {
    id: root
    property bool timeSensitive: false
    property string reason

    Layout.fillWidth: true
    padding: 16
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ElegantSectionLabel {
            text: qsTr("What I am seeing")
        }
        ElegantToneChip {
            objectName: "timeSensitiveChip"
            visible: root.timeSensitive
            label: qsTr("Time-sensitive")
            tone: ElegantTone.Critical
        }
        Item { Layout.fillWidth: true }
    }
    Text {
        objectName: "seeingReason"
        Layout.fillWidth: true
        visible: root.reason.length > 0
        text: root.reason
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.txtPrimary
    }
}
