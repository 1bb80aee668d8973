pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The shell of every proposal card: the heading with the edit switch at its right, an optional
// hero title, an optional "We heard you say" section, an optional notice, the fields (the
// default children) and an optional closing block. It holds no state.
ElegantCard {
    id: root
    property string heading
    property string heroTitle
    property string reasoning
    property string notice
    property bool editing: false
    property bool showsEditToggle: true
    // A short info chip before the edit switch, such as "Adjustment"; none when empty.
    property string headerChip
    default property alias fields: fieldColumn.data
    signal editToggled()

    padding: 16
    spacing: 0
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "proposalHeading"
            Layout.fillWidth: true
            text: root.heading
            textFormat: Text.PlainText
            font: AppTheme.font(15, 600)
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
        }
        ElegantToneChip {
            objectName: "headerChip"
            Layout.alignment: Qt.AlignTop
            visible: root.headerChip.length > 0
            label: root.headerChip
            tone: ElegantTone.Info
        }
        ProposalEditToggle {
            objectName: "editToggle"
            Layout.alignment: Qt.AlignTop
            visible: root.showsEditToggle
            editing: root.editing
            onClicked: root.editToggled()
        }
    }
    // A positioner, not a layout: a nested layout kept the title's height from an earlier,
    // narrower pass and drew the accent line over the next field.
    Column {
        id: hero
        Layout.fillWidth: true
        Layout.topMargin: 10
        visible: root.heroTitle.length > 0
        spacing: 6
        Text {
            objectName: "heroTitle"
            width: hero.width
            text: root.heroTitle
            textFormat: Text.PlainText
            font: AppTheme.font(18, 600)
            color: AppTheme.txtPrimary
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "heroUnderline"
            width: 36
            height: 3
            radius: 1.5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.accent }
                GradientStop { position: 1; color: AppTheme.accentDeep }
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: root.reasoning.length > 0
        spacing: 4
        ElegantSectionLabel {
            Layout.fillWidth: true
            text: "We heard you say"
        }
        Text {
            Layout.fillWidth: true
            text: root.reasoning
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
            wrapMode: Text.Wrap
        }
    }
    ProposalUpdateBadge {
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: root.notice.length > 0
        text: root.notice
    }
    ColumnLayout {
        id: fieldColumn
        Layout.fillWidth: true
        Layout.topMargin: 12
        spacing: 14
    }
}
