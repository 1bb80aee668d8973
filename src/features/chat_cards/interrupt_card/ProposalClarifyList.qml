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
    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
    // until their next pass, and a resize before it would reach the deleted ones.
    Column {
        id: questionsColumn
        Layout.fillWidth: true
        visible: questionsRepeater.count > 0
        spacing: 6
        Repeater {
            id: questionsRepeater
            model: root.questions
            delegate: ElegantBulletRow {
                required property string modelData
                width: questionsColumn.width
                text: modelData
            }
        }
    }
}
