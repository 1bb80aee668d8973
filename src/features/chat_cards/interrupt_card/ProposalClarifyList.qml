pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The points the assistant wants to clarify, under "I'd like to clarify"; nothing without any.
ColumnLayout {
    id: root
    property var questions: []

    objectName: "clarifyBlock"
    visible: root.questions.length > 0
    spacing: 6
    ElegantSectionLabel {
        Layout.fillWidth: true
        text: "I'd like to clarify"
    }
    Repeater {
        model: root.questions
        delegate: ElegantBulletRow {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
        }
    }
}
