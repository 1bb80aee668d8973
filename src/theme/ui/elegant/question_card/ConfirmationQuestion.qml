pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Yes or no. From 360 wide the buttons sit in a row at the right, "No" first; narrower they
// stack at full width, "Yes" on top. While `submitting` both are disabled.
QuestionCardShell {
    id: root
    property string yesLabel: "Yes"
    property string noLabel: "No"
    readonly property bool stacked: QuestionRules.stacksConfirmation(root.bodyWidth)
    signal answered(var response)

    showSubmit: false

    function fire(yes) {
        if (root.submitting) return
        root.answered(QuestionRules.confirmation(yes))
    }

    Item {
        id: buttons
        width: root.bodyWidth
        objectName: "confirmationButtons"
        implicitHeight: root.stacked ? yes.height + 8 + no.height : yes.height
        PrimaryButton {
            id: yes
            objectName: "yesButton"
            width: root.stacked ? buttons.width : implicitWidth
            x: root.stacked ? 0 : buttons.width - width
            borderRadius: 8
            text: root.yesLabel
            enabled: !root.submitting
            onClicked: root.fire(true)
        }
        PrimaryButton {
            id: no
            objectName: "noButton"
            width: root.stacked ? buttons.width : implicitWidth
            x: root.stacked ? 0 : yes.x - 8 - width
            y: root.stacked ? yes.height + 8 : 0
            borderRadius: 8
            text: root.noLabel
            enabled: !root.submitting
            onClicked: root.fire(false)
        }
    }
}
