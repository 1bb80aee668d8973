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
        root.controller.back()
    }

    Binding {
        target: root.controller
        property: "expanded"
        value: root.expanded
    }

    // The controller asks when the back control finds nothing to pop; only "Exit" closes the
    // window.
    Connections {
        target: root.controller
        function onAskingExitChanged() {
            if (root.controller.askingExit) exitDialog.open()
        }
        function onExitConfirmed() {
            WindowMenus.trigger("exit", root.Window.window)
        }
    }

    ElegantConfirmDialog {
        id: exitDialog
        objectName: "exitAppDialog"
        title: root.controller.exitTitle
        body: root.controller.exitBody
        confirmLabel: root.controller.exitConfirmLabel
        cancelLabel: root.controller.exitCancelLabel
        onFinished: result => root.controller.answerExit(result)
    }

    // "Add Tracker": one row per source; a row closes the dialog and opens that source's form.
    ElegantDialogBase {
        id: addTrackerDialog
        objectName: "addTrackerDialog"
        maxCardWidth: 400
        ElegantDialogTitle { text: qsTr("Add Tracker") }
        ElegantDialogBody {
            Layout.topMargin: 6
            text: qsTr("Choose a content source to track")
        }
        // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
        // next pass, and a resize before it would reach the deleted ones. Its items keep the
        // whole sizes, rounded up, that the layout gave them.
        Column {
            id: trackerRowsColumn
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 2
            Repeater {
                model: root.controller.trackerRows
                delegate: Rectangle {
                    id: dialogRow
                    required property var modelData
                    objectName: "addTracker-" + dialogRow.modelData.key
                    width: trackerRowsColumn.width
                    height: Math.ceil(implicitHeight)
                    implicitHeight: 52
                    radius: 8
                    color: rowMouse.containsMouse ? AppTheme.bgSecondary : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 12
                        Rectangle {
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: 8
                            color: AppTheme.bgSecondary
                            Icon { anchors.centerIn: parent; name: dialogRow.modelData.icon; size: 18; color: AppTheme.txtPrimary }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: dialogRow.modelData.title
                            textFormat: Text.PlainText
                            font: AppTheme.font(15, 500)
                            color: AppTheme.txtPrimary
                        }
                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary }
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            addTrackerDialog.close()
                            root.controller.addTracker(dialogRow.modelData.key)
                        }
                    }
                }
            }
        }
        TextActionButton {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            objectName: "addTrackerCancel"
            text: qsTr("Cancel")
            onClicked: addTrackerDialog.close()
        }
    }

    // A block's title above its card, as the shared section card draws its caption.
    component BlockCaption: Text {
        leftPadding: 4
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(12, 600, 0.8)
        color: AppTheme.txtTertiary
    }

    // One card of rows (icon tile, title, subtitle, chevron), thin lines between them.
    component RowsCard: CleanContainer {
        id: rowsCard
        property var rows: []
        signal rowTapped(string key)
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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 14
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
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Text {
                    objectName: "profileResearchText"
                    Layout.fillWidth: true
                    text: root.controller.researchContext === "" ? qsTr("Tap to add your research context...") : root.controller.researchPreview(root.expanded)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.expanded ? 10000 : 5
                    elide: Text.ElideRight
                    font: AppTheme.font(14)
                    lineHeight: 1.3
                    color: root.controller.researchContext === "" ? AppTheme.txtSecondary : AppTheme.txtPrimary
                }
                Text {
                    text: root.controller.researchContext === "" ? qsTr("Add Context") : qsTr("Edit")
                    font: AppTheme.font(14, 600)
                    color: AppTheme.accent
                }
            }
        }
    }

    Component {
        id: trackersBlock
        Column {
            width: parent ? parent.width : 0
            spacing: 8
            RowLayout {
                width: parent.width
                spacing: 12
                BlockCaption { Layout.fillWidth: true; text: qsTr("WHAT DO YOU WANT ME TO TRACK FOR YOU?") }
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
                width: parent.width
                rows: root.controller.trackerRows
                onRowTapped: key => root.controller.openTracker(key)
            }
        }
    }

    Component {
        id: creationBlock
        Column {
            width: parent ? parent.width : 0
            spacing: 8
            BlockCaption { width: parent.width; text: qsTr("HOW SHOULD I CREATE CONTENT FOR YOU?") }
            RowsCard {
                objectName: "profileCreation"
                width: parent.width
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
            ProfileSectionCard {
                objectName: "profileNoDecisions"
                caption: qsTr("WHAT SHOULD I AUTOMATE FOR YOU?")
                visible: root.controller.decisionCount === 0
                Layout.fillWidth: true
                tappable: true
                onTapped: root.controller.openDecisions()
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 10
                        color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                        Icon { anchors.centerIn: parent; name: "automation"; size: 20; color: AppTheme.accent }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text { text: qsTr("No automations yet"); font: AppTheme.font(15, 500); color: AppTheme.txtPrimary }
                        Text { text: qsTr("Add a decision \u2192"); font: AppTheme.font(14, 600); color: AppTheme.accent }
                    }
                }
            }
            ProfileSectionCard {
                objectName: "profileDecisions"
                caption: qsTr("WHAT SHOULD I AUTOMATE FOR YOU?")
                visible: root.controller.decisionCount > 0
                Layout.fillWidth: true
                padding: 0
                Repeater {
                    model: root.controller.decisionPreviews
                    delegate: ColumnLayout {
                        id: previewRow
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        spacing: 0
                        PersonalizeDecisionRow {
                            objectName: "profileDecision-" + previewRow.modelData.id
                            Layout.fillWidth: true
                            decision: previewRow.modelData
                            onTapped: root.controller.openDecision(previewRow.modelData.id)
                        }
                        Rectangle {
                            visible: previewRow.index < root.controller.decisionPreviews.length - 1
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: AppTheme.dividerClr
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.dividerClr }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 48
                    Text {
                        objectName: "profileDecisionsFooter"
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.controller.decisionsFooter + " \u2192"
                        font: AppTheme.font(14, 600)
                        color: AppTheme.accent
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.openDecisions()
                    }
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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 10
                Text {
                    objectName: "profileRelevanceText"
                    Layout.fillWidth: true
                    text: root.controller.relevance === "" ? qsTr("Tap to define what content matters to you...") : root.controller.relevancePreview()
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: root.expanded ? 10000 : 5
                    elide: Text.ElideRight
                    font: AppTheme.font(14)
                    lineHeight: 1.3
                    color: root.controller.relevance === "" ? AppTheme.txtSecondary : AppTheme.txtPrimary
                }
                Text {
                    text: root.controller.relevance === "" ? qsTr("Add Prompt") : qsTr("Edit")
                    font: AppTheme.font(14, 600)
                    color: AppTheme.accent
                }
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

        PersonalizeSkeleton {
            objectName: "profileSkeleton"
            anchors.fill: parent
            visible: root.controller.loading && !root.controller.hasProfile
            expanded: root.expanded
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
