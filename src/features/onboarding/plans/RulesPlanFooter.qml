import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The end of a rules table: the done card with its locked-in line once the plan is locked in,
// else (when `commitShown`) the commit error above the commit button, which shows a spinner and
// takes no taps while the commit runs.
ColumnLayout {
    id: root
    property bool done: false
    property string doneLine
    property bool commitShown: false
    property string commitLabel
    property bool committing: false
    property string commitError
    signal commit()
    spacing: 12

    ElegantCard {
        objectName: "planDone"
        visible: root.done
        Layout.fillWidth: true
        padding: 18
        accent: AppTheme.successClr
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Icon {
                name: "circleCheck"
                size: 20
                color: AppTheme.successClr
            }
            Text {
                objectName: "doneLine"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.doneLine
                textFormat: Text.PlainText
                font: AppTheme.font(15, 600, 0)
                color: AppTheme.txtPrimary
            }
        }
    }
    ElegantAdvisoryCard {
        objectName: "commitError"
        visible: !root.done && root.commitShown && root.commitError.length > 0
        Layout.fillWidth: true
        label: "Error"
        body: root.commitError
        tone: ElegantTone.Critical
    }
    PrimaryButton {
        objectName: "commitPlan"
        visible: !root.done && root.commitShown
        Layout.alignment: Qt.AlignRight
        implicitHeight: 44
        enabled: !root.committing
        text: root.committing ? "" : root.commitLabel
        onClicked: root.commit()
        CircularLoader {
            anchors.centerIn: parent
            visible: root.committing
            size: 18
            color: AppTheme.onAccent
        }
    }
}
