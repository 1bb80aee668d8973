pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The choice row of a piece that needs the user: from 380 wide a wrapping row of "Answer",
// "Try again" (greyed and inert without a retry) and "Skip for now"; narrower, "Answer" and
// the kebab menu holding the other two.
Item {
    id: root
    property bool retryAllowed: true
    readonly property bool wide: root.width >= 380
    signal answerRequested()
    signal retryRequested()
    signal skipRequested()

    implicitHeight: root.wide ? wideRow.implicitHeight : narrowRow.implicitHeight

    Flow {
        id: wideRow
        objectName: "pieceControlsWide"
        visible: root.wide
        width: root.width
        spacing: 12
        PrimaryButton {
            objectName: "pieceAnswer"
            text: "Answer"
            onClicked: root.answerRequested()
        }
        TextActionButton {
            objectName: "pieceRetry"
            height: 44
            text: "Try again"
            enabled: root.retryAllowed
            textColor: root.retryAllowed ? AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) : AppTheme.txtTertiary
            onClicked: root.retryRequested()
        }
        TextActionButton {
            objectName: "pieceSkip"
            height: 44
            text: "Skip for now"
            textColor: AppTheme.txtSecondary
            onClicked: root.skipRequested()
        }
    }
    Row {
        id: narrowRow
        objectName: "pieceControlsNarrow"
        visible: !root.wide
        spacing: 8
        PrimaryButton {
            objectName: "pieceAnswerNarrow"
            text: "Answer"
            onClicked: root.answerRequested()
        }
        ResearchPieceMoreKebab {
            anchors.verticalCenter: parent.verticalCenter
            retryAllowed: root.retryAllowed
            onRetryRequested: root.retryRequested()
            onSkipRequested: root.skipRequested()
        }
    }
}
