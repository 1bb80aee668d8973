pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The frame of every question card: the question and its rationale, the answer view, and
// "Continue" at the right ("Saving…" and disabled while `submitting`; disabled while
// `canSubmit` is false). An empty question hides the rationale too.
Item {
    id: root
    property string question
    property string rationale
    // The answer view; children fill the shell's width.
    default property alias body: bodySlot.data
    property bool canSubmit: false
    property bool submitting: false
    property bool showSubmit: true
    readonly property string submitLabel: "Continue"
    readonly property real bodyWidth: column.width
    signal submit()

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: AppTheme.hitlCardBg
        border.width: 1
        border.color: AppTheme.hitlBorderColor
    }
    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 0
        Text {
            objectName: "questionText"
            visible: root.question.length > 0
            Layout.fillWidth: true
            text: root.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(16, 400, 0.2)
            lineHeight: 1.55
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "questionRationale"
            visible: root.question.length > 0 && root.rationale.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: root.rationale
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12, 300, 0.6)
            lineHeight: 1.4
            color: AppTheme.txtTertiary
        }
        Item { visible: root.question.length > 0; Layout.preferredHeight: 16 }
        Item {
            id: bodySlot
            objectName: "questionBody"
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
        PrimaryButton {
            objectName: "questionSubmit"
            visible: root.showSubmit
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 20
            borderRadius: 8
            text: root.submitting ? "Saving\u2026" : root.submitLabel
            enabled: !root.submitting && root.canSubmit
            onClicked: root.submit()
        }
    }
}
