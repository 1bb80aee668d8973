pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One open research piece: its title with the status chip (or, folded, the done or skipped
// mark), the description, the state's explanation, the body by load state (the failure
// message, the loading skeleton or the editable lines), "Looks right" while the lines are as
// generated, and the choice controls of a piece that came back thin, empty or failed. The card
// folds when approved or skipped; a title tap on a folded card asks to open it again.
ElegantAccordion {
    id: root
    property string pieceId
    property string pieceTitle
    property string description
    property int load: ResearchPiece.Loading
    property string stateLabel
    property int stateTone: ElegantTone.Neutral
    property string explanation
    property string message
    property SectionTextHolder holder: null
    property bool looksRight: false
    property bool needsChoice: false
    property bool approved: false
    property bool skipped: false
    property bool mayRetry: true
    signal approveRequested()
    signal titleTapped(bool wantsOpen)
    signal answerRequested()
    signal retryRequested()
    signal skipRequested()

    readonly property bool done: root.approved || root.skipped
    expanded: !root.done
    headerInset: 20
    bodyInset: 20
    header: Text {
        width: parent ? parent.width : 0
        text: root.pieceTitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: AppTheme.font(16, 700, 0.4)
        color: AppTheme.txtPrimary
    }
    accentColor: root.needsChoice && !root.done ? AppTheme.toneColor(root.stateTone) : AppTheme.transparent
    onExpansionRequested: wants => root.titleTapped(wants)
    trailing: Item {
        implicitWidth: root.done ? doneMark.implicitWidth : chip.implicitWidth
        implicitHeight: root.done ? doneMark.implicitHeight : chip.implicitHeight
        ResearchDoneTrailing {
            id: doneMark
            objectName: "pieceDoneMark"
            visible: root.done
            label: root.approved ? "Looks right" : "Skipped for now"
            iconName: root.approved ? "check" : "skipForward"
            markColor: root.approved ? AppTheme.accent : AppTheme.txtTertiary
        }
        ElegantToneChip {
            id: chip
            objectName: "pieceChip"
            visible: !root.done
            label: root.stateLabel
            tone: root.stateTone
        }
    }

    Column {
        width: parent ? parent.width : 0
        spacing: 12
        enabled: !root.done

        Text {
            visible: root.description.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            text: root.description
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "pieceExplanation"
            visible: root.explanation.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            text: root.explanation
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "pieceMessage"
            visible: root.load === ResearchPiece.Error && root.message.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            text: root.message
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.txtTertiary
        }
        Item {
            visible: root.load === ResearchPiece.Loading
            width: parent.width
            height: visible ? 96 : 0
            OnboardingSkeleton {
                objectName: "pieceSkeleton"
                y: 8
                width: parent.width
                height: 80
                interactive: false
            }
        }
        Rectangle {
            objectName: "pieceEditorBox"
            visible: root.load === ResearchPiece.Ready
            width: parent.width
            height: visible ? editor.implicitHeight + 32 : 0
            radius: 8
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            ResearchHolderField {
                id: editor
                objectName: "pieceEditor"
                x: 16
                y: 16
                width: parent.width - 32
                holder: root.holder
                minLines: 4
                maxLines: 14
                lineHeightFactor: 1.55
                placeholderText: "We couldn't find much about you online. Add what we should know, one per line."
            }
        }
        Item {
            visible: root.looksRight
            width: parent.width
            height: visible ? looksRightButton.implicitHeight : 0
            TextActionButton {
                id: looksRightButton
                objectName: "pieceLooksRight"
                anchors.right: parent.right
                text: "Looks right"
                textColor: AppTheme.txtSecondary
                onClicked: root.approveRequested()
            }
        }
        ResearchPieceControls {
            objectName: "pieceControls"
            visible: root.needsChoice
            width: parent.width
            height: visible ? implicitHeight : 0
            retryAllowed: root.mayRetry
            onAnswerRequested: root.answerRequested()
            onRetryRequested: root.retryRequested()
            onSkipRequested: root.skipRequested()
        }
    }
}
