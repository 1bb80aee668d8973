// The sections are components that a Loader per section instantiates; Qt 6.4 cannot do that
// for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/unified-home/profile": "Set your priorities", what the assistant knows of the leader and
// where to steer it. Every block opens the page that edits it; the prompt and research editors
// open over this page, and the competitors section keeps the handles in place.
RoutedPage {
    id: root
    objectName: "leaderProfilePage"
    required property LeaderProfileController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    Item {
        id: bar
        width: root.width
        height: 56
        ShellIconButton {
            objectName: "profileBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            iconName: "arrowLeft"
            iconSize: 22
            iconColor: AppTheme.txtPrimary
            onTapped: root.controller.goHome()
        }
        Text {
            x: 56
            width: parent.width - 72
            anchors.verticalCenter: parent.verticalCenter
            text: "Set your priorities"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
    }

    // The placeholder while the profile loads; nothing in it moves.
    Column {
        objectName: "profileSkeleton"
        visible: root.controller.loading
        x: 16
        y: bar.height + 16
        width: root.width - 32
        spacing: 0
        CleanContainer {
            width: parent.width
            padding: 20
            RowLayout {
                spacing: 16
                Rectangle { width: 60; height: 60; radius: 30; color: AppTheme.shimmerBg }
                Column {
                    spacing: 8
                    Rectangle { width: 120; height: 20; radius: 4; color: AppTheme.shimmerBg }
                    Rectangle { width: 80; height: 16; radius: 4; color: AppTheme.shimmerBg }
                }
            }
        }
        Item { width: 1; height: 32 }
        Repeater {
            model: 4
            delegate: Column {
                width: parent.width
                spacing: 12
                Rectangle { width: 200; height: 12; radius: 4; color: AppTheme.shimmerBg }
                CleanContainer {
                    width: parent.width
                    padding: 16
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: 4
                            delegate: Rectangle { width: 60; height: 60; radius: 12; color: AppTheme.shimmerBg }
                        }
                    }
                }
                Item { width: 1; height: 12 }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "profileList"
        visible: !root.controller.loading
        y: bar.height
        width: root.width
        height: root.height - bar.height
        clip: true
        contentHeight: column.height + 32
        ScrollBar.vertical: ThinScrollBar {}

        Column {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 0

            Repeater {
                model: root.controller.sections
                delegate: Loader {
                    id: section
                    required property int modelData
                    width: column.width
                    sourceComponent: {
                        switch (section.modelData) {
                        case LeaderProfileController.ActingForBanner: return bannerSection
                        case LeaderProfileController.LeaderCard: return leaderSection
                        case LeaderProfileController.ResearchCard: return researchSection
                        case LeaderProfileController.TrackGrid: return trackSection
                        case LeaderProfileController.ContentGrid: return contentSection
                        case LeaderProfileController.MattersDivider: return mattersSection
                        case LeaderProfileController.DecisionsCard: return decisionsSection
                        case LeaderProfileController.Competitors: return competitorsSection
                        case LeaderProfileController.ArchivedDivider: return archivedSection
                        case LeaderProfileController.RelevanceCard: return relevanceSection
                        case LeaderProfileController.Footer: return footerSection
                        }
                        return null
                    }
                }
            }
        }
    }

    Component {
        id: bannerSection
        Column {
            objectName: "profileActingFor"
            Rectangle {
                width: parent.width
                height: 40
                radius: 8
                color: AppTheme.withOpacity(AppTheme.accent, 0.08)
                border.width: 0.5
                border.color: AppTheme.withOpacity(AppTheme.accent, 0.3)
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Icon { name: "users"; size: 16; color: AppTheme.accent }
                    Text {
                        text: "Acting on behalf of " + root.controller.actingFor
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 500)
                        color: AppTheme.txtPrimary
                    }
                }
            }
            Item { width: 1; height: 16 }
        }
    }

    Component {
        id: leaderSection
        Column {
            objectName: "profileLeaderCard"
            CleanContainer {
                width: parent.width
                padding: 20
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    // A 3 px gradient ring, 2 px of the card colour, then the picture or the initial.
                    Rectangle {
                        width: 68
                        height: 68
                        radius: 34
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: AppTheme.schemePrimary }
                            GradientStop { position: 1; color: AppTheme.schemeSecondary }
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 62
                            height: 62
                            radius: 31
                            color: AppTheme.bgCard
                            Rectangle {
                                anchors.centerIn: parent
                                width: 58
                                height: 58
                                radius: 29
                                clip: true
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: AppTheme.schemePrimary }
                                    GradientStop { position: 1; color: AppTheme.schemeSecondary }
                                }
                                Text {
                                    objectName: "profileInitial"
                                    anchors.centerIn: parent
                                    visible: root.controller.avatar === ""
                                    text: root.controller.initial
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(22, 700)
                                    color: AppTheme.onAccent
                                }
                                Image {
                                    anchors.fill: parent
                                    visible: root.controller.avatar !== ""
                                    source: root.controller.avatar
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: true
                                }
                            }
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "profileName"
                            width: parent.width
                            text: root.controller.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(17, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            text: "Leader • Active"
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 400)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Text {
                    objectName: "profileIntroduction"
                    visible: root.controller.introduction !== ""
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    text: root.controller.introduction
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14, 400)
                    color: AppTheme.txtPrimary
                }
            }
            Item { width: 1; height: 32 }
        }
    }

    Component {
        id: researchSection
        Column {
            ProfileSectionCard {
                objectName: "profileResearch"
                width: parent.width
                caption: "WHAT I KNOW ABOUT YOU"
                tappable: true
                onTapped: root.controller.openResearchContext()
                Text {
                    objectName: "profileResearchText"
                    Layout.fillWidth: true
                    text: root.controller.researchEmpty ? "Tap to view and edit your research context..." : root.controller.researchText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 5
                    elide: Text.ElideRight
                    font: AppTheme.font(14, 400)
                    color: root.controller.researchEmpty ? AppTheme.txtSecondary : AppTheme.txtPrimary
                }
                Text {
                    Layout.topMargin: 16
                    text: "See More"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600)
                    color: AppTheme.accent
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: trackSection
        Column {
            ProfileSectionCard {
                objectName: "profileTrack"
                width: parent.width
                caption: "WHAT DO YOU WANT ME TO TRACK FOR YOU?"
                IconGrid {
                    Layout.fillWidth: true
                    items: root.controller.trackTiles
                    onTapped: index => root.controller.openTracker(root.controller.trackTiles[index].target)
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: contentSection
        Column {
            ProfileSectionCard {
                objectName: "profileContent"
                width: parent.width
                caption: "HOW SHOULD I CREATE CONTENT FOR YOU?"
                IconGrid {
                    Layout.fillWidth: true
                    items: root.controller.contentTiles
                    onTapped: index => root.controller.openInstructions(root.controller.contentTiles[index].target)
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: mattersSection
        ProfileCategoryDivider { caption: "WHAT MATTERS TO YOU"; bottomGap: 16 }
    }

    Component {
        id: archivedSection
        ProfileCategoryDivider { caption: "ARCHIVED"; muted: true; bottomGap: 16 }
    }

    Component {
        id: decisionsSection
        Column {
            ProfileSectionCard {
                objectName: "profileDecisions"
                width: parent.width
                caption: "WHAT SHOULD I DO AUTOMATICALLY?"
                padding: 16
                PanelBusySpinner {
                    visible: root.controller.decisionsLoading
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 24
                    Layout.bottomMargin: 24
                    size: 24
                }
                Repeater {
                    model: root.controller.decisionsLoading ? [] : root.controller.decisions
                    delegate: ProfileDecisionPreview {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.bottomMargin: 12
                        decision: modelData
                        onTapped: root.controller.openDecision(modelData.id)
                    }
                }
                Column {
                    objectName: "profileNoDecisions"
                    visible: !root.controller.decisionsLoading && !root.controller.hasDecisions
                    Layout.fillWidth: true
                    spacing: 6
                    Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "workflow"; size: 32; color: AppTheme.txtTertiary }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "No decisions yet"
                        textFormat: Text.PlainText
                        font: AppTheme.font(15, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Create rules to automate actions"
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 400)
                        color: AppTheme.txtSecondary
                    }
                }
                Item {
                    visible: !root.controller.decisionsLoading
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    implicitHeight: link.implicitHeight
                    Row {
                        id: link
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Text {
                            objectName: "profileDecisionsLink"
                            text: root.controller.hasDecisions ? "View all decisions" : "Create a decision"
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: AppTheme.accent
                        }
                        Icon { name: root.controller.hasDecisions ? "arrowRight" : "plus"; size: 14; color: AppTheme.accent }
                    }
                    MouseArea {
                        anchors.fill: link
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.openAllDecisions()
                    }
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: competitorsSection
        Column {
            objectName: "profileCompetitors"
            CompetitorsSection {
                width: parent.width
                model: root.controller.competitors
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: relevanceSection
        Column {
            ProfileSectionCard {
                objectName: "profileRelevance"
                width: parent.width
                caption: "WHAT MAKES SOMETHING RELEVANT FOR YOU?"
                tappable: true
                onTapped: root.controller.openInstructions("relevancePrompt")
                Text {
                    objectName: "profileRelevanceText"
                    Layout.fillWidth: true
                    text: root.controller.relevanceEmpty ? "Tap to define what makes content relevant for you..." : root.controller.relevanceText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 5
                    elide: Text.ElideRight
                    font: AppTheme.font(14, 400)
                    color: root.controller.relevanceEmpty ? AppTheme.txtSecondary : AppTheme.txtPrimary
                }
                Text {
                    Layout.topMargin: 16
                    text: "See More"
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600)
                    color: AppTheme.accent
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: footerSection
        Column {
            Item { width: 1; height: 32 }
            BrandFooter { width: parent.width }
            Item { width: 1; height: 16 }
        }
    }

    // A fling to the left goes home (the controller ignores it in a wide window).
    DragHandler {
        target: null
        yAxis.enabled: false
        onActiveChanged: if (!active) root.controller.dragEnded(centroid.velocity.x, root.Window.window ? root.Window.window.width : root.width)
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
        title: "About You"
        loading: root.controller.researchEditor ? root.controller.researchEditor.loading : false
        saving: root.controller.researchEditor ? root.controller.researchEditor.saving : false
        onSaveAndLeaveChosen: root.controller.researchEditor.saveAndLeave()
        onDiscardChosen: root.controller.researchEditor.leave()
        PageIntroCard {
            width: parent.width
            pageKey: "profile.research-context"
            title: "About you"
            description: "What I know about you — your background, what you do, what matters to you. The richer this is, the better I can act on your behalf."
            example: "I'm running for state assembly in Coimbatore South — my opponent is the incumbent of 12 years."
        }
    }
}
