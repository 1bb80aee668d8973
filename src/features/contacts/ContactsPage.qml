// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Contacts

// "/contacts": the people and the lists of the address book, searched, filtered and paged. Every
// decision is the controller's.
RoutedPage {
    id: root
    required property ContactsPageController controller
    background: Rectangle { color: AppTheme.bg }

    function dismissKeyboard() {
        search.field.focus = false
        root.forceActiveFocus()
    }

    Connections {
        target: root.controller
        function onSheetChanged() {
            if (root.controller.sheet === ContactsPageController.Filter) filterSheet.open()
            else if (root.controller.sheet === ContactsPageController.Create) createSheet.open()
        }
        function onSearchChanged() {
            if (search.text !== root.controller.searchText) search.text = root.controller.searchText
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Contacts")
        showBackButton: true
        fullWidth: true
        actions: [hideKeyboardAction, filterAction, addAction]

        MouseArea {
            anchors.fill: parent
            onClicked: root.dismissKeyboard()
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 12
            spacing: 0

            PageIntroCard {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 12
                pageKey: "contacts"
                eyebrow: qsTr("Who are your")
                title: qsTr("Contacts")
                description: qsTr("Phone numbers, emails, addresses \u2014 anyone you've ever wanted to reach out to.")
                example: qsTr("the 320 ward presidents in your constituency, organized by area.")
            }

            TabBar {
                id: tabBar
                objectName: "contactsTabs"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                currentIndex: root.controller.currentTab
                onCurrentIndexChanged: root.controller.selectTab(currentIndex)
                background: Rectangle { color: AppTheme.transparent }
                Repeater {
                    model: [qsTr("People"), qsTr("Lists")]
                    delegate: TabButton {
                        id: tab
                        required property string modelData
                        required property int index
                        objectName: "contactsTab_" + index
                        width: implicitWidth
                        text: modelData
                        contentItem: Text {
                            text: tab.modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            color: tab.checked ? AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) : AppTheme.txtSecondary
                            font: AppTheme.font(14, tab.checked ? 600 : 500)
                        }
                        background: Rectangle {
                            color: AppTheme.transparent
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                color: tab.checked ? AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark) : AppTheme.transparent
                            }
                        }
                    }
                }
            }

            PageSearchField {
                id: search
                objectName: "contactsSearch"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                hintText: root.controller.searchHint
                onTextChanged: if (text !== root.controller.searchText) root.controller.setSearchText(text)
                onCleared: root.controller.clearSearch()
                Connections {
                    target: search.field
                    function onActiveFocusChanged() { root.controller.searchFocused = search.field.activeFocus }
                    function onCursorPositionChanged() { root.controller.setSearchText(search.text) }
                }
            }

            Item { Layout.preferredHeight: 16 }

            StackLayout {
                objectName: "contactsTabViews"
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: root.controller.currentTab

                Item {
                    ContactsTable {
                        objectName: "peopleTable"
                        anchors.fill: parent
                        visible: root.controller.contactsView === ContactsPageController.Loading
                                 || root.controller.contactsView === ContactsPageController.Table
                        rows: root.controller.contacts
                        loading: root.controller.contactsView === ContactsPageController.Loading
                        currentPage: root.controller.contactsPage
                        pageCount: root.controller.contactsPageCount
                        onRowTapped: row => root.controller.openContact(row)
                        onPageRequested: page => root.controller.goToContactsPage(page)
                        onRefreshRequested: root.controller.refresh()
                    }
                    ContactsEmptyState {
                        objectName: "peopleEmpty"
                        anchors.fill: parent
                        visible: root.controller.contactsView === ContactsPageController.Empty
                                 || root.controller.contactsView === ContactsPageController.Failed
                        failed: root.controller.contactsView === ContactsPageController.Failed
                        title: root.controller.contactsEmptyTitle
                        message: root.controller.contactsEmptyMessage
                        onRetry: root.controller.refresh()
                    }
                }
                Item {
                    ContactsTable {
                        objectName: "listsTable"
                        anchors.fill: parent
                        listKind: true
                        visible: root.controller.listsView === ContactsPageController.Loading
                                 || root.controller.listsView === ContactsPageController.Table
                        rows: root.controller.lists
                        loading: root.controller.listsView === ContactsPageController.Loading
                        currentPage: root.controller.listsPage
                        pageCount: root.controller.listsPageCount
                        onRowTapped: row => root.controller.openList(row)
                        onPageRequested: page => root.controller.goToListsPage(page)
                        onRefreshRequested: root.controller.refresh()
                    }
                    ContactsEmptyState {
                        objectName: "listsEmpty"
                        anchors.fill: parent
                        visible: root.controller.listsView === ContactsPageController.Empty
                                 || root.controller.listsView === ContactsPageController.Failed
                        failed: root.controller.listsView === ContactsPageController.Failed
                        title: root.controller.listsEmptyTitle
                        message: root.controller.listsEmptyMessage
                        onRetry: root.controller.refresh()
                    }
                }
            }
        }
    }

    ElegantRawSheet {
        id: filterSheet
        objectName: "contactsFilterSheet"
        backgroundColor: AppTheme.bg
        topRadius: 20
        maxWidth: 560
        onClosed: root.controller.closeSheet()
        Column {
            width: parent.width
            topPadding: 16
            bottomPadding: 16
            Text {
                x: 20
                text: qsTr("Filter Options")
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(18, 600)
                bottomPadding: 8
            }
            ContactsSheetRow {
                objectName: "filterPublic"
                width: parent.width
                iconName: "globe"
                title: qsTr("Public Only")
                onTapped: { filterSheet.close(); root.controller.chooseFilter(ContactsPageController.PublicOnly) }
            }
            ContactsSheetRow {
                objectName: "filterPrivate"
                width: parent.width
                iconName: "lock"
                title: qsTr("Private Only")
                onTapped: { filterSheet.close(); root.controller.chooseFilter(ContactsPageController.PrivateOnly) }
            }
            ContactsSheetRow {
                objectName: "filterClear"
                width: parent.width
                iconName: "circleX"
                title: qsTr("Clear Filter")
                onTapped: { filterSheet.close(); root.controller.chooseFilter(ContactsPageController.Clear) }
            }
        }
    }

    ElegantRawSheet {
        id: createSheet
        objectName: "contactsCreateSheet"
        backgroundColor: AppTheme.bgCard
        topRadius: 20
        showDragHandle: true
        maxWidth: 560
        onClosed: root.controller.closeSheet()
        Column {
            width: parent.width
            topPadding: 8
            bottomPadding: 16
            ContactsSheetRow {
                objectName: "createContact"
                width: parent.width
                iconName: "user"
                tint: AppTheme.schemePrimary
                title: qsTr("New Contact")
                subtitle: qsTr("Add a person to your contacts")
                onTapped: { createSheet.close(); root.controller.chooseCreate(ContactsPageController.NewContact) }
            }
            ContactsSheetRow {
                objectName: "createList"
                width: parent.width
                iconName: "users"
                tint: AppTheme.schemeSecondary
                title: qsTr("New Contact List")
                subtitle: qsTr("Create a group of contacts")
                onTapped: { createSheet.close(); root.controller.chooseCreate(ContactsPageController.NewList) }
            }
            ContactsSheetRow {
                objectName: "createImport"
                width: parent.width
                iconName: "phone"
                tint: AppTheme.txtSecondary
                title: qsTr("Import from Phone")
                subtitle: qsTr("Sync contacts from your device")
                onTapped: { createSheet.close(); root.controller.chooseCreate(ContactsPageController.ImportFromPhone) }
            }
        }
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "contactsHideKeyboard"
            visible: root.controller.searchFocused
            width: visible ? 40 : 0
            height: 40
            iconName: "keyboardOff"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }
    Component {
        id: filterAction
        ShellIconButton {
            objectName: "contactsFilter"
            width: 40
            height: 40
            iconName: "sliders"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Filter")
            onTapped: root.controller.openFilterSheet()
        }
    }
    Component {
        id: addAction
        ShellIconButton {
            objectName: "contactsAdd"
            width: 40
            height: 40
            iconName: "plus"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Add new")
            onTapped: root.controller.openCreateSheet()
        }
    }
}
