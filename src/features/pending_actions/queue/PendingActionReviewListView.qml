pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The review list: "Select"/"Done", the rows (comment groups and single cards) with the
// loader row as the list's footer, and the bulk bar in selection mode. Everything it decides
// goes through its PendingActionReviewList.
Item {
    id: root
    property PendingActionReviewList list: null
    readonly property ListView listView: rows

    function maybeLoadMore() {
        if (!root.list || !root.list.hasMore || root.list.loadMoreFailed) return
        if (rows.atYEnd || rows.contentHeight <= rows.height) root.list.loaderShown()
    }

    // Whether the loader row is in view is asked once the list has settled.
    Timer {
        id: loadCheck
        interval: 0
        onTriggered: root.maybeLoadMore()
    }

    // Declared, not loaded: this Qt cannot load an inline component of a bound file.
    ElegantConfirmDialog {
        id: confirm
        objectName: "reviewConfirmDialog"
        onFinished: result => { if (root.list) root.list.answerConfirm(result === true) }
    }
    Connections {
        target: root.list
        function onConfirmRequested(title, body, confirmLabel) {
            confirm.title = title
            confirm.body = body
            confirm.confirmLabel = confirmLabel
            confirm.open()
        }
        function onCountChanged() { loadCheck.restart() }
        function onHostChanged() { loadCheck.restart() }
    }

    TextActionButton {
        id: selectButton
        objectName: "selectButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 4
        text: root.list && root.list.selectionMode ? qsTr("Done") : qsTr("Select")
        textColor: AppTheme.accent
        onClicked: if (root.list) root.list.toggleSelectionMode()
    }

    ListView {
        id: rows
        objectName: "reviewRows"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: selectButton.bottom
        anchors.topMargin: 4
        anchors.bottom: bulkBar.visible ? bulkBar.top : parent.bottom
        clip: true
        spacing: 12
        model: root.list
        boundsBehavior: Flickable.DragOverBounds
        onAtYEndChanged: loadCheck.restart()
        onDragEnded: if (contentY < originY - 64 && root.list) root.list.pullToRefresh()

        delegate: Item {
            id: row
            required property int index
            required property int kind
            required property string rowKey
            required property string actionId
            required property string glyph
            required property string title
            required property string line
            required property string platform
            required property string age
            required property string strategyId
            required property bool showButtons
            required property bool choosesReply
            required property int rowAction
            required property bool selected
            required property bool critical
            required property string platformIcon
            required property string postText
            required property string postUrl
            required property string countLine
            required property string approveAllLabel
            required property bool approving
            required property var replies
            objectName: "row_" + row.rowKey
            width: ListView.view.width
            implicitHeight: (row.kind === PendingActionReviewList.Group ? group.implicitHeight : card.implicitHeight)
            height: implicitHeight

            PendingReviewCard {
                id: card
                visible: row.kind === PendingActionReviewList.Card
                x: 16
                width: parent.width - 32
                list: root.list
                actionId: row.actionId
                glyph: row.glyph
                title: row.title
                line: row.line
                platform: row.platform
                age: row.age
                strategyId: row.strategyId
                showButtons: row.showButtons
                choosesReply: row.choosesReply
                rowAction: row.rowAction
                selected: row.selected
            }
            PendingCommentGroupCard {
                id: group
                visible: row.kind === PendingActionReviewList.Group
                x: 16
                width: parent.width - 32
                list: root.list
                rowKey: row.rowKey
                platformIcon: row.platformIcon
                postText: row.postText
                postUrl: row.postUrl
                countLine: row.countLine
                approveAllLabel: row.approveAllLabel
                approving: row.approving
                critical: row.critical
                replies: row.kind === PendingActionReviewList.Group ? row.replies : []
            }
        }

        bottomMargin: loader.height
        // The loader row stands last in the list's content. It is no footer: a footer
        // component of this file cannot be made beside the rows' delegate (Qt 6.4).
        PendingLoaderRow {
            id: loader
            parent: rows.contentItem
            y: rows.originY + rows.contentHeight
            width: rows.width
            list: root.list
        }
    }

    ElegantCard {
        id: bulkBar
        objectName: "bulkBar"
        visible: root.list ? root.list.selectionMode : false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        elevation: ElegantElevation.Lifted
        padding: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            PrimaryButton {
                objectName: "approveAllButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.list && root.list.bulkBusy ? qsTr("Working…") : qsTr("Approve all")
                enabled: root.list ? !root.list.bulkBusy && root.list.recordCount > 0 : false
                onClicked: root.list.approveAll()
            }
            CleanButton {
                objectName: "approveSelectedButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: CleanButtonVariant.Outline
                verticalPadding: 12
                text: root.list ? root.list.approveSelectedLabel : ""
                enabled: root.list ? !root.list.bulkBusy && root.list.selectedCount > 0 : false
                onClicked: root.list.approveSelected()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            TextActionButton {
                objectName: "declineAllButton"
                text: qsTr("Decline all")
                destructive: true
                enabled: root.list ? !root.list.bulkBusy && root.list.recordCount > 0 : false
                onClicked: root.list.declineAll()
            }
        }
    }
}
