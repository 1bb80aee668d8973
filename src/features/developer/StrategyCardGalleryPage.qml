// The notes box is made on demand by a Loader, outside this file's creation context, which
// Qt 6.4 cannot do for a bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards
import Morvane.Developer

// "/_dev/strategy-card": the strategy draft card over the sample drafts, one chip per draft.
// The card's buttons only put a message in the snack bar; nothing is sent.
RoutedPage {
    id: root
    objectName: "strategyGalleryPage"
    required property StrategyCardGalleryController controller
    background: Rectangle { color: AppTheme.bg }

    PageScaffold {
        anchors.fill: parent
        title: "Strategy card — design sandbox"

        Flickable {
            id: flick
            objectName: "strategyGalleryScroll"
            anchors.fill: parent
            clip: true
            contentHeight: column.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: 24
                y: 16
                width: flick.width - 48
                spacing: 0

                Flow {
                    objectName: "fixturePicker"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.labels
                        Item {
                            id: chip
                            required property string modelData
                            required property int index
                            readonly property bool selected: chip.index === root.controller.selectedIndex
                            objectName: "fixtureChip-" + index
                            implicitWidth: chipLabel.implicitWidth + 24
                            implicitHeight: chipLabel.implicitHeight + 16
                            Rectangle {
                                anchors.fill: parent
                                radius: 8
                                color: chip.selected ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.bgCard
                                border.width: 0.6
                                border.color: chip.selected ? AppTheme.withOpacity(AppTheme.accent, 0.4)
                                                            : AppTheme.withOpacity(AppTheme.txtTertiary, 0.2)
                                InkRipple { id: chipRipple; radius: 8 }
                            }
                            Text {
                                id: chipLabel
                                objectName: "fixtureChipLabel"
                                anchors.centerIn: parent
                                text: chip.modelData
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, chip.selected ? 600 : 500)
                                color: chip.selected ? AppTheme.accent : AppTheme.txtPrimary
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onPressed: mouse => chipRipple.start(mouse.x, mouse.y)
                                onClicked: root.controller.select(chip.index)
                            }
                        }
                    }
                }

                Item { implicitHeight: 20 }

                StrategyDraftRatificationCard {
                    id: card
                    objectName: "galleryCard"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 720
                    Layout.alignment: Qt.AlignHCenter
                    view: root.controller.card
                    busy: false
                    expanded: root.controller.expandedBullets
                    onLockInRequested: root.controller.lockIn()
                    onTweakRequested: root.controller.tweak()
                    onBulletToggled: index => root.controller.toggleBullet(index)
                }

                Item { implicitHeight: 24 }

                Loader {
                    id: notesLoader
                    Layout.fillWidth: true
                    Layout.maximumWidth: 720
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: notesLoader.item ? (notesLoader.item as Item).implicitHeight : 0
                    active: root.controller.hasNotes
                    sourceComponent: Rectangle {
                        objectName: "fixtureNotes"
                        width: notesLoader.width
                        implicitHeight: notesText.implicitHeight + 24
                        radius: 8
                        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.05)
                        Text {
                            id: notesText
                            objectName: "fixtureNotesText"
                            x: 12
                            y: 12
                            width: parent.width - 24
                            text: root.controller.notes
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Light
                            font.italic: true
                            color: AppTheme.txtSecondary
                        }
                    }
                }
            }
        }
    }

    SnackBar {
        objectName: "gallerySnack"
        text: root.controller.message
        opacity: root.controller.messageShown ? 1 : 0
    }
}
