import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One display row of the connection plan: a provider (its glyph, name, reason, goal chips and
// Connect or "Ask my team"), or the billing tools folded into one with a chooser. Everything it
// shows comes from the controller's row map; its actions go back through the two signals.
Item {
    id: root
    property var row: ({ kind: OnboardingConnectionPlanController.Plain, key: "", title: "", why: "", note: "", dimmed: false,
                         goalNames: [], glyph: ({}), secondGlyph: null, action: OnboardingConnectionPlanController.Connect,
                         actionEnabled: false, chosenLabel: "", chooser: [] })
    readonly property int action: root.row.action
    readonly property bool combo: root.row.kind === OnboardingConnectionPlanController.Combo
    signal activated(string key)
    signal chosen(string value)

    implicitWidth: 560
    implicitHeight: layout.implicitHeight + 28

    RowLayout {
        id: layout
        x: 16
        y: 14
        width: root.width - 32
        spacing: 14

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 44
            implicitHeight: 44
            ConnectionPlanGlyph {
                objectName: "rowGlyph"
                glyph: root.row.glyph
            }
            ConnectionPlanGlyph {
                objectName: "rowSecondGlyph"
                visible: root.combo && !!root.row.secondGlyph
                x: 44 + 8 - 24
                y: 44 + 4 - 24
                size: 24
                frameWidth: 1.5
                glyph: root.row.secondGlyph ? root.row.secondGlyph : ({})
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: root.row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(15, 700, 0)
                color: root.row.dimmed ? AppTheme.txtSecondary : AppTheme.txtPrimary
            }
            Text {
                objectName: "rowWhy"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.why
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "rowNote"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
            }
            ConnectionPlanGoalChips {
                objectName: "rowGoals"
                Layout.fillWidth: true
                Layout.topMargin: 2
                names: root.row.goalNames
            }
        }

        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: root.action === OnboardingConnectionPlanController.Connecting
                           || root.action === OnboardingConnectionPlanController.Asking ? 22
                           : pill.visible ? pill.implicitWidth : button.implicitWidth
            implicitHeight: Math.max(button.implicitHeight, pill.implicitHeight)

            CircularLoader {
                objectName: "rowSpinner"
                anchors.centerIn: parent
                visible: root.action === OnboardingConnectionPlanController.Connecting
                         || root.action === OnboardingConnectionPlanController.Asking
                size: 20
                strokeWidth: 2
                color: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
            }
            ConnectionPlanPill {
                id: pill
                objectName: "rowPill"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.action === OnboardingConnectionPlanController.OnIt
                         || root.action === OnboardingConnectionPlanController.Skipped
                         || root.action === OnboardingConnectionPlanController.Chosen
                positive: root.action !== OnboardingConnectionPlanController.Skipped
                showIcon: root.action === OnboardingConnectionPlanController.Chosen
                text: root.action === OnboardingConnectionPlanController.OnIt ? "On it."
                      : root.action === OnboardingConnectionPlanController.Skipped ? "Skipped" : root.row.chosenLabel
            }
            PrimaryButton {
                id: button
                objectName: "rowAction"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.action === OnboardingConnectionPlanController.Connect
                         || root.action === OnboardingConnectionPlanController.AskTeam
                         || root.action === OnboardingConnectionPlanController.Choose
                enabled: root.row.actionEnabled
                text: root.action === OnboardingConnectionPlanController.AskTeam ? "Ask my team"
                      : root.action === OnboardingConnectionPlanController.Choose ? "Choose" : "Connect"
                horizontalPadding: 16
                verticalPadding: 8
                onClicked: {
                    if (root.action === OnboardingConnectionPlanController.Choose) chooser.show()
                    else root.activated(root.row.key)
                }
            }
            ElegantPopup {
                id: chooser
                objectName: "billingChooser"
                anchorItem: button
                align: PopupAlign.End
                menuWidth: 260
                items: root.row.chooser
                onSelected: value => root.chosen(value)
            }
        }
    }
}
