pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One decision rule inside the profile's "automatically" card: its chips, description and the
// IF / THEN previews; a tap opens the rule.
Rectangle {
    id: root
    property var decision: ({})
    signal tapped()
    implicitHeight: body.implicitHeight + 24
    radius: 8
    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.05)

    ColumnLayout {
        id: body
        x: 12
        y: 12
        width: root.width - 24
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                readonly property color tone: root.decision.statusActive ? AppTheme.successClr : AppTheme.warningClr
                implicitWidth: statusText.implicitWidth + 12
                implicitHeight: statusText.implicitHeight + 4
                radius: 4
                color: AppTheme.withOpacity(tone, 0.1)
                Text {
                    id: statusText
                    anchors.centerIn: parent
                    text: root.decision.status ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 600)
                    color: parent.tone
                }
            }
            Text {
                text: root.decision.priority ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(11, 500)
                color: AppTheme.txtSecondary
            }
            Item { Layout.fillWidth: true }
            Icon { name: "chevronRight"; size: 14; color: AppTheme.txtTertiary }
        }
        Text {
            Layout.fillWidth: true
            visible: (root.decision.description ?? "") !== ""
            text: root.decision.description ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(14, 500)
            color: AppTheme.txtPrimary
        }
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: linesColumn
            Layout.fillWidth: true
            visible: linesRepeater.count > 0
            spacing: 6
            Repeater {
                id: linesRepeater
                model: [{ label: "IF: ", tone: AppTheme.schemeSecondary, text: root.decision.condition ?? "" },
                        { label: "THEN: ", tone: AppTheme.accent, text: root.decision.action ?? "" }]
                delegate: Row {
                    id: line
                    required property var modelData
                    width: linesColumn.width
                    height: Math.ceil(implicitHeight)
                    Text {
                        id: label
                        text: line.modelData.label
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600)
                        color: line.modelData.tone
                    }
                    Text {
                        width: line.width - label.width
                        text: line.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(13, 400)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
