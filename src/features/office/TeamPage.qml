// The scaffold instantiates the intro component in its own context; Qt 6.4 cannot do that for a
// bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// "/team": the counts row and one card per member, two columns on the wide layout, or the
// skeleton, empty and error bodies. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "teamPage"
    required property TeamPageController controller
    readonly property bool wide: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Team"
        showBackButton: true
        fullWidth: true
        intro: Component {
            PageIntroCard {
                objectName: "teamIntro"
                pageKey: "team"
                eyebrow: "Who is on your"
                title: "Team"
                description: "The people working with you. Assign tasks, set permissions, see who's doing what."
                example: "your campaign manager (full access), your social media admin (posts only), your data scientist (read-only)."
            }
        }

        // The skeleton and the members scroll, and both can be pulled to refresh.
        Flickable {
            id: skeletonScroller
            objectName: "teamSkeleton"
            anchors.fill: parent
            visible: root.controller.view === PageView.Loading
            contentWidth: width
            contentHeight: skeletonColumn.implicitHeight + 32
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            onDragEnded: if (contentY < -64) root.controller.refresh()
            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -skeletonScroller.contentY - height
                pulled: -skeletonScroller.contentY
                refreshing: root.controller.refreshing
                color: AppTheme.schemePrimary
                visible: refreshing || skeletonScroller.contentY < 0
            }
            Column {
                id: skeletonColumn
                x: 16
                y: 16
                width: skeletonScroller.width - 32
                spacing: 12
                Repeater {
                    model: 5
                    delegate: ElegantCard {
                        width: skeletonColumn.width
                        implicitHeight: 84
                        padding: 16
                        Row {
                            spacing: 12
                            ShimmerLoader { circle: true; blockHeight: 48 }
                            Column {
                                spacing: 8
                                ShimmerLoader { blockWidth: 160; blockHeight: 12; availableWidth: 200 }
                                ShimmerLoader { blockWidth: 120; blockHeight: 10; availableWidth: 200 }
                                Row {
                                    spacing: 6
                                    ShimmerLoader { blockWidth: 56; blockHeight: 14; borderRadius: 4; availableWidth: 60 }
                                    ShimmerLoader { blockWidth: 64; blockHeight: 14; borderRadius: 4; availableWidth: 70 }
                                }
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "teamError"
            visible: root.controller.view === PageView.Error
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "circleAlert"
                size: 56
                color: AppTheme.withOpacity(AppTheme.criticalRed, 0.6)
            }
            Text {
                objectName: "teamErrorText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.controller.errorText.length > 0 ? root.controller.errorText : "Something went wrong"
                textFormat: Text.PlainText
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
            }
            PrimaryButton {
                objectName: "teamRetry"
                Layout.alignment: Qt.AlignHCenter
                text: "Try Again"
                onClicked: root.controller.load()
            }
        }

        ColumnLayout {
            objectName: "teamEmpty"
            visible: root.controller.view === PageView.Empty
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "users"
                size: 64
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.4)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "No team members"
                textFormat: Text.PlainText
                font: AppTheme.font(17, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Invite team members to collaborate on your campaigns"
                textFormat: Text.PlainText
                font: AppTheme.font(14)
                color: AppTheme.txtSecondary
            }
        }

        // The cards are made as they scroll into view, one or two a row.
        GridView {
            id: grid
            objectName: "teamGrid"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: root.controller.view === PageView.Ready
            model: root.controller.view === PageView.Ready ? root.controller.members : null
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            cellWidth: root.wide ? Math.floor(width / 2) : width
            cellHeight: 104
            onContentYChanged: root.controller.scrolled(contentHeight + originY - height - contentY)
            onContentHeightChanged: if (contentHeight > 0) root.controller.scrolled(contentHeight + originY - height - contentY)
            onDragEnded: if (contentY - originY < -64) root.controller.refresh()

            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -(grid.contentY - grid.originY) - height
                pulled: -(grid.contentY - grid.originY)
                refreshing: root.controller.refreshing
                color: AppTheme.schemePrimary
                visible: refreshing || grid.contentY - grid.originY < 0
            }

            header: Item {
                width: grid.width
                height: counts.implicitHeight + 28
                RowLayout {
                    id: counts
                    objectName: "teamCounts"
                    y: 16
                    width: parent.width
                    spacing: 10
                    TeamCountCard { label: "Total"; count: root.controller.totalCount; tone: TeamTone.Primary }
                    TeamCountCard { label: "Admins"; count: root.controller.adminCount; tone: TeamTone.Info }
                    TeamCountCard { label: "Members"; count: root.controller.memberCount; tone: TeamTone.Accent }
                    TeamCountCard {
                        visible: root.controller.showsViewers
                        label: "Viewers"
                        count: root.controller.viewerCount
                        tone: TeamTone.Success
                    }
                }
            }

            delegate: Item {
                id: cell
                required property int index
                required property string name
                required property string email
                required property string avatar
                required property string initial
                required property string roleWord
                required property int roleTone
                required property string statusTag
                required property int statusTone
                required property bool isPrimary
                width: grid.cellWidth
                height: grid.cellHeight
                TeamTag { id: roleTag; visible: false; tone: cell.roleTone }
                ElegantCard {
                    objectName: "teamMember_" + cell.index
                    x: root.wide && cell.index % 2 === 1 ? 6 : 0
                    width: root.wide ? cell.width - 6 : cell.width
                    height: cell.height - 12
                    tappable: true
                    padding: 16
                    onTapped: root.controller.openMember(cell.index)
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        TeamAvatar {
                            objectName: "teamAvatar_" + cell.index
                            size: 48
                            source: cell.avatar
                            initial: cell.initial
                            toneColor: roleTag.toneColor
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                Layout.fillWidth: true
                                text: cell.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(15, 600)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                Layout.fillWidth: true
                                text: cell.email
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: AppTheme.font(13)
                                color: AppTheme.txtSecondary
                            }
                            Row {
                                spacing: 6
                                TeamTag { objectName: "teamRole_" + cell.index; text: cell.roleWord; tone: cell.roleTone }
                                TeamTag { objectName: "teamStatus_" + cell.index; text: cell.statusTag; tone: cell.statusTone }
                                TeamTag { visible: cell.isPrimary; text: "PRIMARY"; tone: TeamTone.Primary }
                            }
                        }
                        Icon { name: "chevronRight"; size: 18; color: AppTheme.txtTertiary }
                    }
                }
            }

            footer: Item {
                width: grid.width
                height: 56
                CircularLoader {
                    objectName: "teamLoadingMore"
                    anchors.centerIn: parent
                    visible: root.controller.loadingMore
                }
            }
        }
    }
}
