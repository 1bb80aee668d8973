// The scaffold's bar instantiates the action component in its own context; Qt 6.4 cannot do
// that for a bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// "/team/member/<userId>": the header, the introduction, the permissions by area and the task
// counts, or the skeleton (kept under the old title and action during a reload) and the error
// view. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "teamMemberDetailPage"
    required property TeamMemberDetailController controller
    readonly property bool wide: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        actions: root.controller.showsEdit ? [editAction] : []

        ColumnLayout {
            objectName: "memberError"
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
                objectName: "memberErrorText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.controller.errorText.length > 0 ? root.controller.errorText : "Something went wrong"
                textFormat: Text.PlainText
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
            }
            PrimaryButton {
                objectName: "memberRetry"
                Layout.alignment: Qt.AlignHCenter
                text: "Try Again"
                onClicked: root.controller.load()
            }
        }

        Flickable {
            id: scroller
            objectName: "memberScroller"
            anchors.fill: parent
            visible: root.controller.view !== PageView.Error
            contentWidth: width
            contentHeight: Math.max(height + 1, body.implicitHeight + 32)
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            onDragEnded: if (contentY < -64) root.controller.load()

            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -scroller.contentY - height
                pulled: -scroller.contentY
                refreshing: root.controller.refreshing
                color: AppTheme.schemePrimary
                visible: refreshing || scroller.contentY < 0
            }

            ColumnLayout {
                id: body
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 16

                Loader {
                    Layout.fillWidth: true
                    Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                    sourceComponent: root.controller.view === PageView.Loading ? skeleton : content
                }
            }
        }
    }

    Component {
        id: editAction
        TextActionButton {
            objectName: "memberEdit"
            text: "Edit"
            iconName: "pencil"
            textColor: AppTheme.schemePrimary
            onClicked: root.controller.edit()
        }
    }

    Component {
        id: skeleton
        ColumnLayout {
            objectName: "memberSkeleton"
            spacing: 16
            ElegantCard {
                Layout.fillWidth: true
                padding: 20
                RowLayout {
                    spacing: 16
                    ShimmerLoader { circle: true; blockHeight: 72 }
                    ColumnLayout {
                        spacing: 8
                        ShimmerLoader { blockWidth: 180; blockHeight: 16; availableWidth: 200 }
                        ShimmerLoader { blockWidth: 140; blockHeight: 12; availableWidth: 200 }
                        Row {
                            spacing: 6
                            ShimmerLoader { blockWidth: 72; blockHeight: 16; availableWidth: 80 }
                            ShimmerLoader { blockWidth: 56; blockHeight: 16; availableWidth: 60 }
                        }
                    }
                }
            }
            ShimmerLoader { blockWidth: 120; blockHeight: 16; availableWidth: 200 }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: 6
                    delegate: ShimmerLoader { blockWidth: 150; blockHeight: 40; availableWidth: 160 }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: 4
                    delegate: ShimmerLoader { Layout.fillWidth: true; blockHeight: 72; availableWidth: 200 }
                }
            }
        }
    }

    Component {
        id: content
        ColumnLayout {
            spacing: 16
            TeamTag { id: roleTone; visible: false; tone: root.controller.roleTone }

            ElegantCard {
                objectName: "memberHeader"
                Layout.fillWidth: true
                padding: 20
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    TeamAvatar {
                        objectName: "memberAvatar"
                        Layout.alignment: Qt.AlignTop
                        size: 72
                        source: root.controller.avatar
                        initial: root.controller.initial
                        toneColor: roleTone.toneColor
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "memberName"
                            Layout.fillWidth: true
                            text: root.controller.name
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: AppTheme.font(20, 700)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.email
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(14)
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            objectName: "memberPhone"
                            visible: root.controller.phone.length > 0
                            Layout.fillWidth: true
                            text: root.controller.phone
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            spacing: 6
                            TeamTag { objectName: "memberRoleTag"; text: root.controller.roleName; tone: root.controller.roleTone }
                            TeamTag { objectName: "memberStatusTag"; text: root.controller.status; tone: root.controller.statusTone }
                            TeamTag { objectName: "memberPrimaryTag"; visible: root.controller.isPrimary; text: "PRIMARY"; tone: TeamTone.Primary }
                            TeamTag {
                                objectName: "memberJoinedTag"
                                visible: root.controller.joinedTag.length > 0
                                text: root.controller.joinedTag
                                tone: TeamTone.Secondary
                            }
                        }
                    }
                }
            }

            ElegantCard {
                objectName: "memberIntroduction"
                visible: root.controller.introduction.length > 0
                Layout.fillWidth: true
                padding: 16
                spacing: 8
                Text {
                    text: "Introduction"
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: root.controller.introduction
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.font(14)
                    color: AppTheme.txtSecondary
                }
            }

            ColumnLayout {
                objectName: "memberPermissions"
                visible: root.controller.permissionAreas.length > 0
                Layout.fillWidth: true
                spacing: 10
                Text {
                    text: "Permissions"
                    textFormat: Text.PlainText
                    font: AppTheme.font(17, 700)
                    color: AppTheme.txtPrimary
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                // until their next pass, and a resize before it would reach the deleted ones.
                Column {
                    id: permissionAreasColumn
                    Layout.fillWidth: true
                    visible: permissionAreasRepeater.count > 0
                    spacing: 10
                    Repeater {
                        id: permissionAreasRepeater
                        model: root.controller.permissionAreas
                        delegate: ColumnLayout {
                            id: area
                            required property var modelData
                            required property int index
                            objectName: "permissionArea_" + area.index
                            width: permissionAreasColumn.width
                            spacing: 6
                            Text {
                                objectName: "permissionAreaName_" + area.index
                                text: area.modelData.name
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 600)
                                color: AppTheme.txtSecondary
                            }
                            Flow {
                                id: tiles
                                Layout.fillWidth: true
                                spacing: 8
                                readonly property int perRow: root.wide ? 3 : 2
                                readonly property real tileWidth: (width - (perRow - 1) * spacing) / perRow
                                Repeater {
                                    model: area.modelData.tiles
                                    delegate: Rectangle {
                                        id: tile
                                        required property var modelData
                                        objectName: "permissionTile_" + tile.modelData.key
                                        width: tiles.tileWidth
                                        height: 40
                                        radius: 8
                                        color: AppTheme.bgCard
                                        border.width: 1
                                        border.color: AppTheme.bdrLight
                                        opacity: tile.modelData.granted ? 1 : 0.55
                                        RowLayout {
                                            anchors.fill: parent
                                            anchors.leftMargin: 10
                                            anchors.rightMargin: 10
                                            spacing: 8
                                            Icon {
                                                name: tile.modelData.granted ? "circleCheck" : "circleX"
                                                size: 16
                                                color: tile.modelData.granted ? AppTheme.successClr : AppTheme.txtTertiary
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                text: tile.modelData.label
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                maximumLineCount: 1
                                                font: AppTheme.font(13, 500)
                                                color: tile.modelData.granted ? AppTheme.txtPrimary : AppTheme.txtTertiary
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "memberTasks"
                Layout.fillWidth: true
                spacing: 10
                Text {
                    text: "Task Summary"
                    textFormat: Text.PlainText
                    font: AppTheme.font(17, 700)
                    color: AppTheme.txtPrimary
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.controller.taskCounts
                        delegate: ElegantCard {
                            id: stat
                            required property var modelData
                            required property int index
                            objectName: "memberTaskCount_" + stat.index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 76
                            padding: 10
                            TeamTag { id: statTone; visible: false; tone: stat.modelData.tone }
                            Text {
                                objectName: "memberTaskValue_" + stat.index
                                Layout.alignment: Qt.AlignHCenter
                                text: stat.modelData.count
                                textFormat: Text.PlainText
                                font: AppTheme.font(22, 700)
                                color: statTone.toneColor
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: stat.modelData.label
                                textFormat: Text.PlainText
                                font: AppTheme.font(12, 500)
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
            }
        }
    }
}
