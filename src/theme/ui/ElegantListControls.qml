pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The header bar of list pages: a search box, filter pills, a sort pill, extra actions and the
// primary button. It keeps no list state: the page reads `searchText`, words the pills' labels
// and hears the dropdowns' `selected`. One row from 640 px of its own width, else stacked.
Item {
    id: root
    property bool searchEnabled: false
    property alias searchText: search.text
    property string searchHint
    property list<ListControlsDropdown> filters
    property ListControlsDropdown sort: null
    // Extra buttons after the pills, then the primary button (any items; they are placed here).
    property list<Item> actions
    property Item primaryAction: null
    readonly property bool framed: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    readonly property bool wide: ListKit.listControlsWide(inner.width)
    readonly property bool hasPills: root.filters.length > 0 || root.sort !== null
    readonly property bool hasActions: root.actions.length > 0 || root.primaryAction !== null
    readonly property bool hasAnything: root.searchEnabled || root.hasPills || root.hasActions
    readonly property ElegantPopup menu: popup

    function openFilter(index) {
        const pill = pills.itemAt(index)
        const dropdown = root.filters[index]
        if (!pill || !dropdown) return
        popup.dropdown = dropdown
        popup.anchorItem = pill
        popup.items = dropdown.items
        popup.menuWidth = 240
        popup.multiSelect = dropdown.multiSelect
        popup.show()
    }
    function openSort() {
        if (!root.sort) return
        popup.dropdown = root.sort
        popup.anchorItem = sortPill
        popup.items = root.sort.items
        popup.menuWidth = 220
        popup.multiSelect = root.sort.multiSelect
        popup.show()
    }

    implicitHeight: root.framed ? card.implicitHeight : (root.hasAnything ? bar.implicitHeight : 0)
    onActionsChanged: actionsRow.placeActions()
    onPrimaryActionChanged: actionsRow.placeActions()

    ElegantPopup {
        id: popup
        property ListControlsDropdown dropdown: null
        onSelected: value => { if (popup.dropdown) popup.dropdown.select(value) }
    }

    CenteredOnDesktop {
        id: centered
        visible: root.framed
        width: root.width
        height: card.implicitHeight
        maxWidth: 1376
        margin: 48
        ElegantCard {
            id: card
            objectName: "listControlsCard"
            width: centered.contentWidth
            implicitHeight: (root.hasAnything ? bar.implicitHeight : 0) + 40
            radius: 6
        }
    }

    // The bar, in the card's inset on wide windows, bare otherwise.
    Item {
        id: inner
        objectName: "listControlsInner"
        x: root.framed ? (root.width - centered.contentWidth) / 2 + 24 : 0
        y: root.framed ? 20 : 0
        width: root.framed ? centered.contentWidth - 48 : root.width
        height: bar.implicitHeight

        Item {
            id: bar
            objectName: root.wide ? "listControlsWide" : "listControlsNarrow"
            width: parent.width
            readonly property real runWidth: root.wide ? Math.min(run.naturalWidth, bar.width) : bar.width
            implicitHeight: root.wide ? Math.max(search.visible ? search.implicitHeight : 0, run.implicitHeight)
                                      : (search.visible ? search.implicitHeight : 0)
                                        + (search.visible && run.visible ? 8 : 0) + (run.visible ? run.implicitHeight : 0)

            PageSearchField {
                id: search
                objectName: "listControlsSearch"
                visible: root.searchEnabled
                hintText: root.searchHint
                fillColor: AppTheme.bgSecondary
                width: root.wide ? bar.width - (run.visible ? bar.runWidth + 12 : 0) : bar.width
                y: root.wide ? (bar.implicitHeight - height) / 2 : 0
            }

            Flow {
                id: run
                objectName: "listControlsRun"
                visible: root.hasPills || root.hasActions
                readonly property real naturalWidth: (pillsRow.visible ? pillsRow.implicitWidth : 0)
                    + (actionsRow.visible ? actionsRow.implicitWidth : 0) + (pillsRow.visible && actionsRow.visible ? run.spacing : 0)
                // Narrow: the run centred across the bar while it fits on one line.
                x: root.wide ? bar.width - bar.runWidth : Math.max(0, (bar.width - run.naturalWidth) / 2)
                y: root.wide ? (bar.implicitHeight - implicitHeight) / 2 : (search.visible ? search.height + 8 : 0)
                width: bar.runWidth
                spacing: root.wide ? 12 : 8

                Row {
                    id: pillsRow
                    objectName: "listControlsPills"
                    visible: root.hasPills
                    spacing: 8
                    Repeater {
                        id: pills
                        model: root.filters.length
                        delegate: ElegantDropdownButton {
                            required property int index
                            objectName: "filterPill_" + index
                            label: root.filters[index] ? root.filters[index].label : ""
                            iconName: root.filters[index] ? root.filters[index].icon : ""
                            fillColor: AppTheme.bgSecondary
                            onTapped: root.openFilter(index)
                        }
                    }
                    ElegantDropdownButton {
                        id: sortPill
                        objectName: "sortPill"
                        visible: root.sort !== null
                        label: root.sort ? root.sort.label : ""
                        iconName: root.sort ? root.sort.icon : ""
                        fillColor: AppTheme.bgSecondary
                        onTapped: root.openSort()
                    }
                }
                Row {
                    id: actionsRow
                    objectName: "listControlsActions"
                    visible: root.hasActions
                    spacing: 8
                    function placeActions() {
                        for (let i = 0; i < root.actions.length; ++i) root.actions[i].parent = actionsRow
                        if (root.primaryAction) root.primaryAction.parent = actionsRow
                    }
                    Component.onCompleted: actionsRow.placeActions()
                }
            }
        }
    }
}
