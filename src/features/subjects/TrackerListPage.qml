// The top bar's add control is a component that the scaffold's bar instantiates outside this
// file's creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Social
import Morvane.Subjects

// "/profile/track/:type": the tracked sources of one type, paged, each removed after a
// confirmation. News feeds (and any type without a platform) show as news cards, the social types
// as social profile cards.
RoutedPage {
    id: root
    objectName: "trackerListPage"
    required property TrackerListController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    ElegantConfirmDialog {
        id: removeDialog
        objectName: "removeTrackerDialog"
        property int pendingRow: -1
        title: qsTr("Remove tracker")
        confirmLabel: qsTr("Remove")
        destructive: true
        onFinished: result => { if (result === true) root.controller.remove(removeDialog.pendingRow) }
    }

    function askRemove(row) {
        removeDialog.pendingRow = row
        removeDialog.body = root.controller.removeBody(row)
        removeDialog.open()
    }

    Component {
        id: addAction
        ShellIconButton {
            objectName: "trackerAdd"
            implicitWidth: 40
            implicitHeight: 40
            iconName: "plus"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Add ") + root.controller.type
            onTapped: root.controller.openAdd()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true
        actions: [addAction]

        PaginatedListView {
            id: list
            objectName: "trackerList"
            anchors.fill: parent
            controller: root.controller.list
            skeletonCount: 5
            loadingItem: TrackerItemSkeleton {}
            delegate: Item {
                id: row
                required property int index
                required property var item
                required property string itemId
                required property string displayName
                required property var news
                objectName: "tracker-" + row.index
                width: list.rowWidth - 2 * list.horizontalPadding
                height: (root.controller.social ? social.implicitHeight : newsCard.implicitHeight) + 12
                NewsCard {
                    id: newsCard
                    visible: !root.controller.social
                    y: 6
                    width: parent.width
                    card: row.news
                    onRemoveRequested: root.askRemove(row.index)
                }
                SocialProfileCard {
                    id: social
                    objectName: "socialCard"
                    visible: root.controller.social
                    y: 6
                    width: parent.width
                    record: row.item
                    platform: Math.max(root.controller.platform, 0)
                    tappable: root.controller.opensPage
                    removable: true
                    onTapped: root.controller.open(row.index)
                    onRemoveRequested: root.askRemove(row.index)
                }
            }
            emptyView: Item {
                objectName: "trackerEmpty"
                ColumnLayout {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 64, 420)
                    spacing: 8
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        name: root.controller.type === "news" ? "newspaper" : root.controller.type
                        size: 64
                        color: AppTheme.txtTertiary
                        opacity: 0.5
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("No %1 tracked").arg(root.controller.type)
                        font: AppTheme.font(18, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Start tracking %1 accounts to see them here").arg(root.controller.type)
                        font: AppTheme.font(14, 300)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}
