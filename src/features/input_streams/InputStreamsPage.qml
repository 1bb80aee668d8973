pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.InputStreams

// "/input-streams": the sources I watch for the user, as cards to search, expand, pause,
// resume, re-time and stop; the rules bound to them; and the way to ask me to watch a new one.
// Every decision is the controller's; the page lays out and forwards.
RoutedPage {
    id: root
    objectName: "inputStreamsPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with the query it was opened with.
    required property InputStreamsPageController controller
    Connections {
        target: root.controller
        function onSnackRequested(text) { snack.show(text) }
        function onCadenceQuestionRequested(choices) {
            cadenceDialog.choices = choices
            cadenceDialog.open()
        }
        function onStopQuestionRequested(title) {
            stopDialog.title = title
            stopDialog.open()
        }
    }
    Component.onCompleted: root.controller.start()

    ElegantConfirmDialog {
        id: stopDialog
        objectName: "stopDialog"
        body: qsTr("I'll stop checking this source. You can ask me to watch it again any time.")
        cancelLabel: qsTr("Keep watching")
        confirmLabel: qsTr("Stop watching")
        destructive: true
        onFinished: result => root.controller.answerStop(result === true)
    }

    ElegantDialogBase {
        id: cadenceDialog
        objectName: "cadenceDialog"
        property var choices: []
        onFinished: result => root.controller.answerCadence(result === undefined ? -1 : Number(result))

        ElegantDialogTitle { text: qsTr("How often should I check this?") }
        Repeater {
            model: cadenceDialog.choices
            Rectangle {
                id: choice
                required property var modelData
                objectName: "cadence_" + choice.modelData.minutes
                Layout.fillWidth: true
                Layout.topMargin: 4
                implicitHeight: 40
                radius: 6
                color: choiceMouse.containsMouse ? AppTheme.bgSecondary : AppTheme.transparent
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    spacing: 10
                    Icon {
                        objectName: "choiceMark"
                        name: choice.modelData.current ? "circleCheck" : "square"
                        size: 18
                        color: choice.modelData.current ? AppTheme.accent : AppTheme.txtSecondary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: choice.modelData.label
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14, choice.modelData.current ? 600 : 400)
                    }
                }
                MouseArea {
                    id: choiceMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: cadenceDialog.finish(choice.modelData.minutes)
                }
            }
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true

        Item {
            anchors.fill: parent

            // Loading: five placeholder cards.
            Column {
                objectName: "streamsSkeleton"
                visible: root.controller.view === InputStreamsPageController.Loading
                anchors.horizontalCenter: parent.horizontalCenter
                y: 16
                width: Math.min(parent.width - 32, 1280)
                spacing: 12
                Repeater {
                    model: 5
                    ElegantCard {
                        width: parent.width
                        implicitHeight: 72
                        padding: 16
                        spacing: 10
                        Rectangle { implicitWidth: 220; implicitHeight: 18; radius: 4; color: AppTheme.bdrNeutral; opacity: 0.3 }
                        Rectangle { implicitWidth: 320; implicitHeight: 14; radius: 4; color: AppTheme.bdrNeutral; opacity: 0.2 }
                    }
                }
            }

            ElegantCard {
                objectName: "streamsError"
                visible: root.controller.view === InputStreamsPageController.Error
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 440)
                padding: 24
                spacing: 10
                Icon { Layout.alignment: Qt.AlignHCenter; name: "warning"; size: 36; color: AppTheme.warningClr }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("I couldn't load your sources")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 600)
                }
                Text {
                    objectName: "streamsErrorText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14)
                }
                PrimaryButton {
                    objectName: "streamsRetry"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Try again")
                    onClicked: root.controller.reload()
                }
            }

            ElegantCard {
                objectName: "streamsEmpty"
                visible: root.controller.view === InputStreamsPageController.Empty
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 440)
                padding: 24
                spacing: 10
                Icon { Layout.alignment: Qt.AlignHCenter; name: "eye"; size: 48; color: AppTheme.accent }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Not watching anything yet")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Type below to connect a Twitter feed, news topic, or YouTube channel.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14)
                }
                PrimaryButton {
                    objectName: "emptyWatchNew"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Watch a new source")
                    onClicked: root.controller.watchNewSource()
                }
            }

            ColumnLayout {
                objectName: "streamsBody"
                anchors.fill: parent
                visible: root.controller.view === InputStreamsPageController.Rows
                         || root.controller.view === InputStreamsPageController.NoMatch
                spacing: 12

                ElegantListControls {
                    id: controls
                    objectName: "streamsControls"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 12
                    searchEnabled: true
                    searchHint: qsTr("Search what I watch")
                    onSearchTextChanged: root.controller.searchText = controls.searchText
                    primaryAction: PrimaryButton {
                        objectName: "watchNewSource"
                        text: qsTr("Watch a new source")
                        iconName: "plus"
                        topBar: true
                        onClicked: root.controller.watchNewSource()
                    }
                }

                ElegantCard {
                    objectName: "rulesLink"
                    Layout.fillWidth: true
                    Layout.maximumWidth: list.rowWidth
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.controller.showsRulesLink
                    tappable: true
                    padding: 14
                    onTapped: root.controller.openRules()
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Icon { name: "workflow"; size: 18; color: AppTheme.accent }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Rules I follow here")
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(14, 600)
                        }
                        ElegantToneChip {
                            objectName: "rulesCount"
                            label: String(root.controller.ruleCount)
                            tone: ElegantTone.Neutral
                        }
                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary }
                    }
                }

                Text {
                    objectName: "streamsNoMatch"
                    Layout.preferredWidth: list.rowWidth
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.controller.view === InputStreamsPageController.NoMatch
                    text: qsTr("Nothing matches your search.")
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14)
                }

                CenteredListView {
                    id: list
                    objectName: "streamsList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: root.controller.view === InputStreamsPageController.Rows
                    maxWidth: 1280
                    margin: 96
                    spacing: 12
                    boundsBehavior: Flickable.DragOverBounds
                    model: root.controller.rows
                    onDragEnded: if (list.contentY < -list.topMargin - 64) root.controller.reload()
                    // The rows come with their roles; each card sits at the list's readable width.
                    delegate: Item {
                        id: slot
                        required property string streamId
                        required property string heading
                        required property string statusLabel
                        required property int statusTone
                        required property string description
                        required property string cadenceLine
                        required property bool anchored
                        required property string anchorText
                        required property string lastError
                        required property bool expanded
                        required property var details
                        required property bool hasMenu
                        width: list.width
                        height: card.implicitHeight
                        InputStreamCard {
                            id: card
                            x: list.leftPadding + (list.availableWidth - list.rowWidth) / 2
                            width: list.rowWidth
                            streamId: slot.streamId
                            heading: slot.heading
                            statusLabel: slot.statusLabel
                            statusTone: slot.statusTone
                            description: slot.description
                            cadenceLine: slot.cadenceLine
                            anchored: slot.anchored
                            anchorText: slot.anchorText
                            lastError: slot.lastError
                            expanded: slot.expanded
                            details: slot.details
                            hasMenu: slot.hasMenu
                            onTapped: root.controller.toggleExpanded(card.streamId)
                            onMenuRequested: {
                                card.menuItems = root.controller.menuItems(card.streamId)
                                card.showMenu()
                            }
                            onActionChosen: action => root.controller.choose(card.streamId, action)
                        }
                    }

                    PullRefreshIndicator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: -list.contentY - list.topMargin - height
                        pulled: -list.contentY - list.topMargin
                        threshold: 64
                    }
                }
            }
        }
    }

    SnackBar {
        id: snack
        objectName: "streamsSnack"
    }
}
