// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Memory

// "/profile/playbooks/library": ready-made playbooks in a grid, searched and filtered by line of
// work, each added in one tap. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "playbookLibraryPage"
    background: Rectangle { color: AppTheme.bg }
    required property PlaybookLibraryController controller

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Playbook library")
        showBackButton: true
        fullWidth: true

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < -64) root.controller.silentReload()

            ColumnLayout {
                id: column
                width: scroller.width
                spacing: 16
                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "profile.playbooks.library"
                    title: qsTr("Playbook library")
                    description: qsTr("Ready-made playbooks for your line of work. Add one and I'll follow it.")
                    example: qsTr("Add \"Restaurant footfall\" and I'll watch for it in every conversation about your business.")
                }
                ElegantListControls {
                    objectName: "libraryControls"
                    visible: root.controller.showsControls
                    Layout.fillWidth: true
                    searchEnabled: true
                    searchHint: qsTr("Search playbooks")
                    onSearchTextChanged: root.controller.setSearchText(searchText)
                    filters: [
                        ListControlsDropdown {
                            label: root.controller.verticalFilterLabel
                            items: root.controller.verticalItems
                            onSelected: value => root.controller.setVertical(String(value))
                        }
                    ]
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: placeholdersColumn
                    Layout.fillWidth: true
                    visible: placeholdersRepeater.count > 0
                    spacing: 16
                    Repeater {
                        id: placeholdersRepeater
                        model: root.controller.loading ? 4 : 0
                        delegate: ShimmerListItem {
                            width: placeholdersColumn.width
                            height: Math.ceil(implicitHeight)
                            lineCount: 2
                        }
                    }
                }
                ElegantCard {
                    objectName: "libraryError"
                    visible: !root.controller.loading && root.controller.errorText.length > 0
                    Layout.fillWidth: true
                    padding: 16
                    tappable: true
                    onTapped: root.controller.reload()
                    RowLayout {
                        width: parent.width
                        Icon { name: "circleAlert"; size: 18; color: AppTheme.accent }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.errorText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                        }
                    }
                }
                ElegantCard {
                    objectName: "libraryEmpty"
                    visible: !root.controller.loading && root.controller.errorText.length === 0
                             && root.controller.body === PlaybookLibraryController.Empty
                    Layout.fillWidth: true
                    padding: 20
                    ColumnLayout {
                        width: parent.width
                        Icon { name: "library"; size: 24; color: AppTheme.accent }
                        Text {
                            text: qsTr("No playbooks available right now")
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: qsTr("I couldn't find any playbooks to show. Try again in a moment.")
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Text {
                    objectName: "libraryNoMatch"
                    visible: root.controller.showsControls && root.controller.body === PlaybookLibraryController.NoMatch
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("No playbooks match your search or filter.")
                    textFormat: Text.PlainText
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
                Flow {
                    id: grid
                    objectName: "libraryGrid"
                    visible: root.controller.showsControls && root.controller.body === PlaybookLibraryController.Grid
                    readonly property int columns: column.width >= 840 ? 2 : 1
                    Layout.fillWidth: true
                    spacing: 16
                    Repeater {
                        model: root.controller.cards
                        delegate: ElegantCard {
                            id: card
                            required property var modelData
                            objectName: "libraryCard_" + card.modelData.tag
                            width: grid.columns === 1 ? grid.width : (grid.width - 16 * (grid.columns - 1)) / grid.columns
                            padding: 16
                            tappable: true
                            onTapped: root.controller.open(card.modelData.tag)
                            ColumnLayout {
                                width: parent.width
                                spacing: 16
                                RowLayout {
                                    spacing: 12
                                    Rectangle {
                                        implicitWidth: 36
                                        implicitHeight: 36
                                        radius: 12
                                        color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                                        Icon { anchors.centerIn: parent; name: "bookOpen"; size: 16; color: AppTheme.accent }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: card.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        elide: Text.ElideRight
                                        maximumLineCount: 2
                                        font: AppTheme.font(14, 600)
                                        color: AppTheme.txtPrimary
                                    }
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    ElegantToneChip { label: card.modelData.verticalLabel }
                                    Item { Layout.fillWidth: true }
                                    ElegantToneChip {
                                        visible: card.modelData.imported
                                        label: qsTr("Added")
                                        tone: ElegantTone.Success
                                    }
                                    CircularLoader {
                                        visible: card.modelData.importing
                                        size: 16
                                    }
                                    TextActionButton {
                                        objectName: "libraryAdd"
                                        visible: !card.modelData.imported && !card.modelData.importing
                                        enabled: !root.controller.adding
                                        text: qsTr("Add")
                                        iconName: "plus"
                                        onClicked: root.controller.add(card.modelData.tag)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
