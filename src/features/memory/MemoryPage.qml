// The scaffold and the sheets instantiate components of this file outside its creation context,
// which Qt 6.4 refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Memory
import Morvane.Home

// "/profile/memory": what I gathered about the user, in four sections; a rule edited or
// forgotten, a brief read, a capture kept or discarded, a rule's earlier versions. Every
// decision is the controller's.
RoutedPage {
    id: root
    objectName: "memoryPage"
    background: Rectangle { color: AppTheme.bg }
    required property MemoryPageController controller

    Connections {
        target: root.controller
        function onBriefRequested(title, content) {
            briefSheet.title = title
            briefSheet.content = content
            briefSheet.open()
        }
        function onReviewRequested(review) { reviewSheet.openFor(review) }
        function onSheetsChanged() {
            if (root.controller.ruleSheet && !ruleSheet.visible) ruleSheet.open()
            if (root.controller.historySheet && !historySheet.visible) historySheet.open()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Memory")
        showBackButton: true

        // A Flickable, not a list: a list hands its current row the focus whenever its rows
        // are replaced, which took it from the search field at each character.
        Flickable {
            id: list
            objectName: "memoryList"
            anchors.fill: parent
            clip: true
            contentHeight: listColumn.implicitHeight
            boundsBehavior: Flickable.DragOverBounds
            // At rest the list stands at its origin; a pull goes past it.
            onDragEnded: if (contentY < originY - 64) root.controller.reload()
            // A Column, not a layout: a section's height follows its wrapped texts' width.
            Column {
                id: listColumn
                width: list.width
                spacing: 16
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    PullRefreshIndicator {
                        Layout.alignment: Qt.AlignHCenter
                        pulled: list.originY - list.contentY
                        threshold: 64
                        refreshing: root.controller.loading && root.controller.view === MemoryPageController.Content
                        visible: list.contentY < list.originY
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                    // the whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: placeholdersColumn
                        Layout.fillWidth: true
                        visible: placeholdersRepeater.count > 0
                        spacing: 12
                        Repeater {
                            id: placeholdersRepeater
                            model: root.controller.view === MemoryPageController.Placeholders ? 3 : 0
                            delegate: ShimmerListItem {
                                objectName: "memoryPlaceholder"
                                width: placeholdersColumn.width
                                height: Math.ceil(implicitHeight)
                                lineCount: 2
                            }
                        }
                    }
                    ElegantCard {
                        objectName: "memoryError"
                        visible: root.controller.view === MemoryPageController.Error
                        Layout.fillWidth: true
                        padding: 16
                        ColumnLayout {
                            width: parent.width
                            spacing: 12
                            Text {
                                Layout.fillWidth: true
                                text: root.controller.errorText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.font(14)
                                color: AppTheme.txtPrimary
                            }
                            PrimaryButton {
                                objectName: "memoryTryAgain"
                                text: qsTr("Try again")
                                onClicked: root.controller.reload()
                            }
                        }
                    }
                    ElegantListControls {
                        objectName: "memorySearch"
                        visible: root.controller.view === MemoryPageController.Content && root.controller.showsSearch
                        Layout.fillWidth: true
                        searchEnabled: true
                        searchHint: qsTr("Search your memory")
                        onSearchTextChanged: root.controller.searchText = searchText
                    }
                    Text {
                        objectName: "memoryNothingMatches"
                        visible: root.controller.view === MemoryPageController.Content
                                 && root.controller.body === MemoryPageController.NothingMatches
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Nothing matches your search.")
                        textFormat: Text.PlainText
                        font: AppTheme.font(14)
                        color: AppTheme.txtSecondary
                    }
                    ElegantCard {
                        objectName: "memoryEmpty"
                        visible: root.controller.view === MemoryPageController.Content
                                 && root.controller.body === MemoryPageController.NothingGathered
                        Layout.fillWidth: true
                        padding: 24
                        ColumnLayout {
                            width: parent.width
                            spacing: 8
                            Icon {
                                Layout.alignment: Qt.AlignHCenter
                                name: "bookOpen"
                                size: 28
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: qsTr("I haven't gathered much yet.")
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 600)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: qsTr("As you chat with me and I watch your subjects, this will fill up.")
                                textFormat: Text.PlainText
                                font: AppTheme.font(13)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
                Repeater {
                    model: root.controller.view === MemoryPageController.Content ? root.controller.sections : []
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        objectName: "memorySection_" + section.modelData.section
                        width: listColumn.width
                        spacing: 8
                        Text {
                            objectName: "memorySectionHeading"
                            text: section.modelData.heading
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: section.modelData.line
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                        // their next pass, and a resize before it would reach the deleted ones. Its items keep
                        // the whole sizes, rounded up, that the layout gave them.
                        Column {
                            id: sectionRowsColumn
                            Layout.fillWidth: true
                            visible: sectionRowsRepeater.count > 0
                            spacing: 8
                            Repeater {
                                id: sectionRowsRepeater
                                model: section.modelData.rows
                                delegate: ElegantCard {
                                    id: rowCard
                                    required property var modelData
                                    objectName: "memoryRow_" + rowCard.modelData.noteId
                                    width: sectionRowsColumn.width
                                    height: Math.ceil(implicitHeight)
                                    padding: 14
                                    tappable: true
                                    onTapped: root.controller.openRow(rowCard.modelData.section, rowCard.modelData.row)
                                    ColumnLayout {
                                        width: parent.width
                                        spacing: 4
                                        Text {
                                            Layout.fillWidth: true
                                            text: rowCard.modelData.title
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font: AppTheme.font(14, 600)
                                            color: AppTheme.txtPrimary
                                        }
                                        Text {
                                            objectName: "memoryRowContent"
                                            visible: rowCard.modelData.content.length > 0
                                            Layout.fillWidth: true
                                            text: rowCard.modelData.content
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            maximumLineCount: 2
                                            font: AppTheme.font(13)
                                            color: AppTheme.txtSecondary
                                        }
                                        Rectangle {
                                            objectName: "memoryHistoryChip"
                                            visible: rowCard.modelData.chip.length > 0
                                            implicitWidth: chipText.implicitWidth + 16
                                            implicitHeight: 24
                                            radius: 12
                                            color: AppTheme.accentBgTint(AppTheme.accent, AppTheme.isDark)
                                            Text {
                                                id: chipText
                                                anchors.centerIn: parent
                                                text: rowCard.modelData.chip
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(12, 500)
                                                color: AppTheme.accent
                                            }
                                            MouseArea {
                                                anchors.fill: parent
                                                cursorShape: Qt.PointingHandCursor
                                                onClicked: root.controller.openHistory(rowCard.modelData.section, rowCard.modelData.row)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 16 }
            }
        }
    }

    // "Rule details": the two fields, Forget and Save.
    ElegantSheet {
        id: ruleSheet
        objectName: "memoryRuleSheet"
        title: qsTr("Rule details")
        scrollable: true
        readonly property MemoryRuleSheet rule: root.controller.ruleSheet
        onFinished: root.controller.sheetClosed()
        Connections {
            target: ruleSheet.rule
            function onDone() { ruleSheet.finish(true) }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            Text {
                text: qsTr("Title")
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtSecondary
            }
            TextField {
                objectName: "memoryRuleTitle"
                Layout.fillWidth: true
                color: AppTheme.txtPrimary
                text: ruleSheet.rule ? ruleSheet.rule.titleText : ""
                onTextEdited: ruleSheet.rule.titleText = text
            }
            Text {
                text: qsTr("What I should keep in mind")
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600)
                color: AppTheme.txtSecondary
            }
            TextArea {
                objectName: "memoryRuleContent"
                Layout.fillWidth: true
                Layout.minimumHeight: 72
                wrapMode: TextArea.Wrap
                color: AppTheme.txtPrimary
                text: ruleSheet.rule ? ruleSheet.rule.contentText : ""
                onTextChanged: if (ruleSheet.rule && text !== ruleSheet.rule.contentText) ruleSheet.rule.contentText = text
            }
            Text {
                objectName: "memoryRuleError"
                visible: ruleSheet.rule !== null && ruleSheet.rule.errorText.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: ruleSheet.rule ? ruleSheet.rule.errorText : ""
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.warningClr
            }
            RowLayout {
                Layout.fillWidth: true
                TextActionButton {
                    objectName: "memoryRuleForget"
                    text: qsTr("Forget")
                    enabled: ruleSheet.rule !== null && !ruleSheet.rule.busy
                    onClicked: forgetDialog.open()
                }
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "memoryRuleSave"
                    text: ruleSheet.rule && ruleSheet.rule.busy ? "" : qsTr("Save")
                    enabled: ruleSheet.rule !== null && !ruleSheet.rule.busy
                    onClicked: ruleSheet.rule.save()
                    CircularLoader {
                        anchors.centerIn: parent
                        visible: ruleSheet.rule !== null && ruleSheet.rule.busy
                        size: 16
                        color: AppTheme.onAccent
                    }
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: forgetDialog
        objectName: "memoryForgetDialog"
        title: qsTr("Forget this rule?")
        body: qsTr("I'll stop following it. You can add it again later if you change your mind.")
        confirmLabel: qsTr("Forget it")
        destructive: true
        onFinished: result => {
            if (result === true && ruleSheet.rule) ruleSheet.rule.forget()
        }
    }

    // A brief, read only.
    ElegantSheet {
        id: briefSheet
        objectName: "memoryBriefSheet"
        scrollable: true
        property string content
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: briefSheet.content
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Briefs refresh nightly. To correct something here, tell me as a rule and I'll honor it next time.")
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                font.italic: true
                color: AppTheme.txtTertiary
            }
        }
    }

    // "Earlier versions" of a rule.
    ElegantSheet {
        id: historySheet
        objectName: "memoryHistorySheet"
        title: qsTr("Earlier versions")
        scrollable: true
        readonly property MemoryHistorySheet history: root.controller.historySheet
        readonly property int historyState: history ? history.state : MemoryHistorySheet.Loading
        onFinished: root.controller.sheetClosed()
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: historyPlaceholders
                Layout.fillWidth: true
                visible: historyPlaceholdersRepeater.count > 0
                spacing: 12
                Repeater {
                    id: historyPlaceholdersRepeater
                    model: historySheet.historyState === MemoryHistorySheet.Loading ? 2 : 0
                    delegate: ShimmerListItem {
                        width: historyPlaceholders.width
                        height: Math.ceil(implicitHeight)
                        lineCount: 2
                    }
                }
            }
            Text {
                objectName: "memoryHistoryMessage"
                visible: historySheet.historyState === MemoryHistorySheet.Error || historySheet.historyState === MemoryHistorySheet.Empty
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: historySheet.historyState === MemoryHistorySheet.Error ? qsTr("I couldn't load earlier versions just now.")
                                                                            : qsTr("I don't have earlier versions for this one.")
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "memoryHistoryRetry"
                visible: historySheet.historyState === MemoryHistorySheet.Error
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Try again")
                onClicked: historySheet.history.load()
            }
            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
            // their next pass, and a resize before it would reach the deleted ones. Its items keep
            // the whole sizes, rounded up, that the layout gave them.
            Column {
                id: versionsColumn
                Layout.fillWidth: true
                visible: versionsRepeater.count > 0
                spacing: 12
                Repeater {
                    id: versionsRepeater
                    model: historySheet.historyState === MemoryHistorySheet.Entries ? historySheet.history.versions : []
                    delegate: Rectangle {
                        id: version
                        required property var modelData
                        objectName: "memoryVersion"
                        width: versionsColumn.width
                        height: Math.ceil(implicitHeight)
                        implicitHeight: versionColumn.implicitHeight + 24
                        radius: 8
                        color: AppTheme.bgCard
                        border.width: version.modelData.current ? 1 : 0
                        border.color: AppTheme.accent
                        ColumnLayout {
                            id: versionColumn
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 6
                            Text {
                                visible: version.modelData.title.length > 0
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: version.modelData.title
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 700)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: version.modelData.content
                                textFormat: Text.PlainText
                                font: AppTheme.font(13)
                                color: AppTheme.txtPrimary
                            }
                            RowLayout {
                                spacing: 6
                                ElegantToneChip {
                                    visible: version.modelData.current
                                    label: qsTr("Current")
                                }
                                Text {
                                    text: version.modelData.span
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(12, version.modelData.current ? 700 : 400)
                                    color: version.modelData.current ? AppTheme.accent : AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    MemoryReviewSheet {
        id: reviewSheet
        sheet: root.controller.reviewSheet
        onReviewed: (itemId, outcome) => {
            if (outcome === HomeReview.Approved || outcome === HomeReview.Rejected) root.controller.captureDecided()
        }
    }
}
