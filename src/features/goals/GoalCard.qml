pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One goal of the goals page: the name with its status chip and action menu, the anchor, the
// target and horizon, then the strategies that serve it (proposals first) under a header with
// the Strategize or Restrategize pill. Rows the search hides keep their place, unseen.
ElegantCard {
    id: root
    property string goalId
    property string title
    property string statusLabel
    property int statusTone: ElegantTone.Neutral
    property string anchorLine
    property string targetLine
    property string strategiesHeader
    property string pillLabel
    property var strategyCards: []
    property bool deleting: false
    property bool shown: true
    property bool canStrategize: false
    property var menuItems: []
    signal pillClicked(string goalId)
    signal strategyOpened(string strategyId)
    signal menuChosen(string goalId, int action)

    objectName: "goal_" + root.goalId
    visible: root.shown
    height: root.shown ? implicitHeight : 0
    padding: 16
    spacing: 8
    elevation: ElegantElevation.Standard

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "goalTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.txtPrimary
            font: AppTheme.font(16, 700)
        }
        ElegantToneChip {
            objectName: "goalStatus"
            label: root.statusLabel
            tone: root.statusTone
        }
        ShellIconButton {
            id: menuButton
            objectName: "goalMenuButton"
            width: 32
            height: 32
            enabled: !root.deleting
            opacity: enabled ? 1 : 0.4
            iconName: "moreVertical"
            tooltip: qsTr("Goal actions")
            onTapped: menu.show()
        }
    }
    Text {
        objectName: "goalAnchor"
        Layout.fillWidth: true
        visible: root.anchorLine.length > 0
        text: root.anchorLine
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.txtSecondary
        font: AppTheme.font(13, 500)
    }
    Text {
        objectName: "goalTarget"
        Layout.fillWidth: true
        text: root.targetLine
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.txtTertiary
        font: AppTheme.font(13, 400)
    }
    ElegantDivider {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "strategiesHeader"
            Layout.fillWidth: true
            text: root.strategiesHeader
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
            font: AppTheme.font(12, 700, 0.4)
        }
        Rectangle {
            objectName: "strategizePill"
            visible: root.canStrategize
            implicitWidth: pillRow.implicitWidth + 20
            implicitHeight: 28
            radius: 14
            color: AppTheme.withOpacity(AppTheme.accent, pillMouse.containsMouse ? 0.16 : 0.08)
            border.width: 1
            border.color: AppTheme.withOpacity(AppTheme.accent, 0.3)
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sparkles"
                    size: 14
                    color: AppTheme.accent
                }
                Text {
                    objectName: "pillLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pillLabel
                    textFormat: Text.PlainText
                    color: AppTheme.accent
                    font: AppTheme.font(12, 600)
                }
            }
            MouseArea {
                id: pillMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.pillClicked(root.goalId)
            }
        }
    }
    Repeater {
        model: root.strategyCards
        GoalStrategyCard {
            required property var modelData
            Layout.fillWidth: true
            strategyId: modelData.strategyId
            title: modelData.title
            chipLabel: modelData.chipLabel
            chipTone: modelData.chipTone
            alsoServes: modelData.alsoServes
            reviewed: modelData.reviewed
            reviewedTone: modelData.reviewedTone
            onOpened: id => root.strategyOpened(id)
        }
    }
    Text {
        objectName: "noStrategies"
        Layout.fillWidth: true
        visible: root.strategyCards.length === 0
        text: qsTr("No strategies running yet.")
        textFormat: Text.PlainText
        color: AppTheme.txtTertiary
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.italic: true
    }

    ElegantPopup {
        id: menu
        objectName: "goalMenu"
        anchorItem: menuButton
        align: PopupAlign.End
        items: root.menuItems
        onSelected: value => root.menuChosen(root.goalId, Number(value))
    }
}
