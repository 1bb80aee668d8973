// The top bar's refresh control, the dialog's rows and the editors' headers are made outside
// this file's creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/profile" ("Personalize"): the profile card, what the assistant knows, tracks and creates,
// the automations, the competitors and the relevance instruction, each block leading where it
// is changed. The controller holds every rule; the page picks the phone or desktop order.
RoutedPage {
    id: root
    objectName: "profilePage"
    required property ProfilePageController controller
    readonly property bool expanded: ShellNav.isExpanded(root.Window.window ? root.Window.window.width : root.width)
    background: Rectangle { color: AppTheme.bg }

    function backPressed() {
        if (!root.controller.back()) exitDialog.open()
    }

    ElegantConfirmDialog {
        id: exitDialog
        objectName: "exitAppDialog"
        title: qsTr("Exit App")
        body: qsTr("Are you sure you want to exit?")
        confirmLabel: qsTr("Exit")
        cancelLabel: qsTr("Cancel")
        onFinished: result => { if (result === true) WindowMenus.trigger("exit", root.Window.window) }
    }

    Popup {
        id: addTrackerDialog
        objectName: "addTrackerDialog"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(400, (root.Window.window ? root.Window.window.width : 400) - 32)
        padding: 20
        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        background: Rectangle { color: AppTheme.bgCard; radius: 12 }
        contentItem: ColumnLayout {
            spacing: 8
            Text { text: qsTr("Add Tracker"); font: AppTheme.font(18, 600); color: AppTheme.txtPrimary }
            Text { text: qsTr("Choose a content source to track"); font: AppTheme.font(14); color: AppTheme.txtSecondary }
            Repeater {
                model: root.controller.trackerRows
                delegate: ItemDelegate {
                    id: dialogRow
                    required property var modelData
                    objectName: "addTracker-" + dialogRow.modelData.key
                    Layout.fillWidth: true
                    contentItem: RowLayout {
                        spacing: 12
                        Icon { name: dialogRow.modelData.icon; size: 18; color: AppTheme.txtPrimary }
                        Text { Layout.fillWidth: true; text: dialogRow.modelData.title; font: AppTheme.font(15, 500); color: AppTheme.txtPrimary }
                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary }
                    }
                    onClicked: {
                        addTrackerDialog.close()
                        root.controller.addTracker(dialogRow.modelData.key)
                    }
                }
            }
            TextActionButton {
                Layout.alignment: Qt.AlignRight
                objectName: "addTrackerCancel"
                text: qsTr("Cancel")
                onClicked: addTrackerDialog.close()
            }
        }
    }

    component RowsCard: ProfileSectionCard {
        id: rowsCard
        property var rows: []
        signal rowTapped(string key)
        padding: 0
        Repeater {
            model: rowsCard.rows
            delegate: ColumnLayout {
                id: listRow
                required property var modelData
                required property int index
                objectName: "profileRow-" + listRow.modelData.key
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    visible: listRow.index > 0
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: AppTheme.dividerClr
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 60
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 12
                        Rectangle {
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: 8
                            color: AppTheme.bgSecondary
                            Icon { anchors.centerIn: parent; name: listRow.modelData.icon; size: 18; color: AppTheme.txtPrimary }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { Layout.fillWidth: true; text: listRow.modelData.title; font: AppTheme.font(15, 600); color: AppTheme.txtPrimary }
                            Text { Layout.fillWidth: true; text: listRow.modelData.subtitle; font: AppTheme.font(12); color: AppTheme.txtSecondary }
                        }
                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary }
                    }
                    TapHandler { onTapped: rowsCard.rowTapped(listRow.modelData.key) }
                }
            }
        }
    }

    Component {
        id: profileCard
        ProfileSectionCard {
            objectName: "profileCard"
            width: parent ? parent.width : 0
            RowLayout {
                spacing: 16
                Rectangle {
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: 28
                    color: AppTheme.bgSecondary
                    clip: true
                    Image {
                        anchors.fill: parent
                        visible: root.controller.avatar !== ""
                        source: root.controller.avatar
                        fillMode: Image.PreserveAspectCrop
                    }
                    Icon {
                        objectName: "profilePersonIcon"
                        anchors.centerIn: parent
                        visible: root.controller.avatar === ""
                        name: "user"
                        size: 24
                        color: AppTheme.txtSecondary
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Text { text: root.controller.name; textFormat: Text.PlainText; font: AppTheme.font(18, 600); color: AppTheme.txtPrimary }
                    Text { text: root.controller.email; textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.txtSecondary }
                }
            }
            Rectangle {
                objectName: "profileIntroDivider"
                visible: root.controller.introduction !== ""
                Layout.fillWidth: true
                implicitHeight: 1
                color: AppTheme.dividerClr
            }
            Text {
                visible: root.controller.introduction !== ""
                Layout.fillWidth: true
                text: root.controller.introduction
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.expanded ? 3 : 4
                elide: Text.ElideRight
                color: AppTheme.txtSecondary
            }
        }
    }

    Component {
        id: researchBlock
        ProfileSectionCard {
            objectName: "profileResearch"
            width: parent ? parent.width : 0
            caption: qsTr("WHAT I KNOW ABOUT YOU")
            tappable: true
            onTapped: root.controller.openResearchContext()
            Text {
                objectName: "profileResearchText"
                Layout.fillWidth: true
                text: root.controller.researchContext === "" ? qsTr("Tap to add your research context...") : root.controller.researchPreview(root.expanded)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.expanded ? 10000 : 5
                elide: Text.ElideRight
                color: root.controller.researchContext === "" ? AppTheme.txtSecondary : AppTheme.txtPrimary
            }
            Text {
                text: root.controller.researchContext === "" ? qsTr("Add Context") : qsTr("Edit")
                font: AppTheme.font(14, 600)
                color: AppTheme.accent
            }
        }
    }

    Component {
        id: trackersBlock
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Text { Layout.fillWidth: true; text: qsTr("WHAT DO YOU WANT ME TO TRACK FOR YOU?"); font: AppTheme.font(12, 500, 1.0); color: AppTheme.txtSecondary }
                TextActionButton {
                    objectName: "profileAddTracker"
                    text: qsTr("Add")
                    iconName: "plus"
                    textColor: AppTheme.accent
                    onClicked: addTrackerDialog.open()
                }
            }
            RowsCard {
                objectName: "profileTrackers"
                Layout.fillWidth: true
                rows: root.controller.trackerRows
                onRowTapped: key => root.controller.openTracker(key)
            }
        }
    }

    Component {
        id: creationBlock
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 8
            Text { text: qsTr("HOW SHOULD I CREATE CONTENT FOR YOU?"); font: AppTheme.font(12, 500, 1.0); color: AppTheme.txtSecondary }
            RowsCard {
                objectName: "profileCreation"
                Layout.fillWidth: true
                rows: root.controller.creationRows
                onRowTapped: key => root.controller.openInstructions(key)
            }
        }
    }

    Component {
        id: decisionsBlock
        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 8
            Text { text: qsTr("WHAT SHOULD I AUTOMATE FOR YOU?"); font: AppTheme.font(12, 500, 1.0); color: AppTheme.txtSecondary }
            ProfileSectionCard {
                objectName: "profileNoDecisions"
                visible: root.controller.decisionCount === 0
                Layout.fillWidth: true
                tappable: true
                onTapped: root.controller.openDecisions()
                Text { text: qsTr("No automations yet"); color: AppTheme.txtPrimary }
                Text { text: qsTr("Add a decision \u2192"); font: AppTheme.font(14, 600); color: AppTheme.accent }
            }
            ProfileSectionCard {
                objectName: "profileDecisions"
                visible: root.controller.decisionCount > 0
                Layout.fillWidth: true
                Repeater {
                    // decisionCount ties the previews to each load.
                    model: root.controller.decisionCount > 0 ? root.controller.decisionPreviews(root.expanded) : []
                    delegate: ProfileDecisionPreview {
                        required property var modelData
                        Layout.fillWidth: true
                        decision: modelData
                        onTapped: root.controller.openDecision(modelData.id)
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.dividerClr }
                Text {
                    objectName: "profileDecisionsFooter"
                    text: root.controller.decisionCount > 0 ? root.controller.decisionsFooter(root.expanded) + " \u2192" : ""
                    font: AppTheme.font(14, 600)
                    color: AppTheme.accent
                    TapHandler { onTapped: root.controller.openDecisions() }
                }
            }
        }
    }

    Component {
        id: competitorsBlock
        CompetitorsSection {
            width: parent ? parent.width : 0
            model: root.controller.competitors
        }
    }

    Component {
        id: relevanceBlock
        ProfileSectionCard {
            objectName: "profileRelevance"
            width: parent ? parent.width : 0
            caption: qsTr("WHAT MAKES SOMETHING RELEVANT FOR YOU?")
            tappable: true
            onTapped: root.controller.openInstructions("relevancePrompt")
            Text {
                objectName: "profileRelevanceText"
                Layout.fillWidth: true
                text: root.controller.relevance === "" ? qsTr("Tap to define what content matters to you...") : root.controller.relevancePreview()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: root.expanded ? 10000 : 5
                elide: Text.ElideRight
                color: root.controller.relevance === "" ? AppTheme.txtSecondary : AppTheme.txtPrimary
            }
            Text {
                text: root.controller.relevance === "" ? qsTr("Add Prompt") : qsTr("Edit")
                font: AppTheme.font(14, 600)
                color: AppTheme.accent
            }
        }
    }

    Component { id: mattersDivider; ProfileCategoryDivider { width: parent ? parent.width : 0; caption: qsTr("WHAT MATTERS TO YOU") } }
    Component { id: archivedDivider; ProfileCategoryDivider { width: parent ? parent.width : 0; caption: qsTr("ARCHIVED"); muted: true } }

    Component {
        id: refreshAction
        ShellIconButton {
            objectName: "profileRefresh"
            implicitWidth: 40
            implicitHeight: 40
            iconName: "refresh"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Refresh")
            onTapped: root.controller.refresh()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Personalize")
        showBackButton: true
        backAction: function() { root.backPressed() }
        actions: [refreshAction]

        BusyIndicator {
            objectName: "profileSkeleton"
            anchors.centerIn: parent
            visible: root.controller.loading && !root.controller.hasProfile
            running: visible
        }

        ColumnLayout {
            objectName: "profileError"
            anchors.centerIn: parent
            visible: !root.controller.loading && !root.controller.hasProfile
            spacing: 12
            Icon { Layout.alignment: Qt.AlignHCenter; name: "warning"; size: 48; color: AppTheme.txtTertiary }
            Text { Layout.alignment: Qt.AlignHCenter; text: qsTr("Failed to load profile data"); color: AppTheme.txtSecondary }
            PrimaryButton { objectName: "profileRetry"; Layout.alignment: Qt.AlignHCenter; text: qsTr("Retry"); onClicked: root.controller.load() }
        }

        Flickable {
            anchors.fill: parent
            visible: root.controller.hasProfile
            contentHeight: body.implicitHeight + (root.expanded ? 64 : 96) + 24
            clip: true
            Column {
                id: body
                objectName: root.expanded ? "profileDesktopBody" : "profilePhoneBody"
                x: 24
                y: 24
                width: parent.width - 48
                spacing: root.expanded ? 28 : 20
                Repeater {
                    model: root.expanded
                           ? [profileCard, trackersBlock, creationBlock, researchBlock, mattersDivider, decisionsBlock, competitorsBlock, archivedDivider, relevanceBlock]
                           : [profileCard, researchBlock, trackersBlock, creationBlock, mattersDivider, decisionsBlock, competitorsBlock, archivedDivider, relevanceBlock]
                    delegate: Loader {
                        required property Component modelData
                        width: body.width
                        sourceComponent: modelData
                    }
                }
            }
        }
    }

    ProfileTextEditor {
        objectName: "profileInstructionsEditor"
        anchors.fill: parent
        visible: root.controller.instructionsEditor !== null
        editor: root.controller.instructionsEditor
        title: root.controller.instructionsEditor ? root.controller.instructionsEditor.title : ""
        onSaveAndLeaveChosen: root.controller.instructionsEditor.save()
        onDiscardChosen: root.controller.instructionsEditor.discard()
    }

    ProfileTextEditor {
        objectName: "profileResearchEditor"
        anchors.fill: parent
        visible: root.controller.researchEditor !== null
        editor: root.controller.researchEditor
        title: qsTr("About You")
        loading: root.controller.researchEditor ? root.controller.researchEditor.loading : false
        saving: root.controller.researchEditor ? root.controller.researchEditor.saving : false
        onSaveAndLeaveChosen: root.controller.researchEditor.saveAndLeave()
        onDiscardChosen: root.controller.researchEditor.leave()
    }
}
