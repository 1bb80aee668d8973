pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// One item of the multi-item card: its number, summary and tool, its posts (in an accordion
// whose list is built only when opened) or its details, the three decision pills and, for a
// rework, the feedback field.
RowLayout {
    id: root
    // The row of the item and the model's roles of that row (number, summary, decision, ...).
    property int index: -1
    property var entry: null
    readonly property string number: root.entry ? root.entry.number : ""
    readonly property string summary: root.entry ? root.entry.summary : ""
    readonly property string meta: root.entry ? root.entry.meta : ""
    readonly property int decision: root.entry ? root.entry.decision : MultiItemDecision.Undecided
    readonly property string feedback: root.entry ? root.entry.feedback : ""
    readonly property bool hasPosts: root.entry ? root.entry.hasPosts : false
    readonly property string postsHeader: root.entry ? root.entry.postsHeader : ""
    readonly property bool hasDetails: root.entry ? root.entry.hasDetails : false
    readonly property string detailsText: root.entry ? root.entry.detailsText : ""
    readonly property bool expanded: root.entry ? root.entry.expanded : false
    readonly property var shownPosts: root.entry ? root.entry.shownPosts : []
    readonly property int hiddenPosts: root.entry ? root.entry.hiddenPosts : 0
    property MultiItemHitlCardModel card: null

    objectName: "multiItem" + root.index
    spacing: 10

    Text {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 24
        text: root.number
        textFormat: Text.PlainText
        font: AppTheme.font(14, 600)
        color: AppTheme.txtSecondary
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "itemSummary"
            Layout.fillWidth: true
            text: root.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14)
            color: AppTheme.txtPrimary
        }
        Text {
            visible: root.meta.length > 0
            Layout.fillWidth: true
            text: root.meta
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(11)
            color: AppTheme.txtTertiary
        }
        ElegantAccordion {
            objectName: "postsAccordion"
            visible: root.hasPosts
            Layout.fillWidth: true
            expanded: root.expanded
            onExpansionRequested: root.card.toggleExpanded(root.index)
            header: Text {
                text: root.postsHeader
                textFormat: Text.PlainText
                font: AppTheme.font(13, 600)
                color: AppTheme.txtPrimary
            }
            Column {
                width: parent ? parent.width : 0
                spacing: 6
                // The list's rows are made only while the accordion is open.
                ListView {
                    objectName: "postsList"
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    model: root.expanded ? root.shownPosts : []
                    delegate: Column {
                        id: post
                        required property var modelData
                        width: ListView.view ? ListView.view.width : 0
                        spacing: 4
                        topPadding: 6
                        bottomPadding: 6
                        Row {
                            visible: post.modelData.name.length > 0 || post.modelData.handle.length > 0
                            width: post.width
                            spacing: 6
                            Text {
                                visible: post.modelData.name.length > 0
                                text: post.modelData.name
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 700)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                visible: post.modelData.handle.length > 0
                                text: "@" + post.modelData.handle
                                textFormat: Text.PlainText
                                font: AppTheme.font(13)
                                color: AppTheme.txtSecondary
                            }
                        }
                        TextEdit {
                            visible: post.modelData.text.length > 0
                            width: post.width
                            readOnly: true
                            selectByMouse: true
                            text: post.modelData.text
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                        Rectangle {
                            visible: post.modelData.divider
                            width: post.width
                            height: 1
                            color: AppTheme.bdrHairline
                        }
                    }
                }
                Text {
                    objectName: "morePosts"
                    visible: root.expanded && root.hiddenPosts > 0
                    text: qsTr("+ %1 more, see full review above").arg(root.hiddenPosts)
                    textFormat: Text.PlainText
                    font: AppTheme.font(12)
                    color: AppTheme.txtTertiary
                }
            }
        }
        Text {
            objectName: "detailsLink"
            visible: root.hasDetails
            text: root.expanded ? qsTr("Hide details") : qsTr("Show details")
            textFormat: Text.PlainText
            font.underline: true
            font.pixelSize: 13
            color: AppTheme.accentDeep
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.card.toggleExpanded(root.index)
            }
        }
        Rectangle {
            visible: root.hasDetails && root.expanded
            Layout.fillWidth: true
            implicitHeight: details.implicitHeight + 16
            radius: 6
            color: AppTheme.withOpacity(AppTheme.accent, 0.05)
            Text {
                id: details
                objectName: "detailsText"
                x: 8
                y: 8
                width: parent.width - 16
                text: root.detailsText
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.family: "monospace"
                font.pixelSize: 12
                color: AppTheme.txtSecondary
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            MultiItemPill {
                objectName: "approvePill"
                text: qsTr("Approve")
                tone: MultiItemPill.Primary
                selected: root.decision === MultiItemDecision.Approve
                onClicked: root.card.setDecision(root.index, MultiItemDecision.Approve)
            }
            MultiItemPill {
                objectName: "declinePill"
                text: qsTr("Decline")
                tone: MultiItemPill.Muted
                selected: root.decision === MultiItemDecision.Reject
                onClicked: root.card.setDecision(root.index, MultiItemDecision.Reject)
            }
            MultiItemPill {
                objectName: "reworkPill"
                text: qsTr("Rework")
                tone: MultiItemPill.Outline
                selected: root.decision === MultiItemDecision.Rework
                onClicked: root.card.setDecision(root.index, MultiItemDecision.Rework)
            }
        }
        ElegantTextField {
            objectName: "feedbackField"
            visible: root.decision === MultiItemDecision.Rework
            Layout.fillWidth: true
            hint: qsTr("What should change about this action? (optional)")
            maxLines: 2
            maxLength: 500
            text: root.feedback
            onTextEdited: text => root.card.setFeedback(root.index, text)
        }
    }
}
