pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The card that most needs the user: "Right now", its title, what the assistant sees, what it
// would do next and up to three actions (the first filled). The accent is the first
// suggestion's tone: the border and a 5 % wash at the top that fades out 60 % of the way down.
Rectangle {
    id: root
    property var hero: ({})
    readonly property color accent: root.hero.accent !== undefined ? root.hero.accent : AppTheme.accent
    readonly property var bullets: root.hero.bullets !== undefined ? root.hero.bullets : []
    readonly property var actions: root.hero.actions !== undefined ? root.hero.actions : []
    readonly property string nextLine: root.hero.nextLine !== undefined ? root.hero.nextLine : ""
    signal actionTapped(int index)

    // Lays the card out at its width now, so that its height is known before the frame's
    // layout pass: every layout and positioner in it, the innermost first (their heights make
    // their parents'), again while the card's height still changes (the widths a pass gave make
    // the next pass's heights).
    function layOutNow() {
        const polish = item => {
            for (let i = 0; i < item.children.length; ++i) polish(item.children[i])
            item.ensurePolished()
        }
        for (let pass = 0; pass < 4; ++pass) {
            const was = root.implicitHeight
            polish(content)
            if (pass > 0 && root.implicitHeight === was) break
        }
    }

    visible: root.hero.shown === true
    implicitHeight: content.implicitHeight + 40
    radius: 16
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.withOpacity(root.accent, 0.45)
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.tint(AppTheme.bgCard, AppTheme.withOpacity(root.accent, 0.05)) }
        GradientStop { position: 0.6; color: AppTheme.bgCard }
    }

    ColumnLayout {
        id: content
        x: 22
        y: 20
        width: root.width - 44
        spacing: 8

        BriefingQuietLabel {
            label: qsTr("Right now")
            color: root.accent
        }
        Text {
            objectName: "heroTitle"
            Layout.fillWidth: true
            text: root.hero.title !== undefined ? root.hero.title : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(22, 600)
            color: AppTheme.txtPrimary
        }
        BriefingQuietLabel {
            Layout.topMargin: 6
            visible: root.bullets.length > 0
            label: qsTr("What I am seeing")
        }
        // In a column of their own: Qt 6.4's layouts keep the items they laid out until their
        // next pass, and a resize before it (the shell's width animation) would reach the
        // bullets of the last hero, deleted when the dashboard's stream brought another.
        Column {
            id: bulletColumn
            Layout.fillWidth: true
            visible: root.bullets.length > 0
            spacing: content.spacing
            Repeater {
                model: root.bullets
                delegate: Text {
                    required property string modelData
                    required property int index
                    objectName: "heroBullet" + index
                    width: bulletColumn.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtPrimary
                }
            }
        }
        BriefingQuietLabel {
            Layout.topMargin: 6
            visible: root.nextLine.length > 0
            label: qsTr("What I would do next")
        }
        Text {
            objectName: "heroNextLine"
            Layout.fillWidth: true
            visible: root.nextLine.length > 0
            text: root.nextLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        // The first action is the filled one (the model's "primary"); each action makes its
        // one button.
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.actions.length > 0
            spacing: 8
            PrimaryButton {
                objectName: "heroAction0"
                visible: root.actions.length > 0
                text: root.actions.length > 0 ? root.actions[0].label : ""
                onClicked: root.actionTapped(0)
            }
            Repeater {
                model: root.actions.slice(1)
                delegate: TextActionButton {
                    required property var modelData
                    required property int index
                    objectName: "heroAction" + (index + 1)
                    text: modelData.label
                    textColor: root.accent
                    onClicked: root.actionTapped(index + 1)
                }
            }
        }
    }
}
