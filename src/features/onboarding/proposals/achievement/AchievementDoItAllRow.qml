import QtQuick
import Morvane
import Morvane.Onboarding

// "Do it all for me": a clean card with the tick box and, under the title, the line for the
// number of outcomes. The box reports its own new value; a tap elsewhere the opposite state.
Item {
    id: root
    property bool ticked: false
    property string line
    signal toggledTo(bool value)

    implicitHeight: row.implicitHeight + 28
    DecoratedBox {
        anchors.fill: parent
        decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 8 }, AppTheme.isDark)
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggledTo(!root.ticked)
    }
    Row {
        id: row
        x: 16
        y: 14
        width: root.width - 32
        spacing: 12
        OnboardingTickBox {
            objectName: "doItAllTick"
            anchors.verticalCenter: parent.verticalCenter
            checked: root.ticked
            onToggled: root.toggledTo(!root.ticked)
        }
        Column {
            width: row.width - 12 - 20
            spacing: 2
            Text {
                width: parent.width
                text: "Do it all for me"
                textFormat: Text.PlainText
                font: AppTheme.font(16, 700, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "doItAllLine"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.line
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300, 0)
                color: AppTheme.txtSecondary
            }
        }
    }
}
