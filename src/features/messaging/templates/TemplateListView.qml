// Qt 6.4 cannot instantiate bound components outside their creation context (the list's
// header and footer), so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// The body of the e-mail, SMS and voice template lists: intro, the controls, the rows with
// their status chip and menu, the empty card and the confirm of a removal. The controller
// decides everything; this file lays it out.
Item {
    id: root
    required property TemplateListController controller
    property int pendingRemoval: -1

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeTemplateDialog"
        title: root.controller.removeTitle
        body: root.controller.removeBody
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => {
            if (result === true) root.controller.remove(root.pendingRemoval)
            root.pendingRemoval = -1
        }
    }
    ElegantPopup {
        id: rowMenu
        property int row: -1
        align: PopupAlign.End
        menuWidth: 220
        onSelected: value => {
            if (value === "edit") root.controller.edit(rowMenu.row)
            else if (value === "delete") {
                root.pendingRemoval = rowMenu.row
                removeDialog.open()
            }
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true

        Item {
            anchors.fill: parent

            Column {
                objectName: "templatesSkeleton"
                visible: root.controller.view === PageView.Loading
                anchors.fill: parent
                anchors.margins: 16
                spacing: 8
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        width: parent ? parent.width : 0
                        height: 64
                        radius: 8
                        color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                    }
                }
            }
            FriendlyErrorView {
                objectName: "templatesError"
                anchors.fill: parent
                visible: root.controller.view === PageView.Error
                title: root.controller.errorText
                canRetry: true
                onRetry: root.controller.reload()
            }

            ListView {
                id: list
                objectName: "templatesList"
                anchors.fill: parent
                visible: root.controller.view === PageView.Ready || root.controller.view === PageView.Empty
                clip: true
                model: root.controller.items === TemplateListController.Rows ? root.controller.rows : null
                onDragEnded: if (list.contentY < -72) root.controller.reload()
                header: Column {
                    width: list.width
                    spacing: 12
                    topPadding: 16
                    bottomPadding: 12
                    PageIntroCard {
                        width: parent.width
                        pageKey: root.controller.introKey
                        eyebrow: qsTr("What are")
                        title: root.controller.title
                        description: root.controller.introText
                    }
                    ElegantListControls {
                        id: controls
                        objectName: "templatesControls"
                        width: parent.width
                        visible: root.controller.controlsVisible
                        searchEnabled: true
                        searchHint: qsTr("Search templates")
                        onSearchTextChanged: root.controller.setSearchText(controls.searchText)
                        filters: root.controller.hasStatusFilter ? [statusDropdown] : []
                        sort: ListControlsDropdown {
                            label: root.controller.sortLabel
                            items: root.controller.sortOptions
                            onSelected: value => root.controller.setSort(String(value))
                        }
                        actions: [
                            Item {
                                objectName: "checkStatus"
                                visible: root.controller.canSync
                                implicitWidth: root.controller.syncing ? 18 : checkButton.implicitWidth
                                implicitHeight: checkButton.implicitHeight
                                TextActionButton {
                                    id: checkButton
                                    visible: !root.controller.syncing
                                    text: qsTr("Check status")
                                    iconName: "refresh"
                                    onClicked: root.controller.checkStatus()
                                }
                                BusyIndicator {
                                    objectName: "checkStatusSpinner"
                                    visible: root.controller.syncing
                                    running: visible
                                    anchors.centerIn: parent
                                    width: 18
                                    height: 18
                                }
                            }
                        ]
                        primaryAction: PrimaryButton {
                            objectName: "newTemplateButton"
                            text: qsTr("New template")
                            topBar: true
                            onClicked: root.controller.create()
                        }
                        ListControlsDropdown {
                            id: statusDropdown
                            label: root.controller.statusLabel
                            icon: "sliders"
                            items: root.controller.statusOptions
                            onSelected: value => root.controller.setStatusFilter(String(value))
                        }
                    }
                    Text {
                        objectName: "noTemplateMatch"
                        visible: root.controller.items === TemplateListController.NoMatch
                        x: 16
                        text: qsTr("Nothing matches your search.")
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14)
                    }
                    Rectangle {
                        objectName: "templatesEmpty"
                        radius: 8
                        color: AppTheme.bgCard
                        border.width: 0.5
                        border.color: AppTheme.bdrHairline
                        visible: root.controller.items === TemplateListController.EmptyCard
                                 && root.controller.view === PageView.Empty
                        x: 16
                        width: parent.width - 32
                        height: emptyColumn.implicitHeight + 48
                        Column {
                            id: emptyColumn
                            anchors.centerIn: parent
                            width: parent.width - 48
                            spacing: 10
                            Icon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: "messageCircle"
                                size: 32
                                color: AppTheme.accent
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.controller.emptyTitle
                                textFormat: Text.PlainText
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(17, 600)
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: root.controller.emptyText
                                textFormat: Text.PlainText
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(14)
                            }
                            PrimaryButton {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("New template")
                                onClicked: root.controller.create()
                            }
                        }
                    }
                }
                delegate: TemplateListRow {
                    width: list.width
                    onMenuRequested: (row, anchor) => {
                        rowMenu.row = row
                        rowMenu.anchorItem = anchor
                        rowMenu.items = [
                            { value: "edit", label: editLabel, enabled: editEnabled },
                            { value: "delete", label: qsTr("Remove"), destructive: true }
                        ]
                        rowMenu.show()
                    }
                }
            }
        }
    }
}
