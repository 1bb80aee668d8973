// Its rows' loaders make components of this file, which Qt 6.4 refuses for bound components,
// so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Help

// "/profile/what-i-make": the kinds of output the assistant may produce, grouped by category,
// each switched on or off at once. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "whatIMakePage"
    required property WhatIMakeController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: "What I can make"

        Flickable {
            id: scroller
            objectName: "whatIMakeScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 40
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            readonly property real inset: Math.max(16, (width - 800) / 2)
            onDragEnded: if (contentY < -64 && root.controller.view !== PageView.Loading) root.controller.load()

            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -scroller.contentY - height
                pulled: -scroller.contentY
                threshold: 64
                refreshing: root.controller.view === PageView.Loading
                visible: scroller.contentY < 0
            }

            ColumnLayout {
                id: body
                x: scroller.inset
                y: 20
                width: scroller.width - 2 * scroller.inset
                spacing: 12

                PageIntroCard {
                    Layout.fillWidth: true
                    pageKey: "what-i-make"
                    eyebrow: "What"
                    title: "I can make"
                    description: "Trevik can draft, write, and produce content on your behalf. Turn on the types of output you want it to create for you."
                    example: "\u201CDraft a two-page proposal I can download and send.\u201D"
                }

                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones.
                Column {
                    id: placeholdersColumn
                    Layout.fillWidth: true
                    visible: placeholdersRepeater.count > 0
                    spacing: 12
                    Repeater {
                        id: placeholdersRepeater
                        model: root.controller.view === PageView.Loading ? 4 : 0
                        delegate: Rectangle {
                            objectName: "skillPlaceholder"
                            width: placeholdersColumn.width
                            height: 76
                            radius: 6
                            color: AppTheme.subtleOverlay(0.05, AppTheme.isDark)
                        }
                    }
                }

                ElegantCard {
                    objectName: "skillsError"
                    visible: root.controller.view === PageView.Error
                    Layout.fillWidth: true
                    padding: 16
                    accent: AppTheme.toneColor(ElegantTone.Critical)
                    Text {
                        Layout.fillWidth: true
                        text: root.controller.error
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                    }
                }

                ElegantCard {
                    objectName: "skillsEmpty"
                    visible: root.controller.view === PageView.Empty
                    Layout.fillWidth: true
                    padding: 16
                    Text {
                        text: "Nothing here yet"
                        textFormat: Text.PlainText
                        font: AppTheme.font(15, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        text: "More outputs will appear here as Trevik expands what it can create for you."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                }

                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones.
                Column {
                    id: skillRowsColumn
                    Layout.fillWidth: true
                    visible: skillRowsRepeater.count > 0
                    spacing: 12
                    Repeater {
                        id: skillRowsRepeater
                        model: root.controller.view === PageView.Ready ? root.controller.rows : []
                        delegate: Loader {
                            id: row
                            required property var modelData
                            width: skillRowsColumn.width
                            height: item ? Math.ceil((item as Item).implicitHeight) : 0
                            sourceComponent: row.modelData.kind === "category" ? categoryRow : skillRow

                            Component {
                                id: categoryRow
                                ElegantSectionLabel {
                                    objectName: "skillCategory"
                                    topPadding: 8
                                    text: row.modelData.text
                                }
                            }
                            Component {
                                id: skillRow
                                ElegantCard {
                                    objectName: "skillCard_" + row.modelData.key
                                    padding: 16
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 12
                                        Text {
                                            Layout.fillWidth: true
                                            text: row.modelData.label
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: AppTheme.font(17, 600)
                                            color: AppTheme.txtPrimary
                                        }
                                        ElegantSwitch {
                                            objectName: "skillSwitch_" + row.modelData.key
                                            value: row.modelData.enabled
                                            enabled: row.modelData.switchable
                                            onToggled: root.controller.toggle(row.modelData.key)
                                        }
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        Layout.topMargin: 4
                                        text: row.modelData.description
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font: AppTheme.bodySmall
                                        color: AppTheme.txtSecondary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
