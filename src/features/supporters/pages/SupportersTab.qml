// Its components are made by the page's loaders, outside this file's creation context, which
// Qt 6.4 refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// The associates page's second tab: the first page of supporters, searched and narrowed by a
// status chip, each removable after a question.
Item {
    id: root
    objectName: "supportersTabView"
    property SupportersTabController controller

    Connections {
        target: root.controller
        function onConfirmRemove(id, title, body) {
            removeDialog.pendingId = id
            removeDialog.title = title
            removeDialog.body = body
            removeDialog.open()
        }
    }
    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeSupporterDialog"
        property string pendingId
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => { if (result === true) root.controller.remove(removeDialog.pendingId) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Text { text: qsTr("Supporters (Category II)"); font: AppTheme.font(18, 700); color: AppTheme.txtPrimary }
        Text { text: qsTr("Campaign-specific supporters with focused involvement."); font: AppTheme.font(14); color: AppTheme.txtSecondary }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 10
            color: AppTheme.bgCard
            border.color: AppTheme.bdrLight
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 8
                spacing: 8
                Icon { name: "search"; size: 16; color: AppTheme.txtMuted }
                TextField {
                    id: search
                    objectName: "tabSearch"
                    Layout.fillWidth: true
                    background: null
                    placeholderText: qsTr("Search supporters...")
                    color: AppTheme.txtPrimary
                    placeholderTextColor: AppTheme.txtMuted
                    text: root.controller ? root.controller.searchText : ""
                    onTextEdited: root.controller.searchText = text
                }
                ShellIconButton {
                    visible: search.text !== ""
                    width: 28; height: 28
                    iconName: "close"
                    iconSize: 14
                    onTapped: root.controller.searchText = ""
                }
            }
        }
        Row {
            spacing: 8
            Repeater {
                model: [{ word: "all", label: qsTr("All") }, { word: "confirmed", label: qsTr("Confirmed") },
                        { word: "pending", label: qsTr("Pending") }, { word: "suspended", label: qsTr("Suspended") }]
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    readonly property bool selected: root.controller && root.controller.filter === chip.modelData.word
                    objectName: "chip_" + chip.modelData.word
                    implicitWidth: chipText.implicitWidth + 24
                    implicitHeight: 32
                    radius: 16
                    color: chip.selected ? AppTheme.schemeSecondary : AppTheme.bgSecondary
                    border.color: chip.selected ? AppTheme.transparent : AppTheme.bdrLight
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.label
                        font: AppTheme.font(13, chip.selected ? 700 : 500)
                        color: chip.selected ? AppTheme.white : AppTheme.txtSecondary
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.controller.setFilter(chip.modelData.word) }
                }
            }
        }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                if (!root.controller) return null
                switch (root.controller.view) {
                case PageView.Loading: return loading
                case PageView.Error: return errorState
                case PageView.Empty: return emptyState
                default: return list
                }
            }
        }
    }

    Component {
        id: loading
        Column {
            spacing: 12
            Repeater { model: 3; delegate: ShimmerLoader { blockHeight: 100; borderRadius: 12 } }
        }
    }
    Component {
        id: errorState
        ColumnLayout {
            spacing: 10
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 44; color: AppTheme.criticalRed }
            Text { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: root.controller.errorText; textFormat: Text.PlainText; font: AppTheme.font(14); color: AppTheme.txtPrimary }
            CleanButton { Layout.alignment: Qt.AlignHCenter; text: qsTr("Try Again"); onClicked: root.controller.load() }
        }
    }
    Component {
        id: emptyState
        ElegantEmptyState {
            objectName: "tabEmpty"
            iconName: "users"
            title: root.controller.emptyTitle
            message: root.controller.emptyHint
        }
    }
    Component {
        id: list
        ListView {
            objectName: "tabList"
            clip: true
            spacing: 16
            model: root.controller.rows
            delegate: ElegantCard {
                id: card
                required property var modelData
                required property int index
                objectName: "tabCard_" + index
                width: ListView.view.width
                padding: 16
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        width: 40; height: 40; radius: 20
                        color: AppTheme.bgSecondary
                        Text { anchors.centerIn: parent; text: card.modelData.initials; textFormat: Text.PlainText; font: AppTheme.font(15, 700); color: AppTheme.txtPrimary }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { Layout.fillWidth: true; text: card.modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font: AppTheme.font(15, 700); color: AppTheme.txtPrimary }
                        Text { Layout.fillWidth: true; text: card.modelData.email; textFormat: Text.PlainText; elide: Text.ElideRight; font: AppTheme.font(13); color: AppTheme.txtSecondary }
                    }
                    SupporterBadge { label: card.modelData.statusText; tone: card.modelData.statusTone }
                }
                Text { text: card.modelData.levelLine; textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.txtSecondary }
                Text { visible: card.modelData.skillsLine !== ""; text: card.modelData.skillsLine; textFormat: Text.PlainText; font: AppTheme.font(13); color: AppTheme.txtSecondary }
                Text { text: card.modelData.joinedLine; font: AppTheme.font(13); color: AppTheme.txtMuted }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    CleanButton { Layout.fillWidth: true; text: qsTr("Edit"); variant: CleanButtonVariant.Secondary; onClicked: root.controller.edit(card.index) }
                    CleanButton {
                        objectName: "tabRemove_" + card.index
                        Layout.fillWidth: true
                        visible: root.controller.mayRemove
                        text: qsTr("Remove")
                        variant: CleanButtonVariant.Outline
                        onClicked: root.controller.askRemove(card.index)
                    }
                }
            }
        }
    }
}
