pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Decisions

// The user's decision rules: search, status and scope filters, each rule as an accordion with
// its facts line and responses, the empty and no-match states, and the link to automatic
// replies. Every decision is the controller's; this file only shows its state.
RoutedPage {
    id: root
    objectName: "decisionsPage"
    background: Rectangle { color: AppTheme.bg }

    required property DecisionsPageController controller

    Component.onCompleted: root.controller.start()
    // "Show all rules" clears the search box too.
    Connections {
        target: root.controller
        function onFiltersChanged() {
            if (controls.searchText !== root.controller.searchText) controls.searchText = root.controller.searchText
        }
    }

    property string pendingRuleId
    property int pendingIndex: -1

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeResponseDialog"
        title: qsTr("Remove this response?")
        body: qsTr("I'll stop offering this response when this rule fires.")
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => {
            if (result === true) root.controller.removeAction(root.pendingRuleId, root.pendingIndex)
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Decisions")
        showBackButton: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            PageIntroCard {
                Layout.fillWidth: true
                pageKey: "decisions"
                eyebrow: qsTr("What would")
                title: qsTr("I do when")
                description: qsTr("Standing rules I follow without asking. \"Whenever X happens, do Y.\"")
                example: qsTr("\"If a competitor lowers prices below ours, alert me within an hour\" or \"Auto-reply to vendor delivery confirmations.\"")
            }

            ElegantListControls {
                id: controls
                objectName: "decisionsControls"
                Layout.fillWidth: true
                visible: root.controller.controlsVisible
                searchEnabled: true
                searchHint: qsTr("Search your rules")
                onSearchTextChanged: root.controller.searchText = controls.searchText
                filters: [
                    ListControlsDropdown {
                        label: root.controller.statusLabel
                        icon: "sliders"
                        items: root.controller.statusOptions
                        onSelected: value => root.controller.setStatusFilter(String(value))
                    },
                    ListControlsDropdown {
                        label: root.controller.scopeLabel
                        items: root.controller.scopeOptions
                        onSelected: value => root.controller.setScopeFilter(String(value))
                    }
                ]
                primaryAction: PrimaryButton {
                    objectName: "addRuleButton"
                    visible: root.controller.canEdit
                    text: qsTr("Add a rule")
                    topBar: true
                    onClicked: root.controller.addRule()
                }
            }

            Text {
                objectName: "noMatchLine"
                visible: root.controller.viewState === DecisionsPageController.NoMatch
                text: root.controller.noMatchText
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(14, 400)
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    objectName: "decisionsSkeleton"
                    visible: root.controller.viewState === DecisionsPageController.Loading
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: 5
                        DecisionSkeletonRow {
                            width: parent ? parent.width : 0
                        }
                    }
                }

                FriendlyErrorView {
                    objectName: "decisionsError"
                    anchors.fill: parent
                    visible: root.controller.viewState === DecisionsPageController.Error
                    title: root.controller.list.errorTitle
                    message: root.controller.list.errorMessage
                    canRetry: true
                    onRetry: root.controller.list.refresh()
                }

                ColumnLayout {
                    id: emptyState
                    objectName: "decisionsEmpty"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 480)
                    visible: root.controller.viewState === DecisionsPageController.EmptyNoRules
                             || root.controller.viewState === DecisionsPageController.EmptyFiltered
                    readonly property bool filtered: root.controller.viewState === DecisionsPageController.EmptyFiltered
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "workflow"
                        size: 40
                        color: AppTheme.accent
                    }
                    Text {
                        objectName: "emptyTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: emptyState.filtered ? qsTr("No rules match this filter") : qsTr("You haven't set any rules yet")
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(18, 600)
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: emptyState.filtered ? qsTr("Every rule is filtered out right now.")
                                              : qsTr("Tell me when to act on your behalf and I'll handle the rest.")
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                        wrapMode: Text.Wrap
                    }
                    PrimaryButton {
                        objectName: "emptyButton"
                        Layout.alignment: Qt.AlignHCenter
                        visible: emptyState.filtered || root.controller.canEdit
                        text: emptyState.filtered ? qsTr("Show all rules") : qsTr("Add a rule")
                        onClicked: emptyState.filtered ? root.controller.clearFilters() : root.controller.addRule()
                    }
                }

                Flickable {
                    id: flick
                    objectName: "decisionsList"
                    anchors.fill: parent
                    clip: true
                    visible: root.controller.viewState === DecisionsPageController.List
                    contentHeight: rulesColumn.implicitHeight
                    onContentYChanged: root.controller.list.onScroll(contentY, Math.max(0, contentHeight - height))

                    Column {
                        id: rulesColumn
                        width: flick.width
                        spacing: 12
                        Repeater {
                            model: root.controller.rows
                            DecisionRuleCard {
                                required ruleId
                                required condition
                                required active
                                required statusNote
                                required scopeLabel
                                required importanceLabel
                                required importanceCritical
                                required actionLabel
                                required responses
                                required shown
                                width: rulesColumn.width
                                canEdit: root.controller.canEdit
                                onOpenRequested: ruleId => RouterBridge.push(root.controller.decisionRoute(ruleId))
                                onRemoveRequested: (ruleId, index) => {
                                    root.pendingRuleId = ruleId
                                    root.pendingIndex = index
                                    removeDialog.open()
                                }
                            }
                        }
                    }
                }
            }

            TextActionButton {
                objectName: "automaticRepliesLink"
                horizontalPadding: 0
                text: qsTr("How much I send on my own: Automatic replies")
                onClicked: RouterBridge.go("/automatic-replies")
            }
        }
    }
}
