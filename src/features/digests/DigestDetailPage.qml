// The top bar's action is a component that the bar instantiates; Qt 6.4 cannot do that for a
// bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.Digests

// "/digest/latest" and "/digest/:id": one digest, its player and its body. The controller
// decides every state and text; the page lays them out and forwards taps and drags.
RoutedPage {
    id: root
    objectName: "digestDetailPage"
    required property DigestDetailController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    PageTopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: root.controller.title
        showBack: true
        fallbackRoute: "/dashboard"
        actions: root.controller.canViewHistory ? [historyAction] : []
    }

    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // Loading: a block the size of the player, then five lines.
        Column {
            objectName: "digestSkeleton"
            x: Math.max(16, (parent.width - 800) / 2)
            y: 16
            width: Math.min(800, parent.width - 32)
            visible: root.controller.viewState === DigestDetailController.Loading
            spacing: 12
            Rectangle {
                width: parent.width
                height: 80
                radius: 16
                color: AppTheme.bgCard
            }
            Repeater {
                model: 5
                delegate: Rectangle {
                    width: parent.width
                    height: 16
                    radius: 4
                    color: AppTheme.shimmerBg
                }
            }
        }

        ColumnLayout {
            objectName: "digestNone"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            visible: root.controller.viewState === DigestDetailController.None
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "newspaper"
                size: 64
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.5)
            }
            Text {
                objectName: "digestNoneTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("No digest available")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtPrimary
                font: AppTheme.font(18, 600)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Check back later for your daily brief")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
                font: AppTheme.font(14, 400)
            }
        }

        Flickable {
            id: scroller
            objectName: "digestBody"
            anchors.fill: parent
            visible: root.controller.viewState === DigestDetailController.Shown
            contentHeight: column.implicitHeight + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}
            readonly property real side: Math.max(16, (width - 800) / 2)

            ColumnLayout {
                id: column
                x: scroller.side
                y: 16
                width: scroller.width - 2 * scroller.side
                spacing: 16

                Row {
                    spacing: 8
                    Text {
                        objectName: "digestDate"
                        text: root.controller.dateText
                        textFormat: Text.PlainText
                        color: AppTheme.briefViolet
                        font: AppTheme.font(14, 700)
                    }
                    Text {
                        objectName: "digestTime"
                        text: root.controller.timeText
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(14, 400)
                    }
                }

                Item {
                    objectName: "digestPlayer"
                    Layout.fillWidth: true
                    implicitHeight: playerColumn.implicitHeight + 32
                    BoxShadow {
                        anchors.fill: parent
                        radius: 16
                        shadows: AppTheme.briefCardShadow
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: AppTheme.briefIndigo }
                            GradientStop { position: 1; color: AppTheme.briefViolet }
                        }
                    }
                    ColumnLayout {
                        id: playerColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Rectangle {
                                objectName: "digestPlayButton"
                                Layout.preferredWidth: 48
                                Layout.preferredHeight: 48
                                radius: 24
                                color: AppTheme.withOpacity(AppTheme.white, 0.2)
                                CircularLoader {
                                    objectName: "digestPlaySpinner"
                                    anchors.centerIn: parent
                                    visible: root.controller.glyph === DigestDetailController.Spinner
                                    size: 20
                                    color: AppTheme.white
                                }
                                Icon {
                                    objectName: "digestPlayGlyph"
                                    anchors.centerIn: parent
                                    visible: root.controller.glyph !== DigestDetailController.Spinner
                                    name: root.controller.glyph === DigestDetailController.Pause ? "pause" : "play"
                                    size: 22
                                    color: AppTheme.white
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.togglePlayPause()
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "digestPlayerTitle"
                                    Layout.fillWidth: true
                                    text: root.controller.playerTitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: AppTheme.white
                                    font: AppTheme.font(15, 600)
                                }
                                Text {
                                    objectName: "digestPlayerSubtitle"
                                    Layout.fillWidth: true
                                    text: root.controller.playerSubtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: AppTheme.withOpacity(AppTheme.white, 0.8)
                                    font: AppTheme.font(13, 400)
                                }
                            }
                        }
                        Slider {
                            id: slider
                            objectName: "digestSlider"
                            Layout.fillWidth: true
                            from: 0
                            to: 1
                            onMoved: root.controller.seekTo(slider.value)
                            background: Rectangle {
                                x: slider.leftPadding
                                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                                width: slider.availableWidth
                                height: 4
                                radius: 2
                                color: AppTheme.withOpacity(AppTheme.white, 0.3)
                                Rectangle {
                                    width: slider.visualPosition * parent.width
                                    height: parent.height
                                    radius: 2
                                    color: AppTheme.white
                                }
                            }
                            handle: Rectangle {
                                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                                width: 14
                                height: 14
                                radius: 7
                                color: AppTheme.white
                            }
                        }
                        // The player's reports move the thumb unless the user holds it.
                        Binding {
                            target: slider
                            property: "value"
                            value: root.controller.sliderValue
                            when: !slider.pressed
                        }
                    }
                }

                MarkdownMessageText {
                    objectName: "digestContent"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 32
                    markdown: root.controller.content
                    variant: MarkdownTextItem.Digest
                }
            }
        }
    }

    Component {
        id: historyAction
        ShellIconButton {
            objectName: "digestViewHistory"
            implicitWidth: 40
            implicitHeight: 40
            iconName: "history"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("View History")
            onTapped: root.controller.viewHistory()
        }
    }
}
