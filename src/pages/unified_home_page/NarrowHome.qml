pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The narrow home's content until the phone home page comes: the dashboard's cards (loaded,
// filtered for the member, in the user's order) as the carousel, with its taps, dismissals,
// resyncs, pull to refresh, the reorder sheet and the catalogue; layout failures in the
// message bar at the bottom.
Item {
    id: root
    property UnifiedHomeController home: null
    readonly property NarrowHomeController host: narrow

    NarrowHomeController {
        id: narrow
        home: root.home
        onToastRequested: text => snack.show(text)
    }

    MobileWidgetCarousel {
        id: carousel
        anchors.fill: parent
        widgets: narrow.cards
        refreshingIds: narrow.refreshingIds
        compiling: narrow.compiling
        refreshing: narrow.refreshing
        scopeRows: narrow.body ? (narrow.body as DashboardBodyController).scopeRows : []
        onTapped: cardId => narrow.tap(cardId)
        onDismissRequested: (cardId, persistent) => narrow.dismiss(cardId, persistent)
        onRefreshWidgetRequested: cardId => narrow.resync(cardId)
        onRefreshRequested: narrow.refresh()
        onRouteRequested: route => narrow.openRoute(route)
        onReorderRequested: reorder.openWith(narrow.reorderTitles())
        onCatalogRequested: catalog.openFor(root.Window.window ? root.Window.window.width : root.width)
        onScopeChosen: value => (narrow.body as DashboardBodyController).chooseScope(value)
    }

    ReorderWidgetsSheet {
        id: reorder
        onSaved: result => { if (result) narrow.refresh() }
        onAddWidgetsRequested: catalog.openFor(root.Window.window ? root.Window.window.width : root.width)
        onMessageRequested: text => snack.show(text)
    }
    WidgetCatalogDrawer {
        id: catalog
        onChanged: narrow.refresh()
        onMessageRequested: text => snack.show(text)
    }
    SnackBar {
        id: snack
        objectName: "narrowHomeSnackBar"
    }
}
