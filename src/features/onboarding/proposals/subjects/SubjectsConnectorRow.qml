import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One connector of an opened card: its glyph, its name in bold, the rationale, the green note
// when the team sets it up, and its action; a rule under it unless it is the last row.
Item {
    id: root
    property var row: ({})
    signal connectClicked(string slug)
    signal setUpClicked(string slug)

    implicitHeight: line.implicitHeight + 20

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        SubjectsConnectorGlyph {
            asset: root.row.glyphAsset ?? ""
            brandColour: root.row.glyphColour ?? AppTheme.transparent
            glyph: root.row.glyph ?? ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "connectorName"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: root.row.name ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 700, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                wrapMode: Text.Wrap
                text: root.row.rationale ?? ""
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "connectorTeamNote"
                visible: root.row.teamNote === true
                text: "Our team will set this up"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600, 0)
                color: AppTheme.successClr
            }
        }
        SubjectsConnectorAction {
            objectName: "connectorAction"
            action: root.row.action ?? OnboardingSubjectsController.Connect
            actionEnabled: root.row.actionEnabled === true
            onConnectClicked: root.connectClicked(root.row.slug)
            onSetUpClicked: root.setUpClicked(root.row.slug)
        }
    }
    Rectangle {
        visible: root.row.last !== true
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppTheme.bdrHairline
    }
}
