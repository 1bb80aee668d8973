// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// "/my-supporters": the leader's supporters, filtered on the server by level and tags, searched
// here, with a detail sheet that edits one supporter's tags. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "mySupportersPage"
    required property MySupportersController controller
    background: Rectangle { color: AppTheme.bg }

    function dismissKeyboard() {
        search.focus = false
        root.forceActiveFocus()
    }

    Connections {
        target: root.controller
        function onDetailChanged() {
            if (root.controller.detailOpen) detailSheet.open()
            else detailSheet.close()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("My Supporters")
        showBackButton: true
        actions: root.controller.searchFocused ? [hideKeyboardAction] : []

        ListView {
            id: list
            objectName: "supportersList"
            anchors.fill: parent
            clip: true
            spacing: 12
            model: root.controller.view === PageView.Ready ? root.controller.supporters : null
            // A new model would start at its first card, past the page's head.
            onModelChanged: positionViewAtBeginning()
            onContentYChanged: root.controller.scrolled(contentHeight - height - contentY)
            onContentHeightChanged: if (contentHeight > 0) root.controller.scrolled(contentHeight - height - contentY)
            header: Item {
                objectName: "supportersHead"
                width: list.width
                height: headColumn.implicitHeight + 12
                ColumnLayout {
                id: headColumn
                width: parent.width
                spacing: 12
                MouseArea {
                    objectName: "supportersIntroArea"
                    Layout.fillWidth: true
                    implicitHeight: intro.implicitHeight
                    onClicked: root.dismissKeyboard()
                    PageIntroCard {
                        id: intro
                        width: parent.width
                        pageKey: "my-supporters"
                        eyebrow: qsTr("Who are your")
                        title: qsTr("Supporters")
                        description: qsTr("People who've publicly said they back you and let me post on their behalf when you broadcast.")
                        example: qsTr("the 47 supporters who let you co-post their rally photos.")
                    }
                }
                Loader {
                    objectName: "supportersHeadBody"
                    Layout.fillWidth: true
                    // The loaded part's own height: the layout sizes the loader, never the other way.
                        Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                    sourceComponent: root.controller.view === PageView.Loading ? skeleton
                                   : root.controller.view === PageView.Error ? errorState : controls
                }
                }
            }
            delegate: SupporterCard {
                width: list.width
                onTapped: root.controller.openSupporter(index)
            }
            footer: Item {
                width: list.width
                height: root.controller.view === PageView.Empty ? emptyState.implicitHeight + 48 : 48
                ElegantEmptyState {
                    id: emptyState
                    objectName: "supportersEmpty"
                    visible: root.controller.view === PageView.Empty
                    width: parent.width
                    iconName: "users"
                    title: root.controller.emptyTitle
                    message: root.controller.emptyHint
                }
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.controller.loadingMore
                    objectName: "supportersLoadingMore"
                }
            }
        }
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "supportersHideKeyboard"
            width: 40
            height: 40
            iconName: "keyboardOff"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "supportersSkeleton"
            spacing: 12
            Repeater {
                model: 5
                delegate: ElegantCard {
                    width: parent.width
                    implicitHeight: 76
                    padding: 14
                    Row {
                        spacing: 12
                        ShimmerLoader { circle: true; blockWidth: 44; blockHeight: 44 }
                        Column {
                            spacing: 8
                            ShimmerLoader { blockWidth: 160; blockHeight: 12; availableWidth: 200 }
                            ShimmerLoader { blockWidth: 120; blockHeight: 10; availableWidth: 200 }
                            Row {
                                spacing: 6
                                ShimmerLoader { blockWidth: 56; blockHeight: 14; borderRadius: 7; availableWidth: 60 }
                                ShimmerLoader { blockWidth: 72; blockHeight: 14; borderRadius: 7; availableWidth: 80 }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: errorState
        ColumnLayout {
            objectName: "supportersError"
            spacing: 12
            Item { Layout.preferredHeight: 32 }
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 48; color: AppTheme.criticalRed }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.errorText
                textFormat: Text.PlainText
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
            }
            PrimaryButton {
                objectName: "supportersRetry"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Try Again")
                onClicked: root.controller.load()
            }
        }
    }

    Component {
        id: controls
        ColumnLayout {
            spacing: 12
            Row {
                objectName: "supportersStats"
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: [{ label: qsTr("Total"), value: root.controller.totalCount, tone: SupporterTone.Primary, shown: true },
                            { label: qsTr("Sensitive"), value: root.controller.sensitiveCount, tone: SupporterTone.Info, shown: true },
                            { label: qsTr("Regular"), value: root.controller.regularCount, tone: SupporterTone.Accent, shown: true },
                            { label: qsTr("Full"), value: root.controller.fullCount, tone: SupporterTone.Success,
                              shown: root.controller.fullCount > 0 }]
                    delegate: ElegantCard {
                        id: stat
                        required property var modelData
                        visible: stat.modelData.shown
                        objectName: "stat_" + stat.modelData.label
                        width: (parent.width - 30) / 4
                        implicitHeight: 72
                        padding: 10
                        SupporterBadge { id: toneOf; visible: false; tone: stat.modelData.tone }
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: 52
                            Column {
                                anchors.centerIn: parent
                                spacing: 2
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: String(stat.modelData.value)
                                    font: AppTheme.font(22, 700)
                                    color: toneOf.toneColor
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: stat.modelData.label
                                    font: AppTheme.font(12, 500)
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 44
                radius: 10
                color: AppTheme.bgCard
                border.color: AppTheme.bdrLight
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    spacing: 8
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "search"; size: 16; color: AppTheme.txtMuted }
                    TextField {
                        id: search
                        objectName: "supportersSearch"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40
                        background: null
                        placeholderText: qsTr("Search supporters...")
                        color: AppTheme.txtPrimary
                        placeholderTextColor: AppTheme.txtMuted
                        text: root.controller.searchText
                        onTextEdited: root.controller.searchText = text
                        onActiveFocusChanged: root.controller.searchFocused = activeFocus
                    }
                }
            }
            ElegantListControls {
                objectName: "supportersFilters"
                Layout.fillWidth: true
                filters: root.controller.tagItems.length > 0 ? [levelFilter, tagFilter] : [levelFilter]
                ListControlsDropdown {
                    id: levelFilter
                    label: root.controller.levelLabel
                    icon: "sliders"
                    items: root.controller.levelItems
                    onSelected: value => root.controller.setLevel(Number(value))
                }
                ListControlsDropdown {
                    id: tagFilter
                    label: root.controller.tagsLabel
                    multiSelect: true
                    items: root.controller.tagItems
                    onSelected: value => root.controller.toggleTag(String(value))
                }
            }
        }
    }

    SupporterDetailSheet {
        id: detailSheet
        controller: root.controller
    }
}
