pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Morvane

// The body of a library of ready-made templates: the intro card, then placeholder cards while
// loading, the error card with "Try again", the empty card, or the search bar with the category
// filter over a grid of cards and the no-match line. A card
// shows the icon, the title, the description, the entry's meta line, its category chip and the
// add control: "Added" once imported, a spinner while its import runs, else an add button
// (disabled while another import runs); an empty meta line takes no room. Entries are maps with
// title, description, category, meta, imported, importing and canImport; what to show is
// TemplateLibraryFilter's. The grid has four columns from a window 840 wide (the expanded
// layout) and two below, 16 apart both ways. Only an openable library's cards react to a tap
// (outside the add control): they report it through opened(index). "Try again" and
// pull-to-refresh ask the page to refresh, which keeps its own indicator.
Item {
    id: root
    property string introTitle
    property string introText
    property string introKey
    property string searchHint
    property string iconName: "library"
    property var entries: []
    property bool loading: false
    property string errorText
    property string addLabel: qsTr("Add")
    property string addIcon: "plus"
    property string addTooltip
    property string addedLabel: qsTr("Added")
    property int wideColumns: 4
    property int narrowColumns: 2
    property int gap: 16
    property bool openable: false
    readonly property bool wide: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    readonly property int columns: root.wide ? root.wideColumns : root.narrowColumns
    readonly property var blankEntry: ({ title: "", description: "", category: "", meta: "", imported: false, importing: false, canImport: false })
    signal refreshRequested()
    signal addRequested(int index)
    signal opened(int index)

    TemplateLibraryFilter {
        id: filter
        objectName: "libraryFilter"
        entries: root.entries
        loading: root.loading
        errorText: root.errorText
        searchText: controls.searchText
    }

    Flickable {
        id: flick
        objectName: "libraryFlick"
        anchors.fill: parent
        clip: true
        contentHeight: column.implicitHeight + 32
        onDragEnded: if (contentY < -64 && filter.body !== TemplateLibraryFilter.Loading) root.refreshRequested()

        ColumnLayout {
            id: column
            x: 16
            y: 12
            width: flick.width - 32
            spacing: 12

            PageIntroCard {
                Layout.fillWidth: true
                pageKey: root.introKey
                title: root.introTitle
                description: root.introText
            }

            ElegantListControls {
                id: controls
                objectName: "libraryControls"
                Layout.fillWidth: true
                visible: filter.body === TemplateLibraryFilter.Grid || filter.body === TemplateLibraryFilter.NoMatch
                searchEnabled: true
                searchHint: root.searchHint
                filters: [
                    ListControlsDropdown {
                        label: filter.categoryLabel
                        icon: "sliders"
                        items: filter.categoryOptions
                        onSelected: value => filter.chooseCategory(Number(value))
                    }
                ]
            }

            GridLayout {
                objectName: "libraryPlaceholders"
                Layout.fillWidth: true
                visible: filter.body === TemplateLibraryFilter.Loading
                columns: root.columns
                columnSpacing: root.gap
                rowSpacing: root.gap
                Repeater {
                    model: 4
                    WorkItemPlaceholder { Layout.fillWidth: true; Layout.preferredHeight: 120 }
                }
            }

            ElegantCard {
                objectName: "libraryError"
                Layout.fillWidth: true
                visible: filter.body === TemplateLibraryFilter.Error
                accent: AppTheme.accent
                padding: 20
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Icon { Layout.alignment: Qt.AlignTop; name: "circleAlert"; size: 20; color: AppTheme.accent }
                    Text {
                        objectName: "libraryErrorText"
                        Layout.fillWidth: true
                        text: root.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(15, 500)
                    }
                }
                PrimaryButton {
                    objectName: "libraryRetry"
                    text: qsTr("Try again")
                    onClicked: root.refreshRequested()
                }
            }

            ElegantCard {
                objectName: "libraryEmpty"
                Layout.fillWidth: true
                visible: filter.body === TemplateLibraryFilter.Empty
                padding: 20
                spacing: 6
                RowLayout {
                    spacing: 10
                    Icon { name: root.iconName; size: 20; color: AppTheme.accent }
                    Text {
                        text: qsTr("Nothing available right now")
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(16, 600)
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("I couldn't find anything to show. Try again in a moment.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
            }

            Text {
                objectName: "libraryNoMatch"
                Layout.alignment: Qt.AlignHCenter
                visible: filter.body === TemplateLibraryFilter.NoMatch
                text: qsTr("Nothing matches your search or filter.")
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(14, 400)
            }

            GridLayout {
                objectName: "libraryGrid"
                Layout.fillWidth: true
                visible: filter.body === TemplateLibraryFilter.Grid
                columns: root.columns
                columnSpacing: root.gap
                rowSpacing: root.gap
                Repeater {
                    model: filter.shown
                    ElegantCard {
                        id: card
                        required property int modelData
                        // While a new list replaces a longer one, a card may briefly outlive its entry.
                        readonly property var entry: root.entries[card.modelData] ?? root.blankEntry
                        objectName: "libraryCard"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        padding: 16
                        spacing: 8
                        tappable: root.openable
                        onTapped: if (root.openable) root.opened(card.modelData)
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 32
                                implicitHeight: 32
                                radius: 8
                                color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                                Icon { anchors.centerIn: parent; name: root.iconName; size: 18; color: AppTheme.accent }
                            }
                            Text {
                                objectName: "cardTitle"
                                Layout.fillWidth: true
                                text: card.entry.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(15, 600)
                            }
                        }
                        Text {
                            objectName: "cardDescription"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: String(card.entry.description).trim()
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        Text {
                            objectName: "cardMeta"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: card.entry.meta
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppTheme.txtTertiary
                            font: AppTheme.font(12, 400)
                        }
                        Item { Layout.fillHeight: true }
                        // The category chip and the add control share a line when both fit;
                        // on a narrow card the control goes under the chip.
                        GridLayout {
                            id: footer
                            readonly property bool oneLine: categoryChip.implicitWidth + 16 + addControls.implicitWidth
                                                            <= card.width - 2 * card.padding
                            Layout.fillWidth: true
                            columns: footer.oneLine ? 3 : 1
                            columnSpacing: 8
                            rowSpacing: 4
                            ElegantToneChip {
                                id: categoryChip
                                objectName: "cardCategory"
                                label: filter.labelOf(card.entry.category)
                                tone: ElegantTone.Neutral
                            }
                            Item { Layout.fillWidth: true; visible: footer.oneLine }
                            RowLayout {
                                id: addControls
                                Layout.leftMargin: footer.oneLine || !addButton.visible ? 0 : -addButton.horizontalPadding
                                spacing: 8
                                ElegantToneChip {
                                    objectName: "cardAdded"
                                    visible: card.entry.imported
                                    label: root.addedLabel
                                    tone: ElegantTone.Success
                                }
                                CircularLoader {
                                    objectName: "cardImporting"
                                    visible: card.entry.importing
                                    size: 16
                                    strokeWidth: 2
                                }
                                TextActionButton {
                                    id: addButton
                                    objectName: "cardAdd"
                                    visible: !card.entry.imported && !card.entry.importing
                                    enabled: card.entry.canImport
                                    iconName: root.addIcon
                                    text: root.addLabel
                                    textColor: AppTheme.accent
                                    T.ToolTip.visible: root.addTooltip.length > 0 && hovered
                                    T.ToolTip.delay: 400
                                    T.ToolTip.text: root.addTooltip
                                    onClicked: root.addRequested(card.modelData)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
