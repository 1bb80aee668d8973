// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/profile/competitors/:competitorUserId": the person, its tracked accounts and its recent
// activity with a platform filter. The controller decides every state and text.
RoutedPage {
    id: root
    objectName: "competitorDetailPage"
    required property CompetitorDetailController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true

        BusyIndicator { anchors.centerIn: parent; visible: root.controller.loading; running: visible }

        ColumnLayout {
            objectName: "competitorDetailError"
            anchors.centerIn: parent
            visible: !root.controller.loading && root.controller.errorText !== ""
            Label { text: root.controller.errorText; color: AppTheme.txtSecondary; Layout.alignment: Qt.AlignHCenter }
            Button { objectName: "competitorTryAgain"; text: qsTr("Try again"); Layout.alignment: Qt.AlignHCenter; onClicked: root.controller.load() }
        }

        Flickable {
            anchors.fill: parent
            visible: !root.controller.loading && root.controller.errorText === "" && root.controller.loaded
            contentHeight: content.implicitHeight + 48
            clip: true
            ColumnLayout {
                id: content
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 20
                // _Header: the initials tile, the name, the counts and the first label.
                RowLayout {
                    objectName: "competitorHeader"
                    Layout.fillWidth: true
                    spacing: 16
                    Rectangle {
                        implicitWidth: 56
                        implicitHeight: 56
                        radius: 8
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: AppTheme.briefIndigo }
                            GradientStop { position: 1; color: AppTheme.briefViolet }
                        }
                        Text {
                            objectName: "competitorInitials"
                            anchors.centerIn: parent
                            text: root.controller.headerInitials
                            font: AppTheme.font(18, 600)
                            color: AppTheme.onAccent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.headerName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(20, 600)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            objectName: "competitorChannels"
                            text: root.controller.headerChannels
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            visible: root.controller.headerLabel !== ""
                            text: root.controller.headerLabel
                            textFormat: Text.PlainText
                            font.italic: true
                            font.pixelSize: 13
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                // _AccountsStrip: one row per account; a row with an address opens it.
                Rectangle {
                    objectName: "competitorAccounts"
                    Layout.fillWidth: true
                    implicitHeight: accountsColumn.implicitHeight
                    radius: 8
                    color: AppTheme.bgCard
                    clip: true
                    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                    // next pass, and a resize before it would reach the deleted ones. Its items keep the
                    // whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: accountsColumn
                        width: parent.width
                        spacing: 0
                        Repeater {
                            model: root.controller.accounts
                            delegate: ColumnLayout {
                                id: account
                                required property var modelData
                                required property int index
                                objectName: "account-" + account.modelData.id
                                width: accountsColumn.width
                                height: Math.ceil(implicitHeight)
                                spacing: 0
                                Rectangle {
                                    visible: account.index > 0
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    Layout.rightMargin: 16
                                    implicitHeight: 0.5
                                    color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(0, 0, 0, 0.15)
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.margins: 12
                                    spacing: 12
                                    Rectangle {
                                        implicitWidth: 32
                                        implicitHeight: 32
                                        radius: 6
                                        color: Qt.alpha(account.modelData.accent, 0.1)
                                        Icon { anchors.centerIn: parent; name: account.modelData.platform.toLowerCase(); size: 14; color: account.modelData.accent }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            Layout.fillWidth: true
                                            text: account.modelData.title
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: AppTheme.font(14, 600)
                                            color: AppTheme.txtPrimary
                                        }
                                        Text {
                                            objectName: "accountSubtitle"
                                            text: account.modelData.subtitle
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(12)
                                            color: AppTheme.txtSecondary
                                        }
                                    }
                                    Icon {
                                        objectName: "accountExternalMark"
                                        visible: account.modelData.profileUrl !== ""
                                        name: "link"
                                        size: 16
                                        color: AppTheme.txtTertiary
                                    }
                                }
                                TapHandler {
                                    enabled: account.modelData.profileUrl !== ""
                                    onTapped: root.controller.openAddress(account.modelData.profileUrl)
                                }
                            }
                        }
                    }
                }
                // _AnalyticsPlaceholder.
                Rectangle {
                    objectName: "competitorAnalyticsPlaceholder"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    implicitHeight: placeholderRow.implicitHeight + 32
                    radius: 8
                    color: Qt.alpha(AppTheme.txtPrimary, 0.04)
                    border.color: Qt.alpha(AppTheme.txtTertiary, 0.15)
                    RowLayout {
                        id: placeholderRow
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        Icon { Layout.alignment: Qt.AlignTop; name: "sparkles"; size: 20; color: AppTheme.txtTertiary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text { text: qsTr("Follower growth \u2014 coming soon"); font: AppTheme.font(14, 600); color: AppTheme.txtPrimary }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: qsTr("We'll plot competitor follower counts over time once the collection pipeline ships. Activity feed below works today.")
                                font: AppTheme.font(12)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
                // _ActivitySection.
                RowLayout {
                    Layout.topMargin: 4
                    spacing: 6
                    Text { text: qsTr("Recent activity"); font: AppTheme.font(18, 600); color: AppTheme.txtPrimary }
                    Text { objectName: "competitorWindow"; text: root.controller.windowText; font: AppTheme.font(14); color: AppTheme.txtTertiary }
                }
                Flow {
                    objectName: "competitorFilters"
                    visible: root.controller.filterChips.length > 1
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.filterChips
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            objectName: "filter-" + chip.modelData.key
                            implicitWidth: chipText.implicitWidth + 24
                            implicitHeight: chipText.implicitHeight + 12
                            radius: 6
                            color: chip.modelData.selected ? AppTheme.briefIndigo : AppTheme.bgSecondary
                            border.color: chip.modelData.selected ? AppTheme.briefIndigo : AppTheme.dividerClr
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData.label
                                font: AppTheme.font(14, 500)
                                color: chip.modelData.selected ? AppTheme.onAccent : AppTheme.txtPrimary
                            }
                            TapHandler { onTapped: root.controller.filter = chip.modelData.key }
                        }
                    }
                }
                Rectangle {
                    objectName: "competitorEmptyActivity"
                    visible: root.controller.filteredActivity.length === 0
                    Layout.fillWidth: true
                    implicitHeight: emptyColumn.implicitHeight + 40
                    radius: 8
                    color: Qt.alpha(AppTheme.txtPrimary, 0.04)
                    ColumnLayout {
                        id: emptyColumn
                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: 8
                        Icon { Layout.alignment: Qt.AlignHCenter; name: "inbox"; size: 28; color: AppTheme.txtTertiary }
                        Text {
                            objectName: "competitorEmptyText"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: root.controller.emptyActivityText
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Rectangle {
                    objectName: "competitorActivity"
                    visible: root.controller.filteredActivity.length > 0
                    Layout.fillWidth: true
                    implicitHeight: activityColumn.implicitHeight
                    radius: 8
                    color: AppTheme.bgCard
                    clip: true
                    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                    // next pass, and a resize before it would reach the deleted ones. Its items keep the
                    // whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: activityColumn
                        width: parent.width
                        spacing: 0
                        Repeater {
                            model: root.controller.filteredActivity
                            delegate: ColumnLayout {
                                id: item
                                required property var modelData
                                required property int index
                                width: activityColumn.width
                                height: Math.ceil(implicitHeight)
                                spacing: 0
                                Rectangle {
                                    visible: item.index > 0
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    Layout.rightMargin: 16
                                    implicitHeight: 0.5
                                    color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(0, 0, 0, 0.15)
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.margins: 12
                                    spacing: 12
                                    Rectangle {
                                        Layout.alignment: Qt.AlignTop
                                        implicitWidth: 24
                                        implicitHeight: 24
                                        radius: 4
                                        color: Qt.alpha(item.modelData.accent, 0.1)
                                        Icon { anchors.centerIn: parent; name: item.modelData.platform.toLowerCase(); size: 14; color: item.modelData.accent }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 4
                                        Text {
                                            Layout.fillWidth: true
                                            text: item.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font: AppTheme.font(16)
                                            color: AppTheme.txtPrimary
                                        }
                                        Text {
                                            text: item.modelData.line
                                            font: AppTheme.font(12)
                                            color: AppTheme.txtTertiary
                                        }
                                    }
                                    Icon { visible: item.modelData.opens; name: "link"; size: 14; color: AppTheme.txtTertiary }
                                }
                                TapHandler {
                                    enabled: item.modelData.opens
                                    onTapped: root.controller.openAddress(item.modelData.sourceUrl)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
