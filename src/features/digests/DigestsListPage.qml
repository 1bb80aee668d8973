pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Digests

// "/digests": the past digests under their date headings, loading further pages near the end.
// The controller decides every state; the page lays it out and reports the scroll.
RoutedPage {
    id: root
    objectName: "digestsListPage"
    required property DigestsListController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    function checkScroll() {
        if (list.visible) root.controller.onScroll(list.contentY - list.originY, Math.max(0, list.contentHeight - list.height))
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Your Digests")
        showBackButton: true
        fullWidth: true

        Item {
            anchors.fill: parent

            Column {
                objectName: "digestsSkeleton"
                x: Math.max(16, (parent.width - 800) / 2)
                y: 16
                width: Math.min(800, parent.width - 32)
                visible: root.controller.viewState === DigestsListController.Loading
                spacing: 12
                Repeater {
                    model: 5
                    delegate: Rectangle {
                        width: parent.width
                        height: 100
                        radius: 16
                        color: AppTheme.bgCard
                    }
                }
            }

            ColumnLayout {
                objectName: "digestsEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 360)
                visible: root.controller.viewState === DigestsListController.Empty
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "newspaper"
                    size: 64
                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.5)
                }
                Text {
                    objectName: "digestsEmptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("No digests yet")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(18, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Your daily briefs will appear here")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
            }

            ListView {
                id: list
                objectName: "digestsList"
                anchors.fill: parent
                visible: root.controller.viewState === DigestsListController.List
                clip: true
                spacing: 12
                model: root.controller.cards
                readonly property real side: Math.max(16, (width - 800) / 2)
                header: ColumnLayout {
                    width: list.width
                    spacing: 0
                    PageIntroCard {
                        Layout.fillWidth: true
                        Layout.leftMargin: list.side
                        Layout.rightMargin: list.side
                        Layout.topMargin: 16
                        pageKey: "digests"
                        eyebrow: qsTr("What are your")
                        title: qsTr("Digests")
                        description: qsTr("The morning / midday / evening summary of what's happening in your world. Email + in-app.")
                        example: qsTr("this morning's digest: \"Your opponent's manifesto leaked — here are the three commitments to watch.\"")
                    }
                }
                delegate: Item {
                    id: row
                    required property int index
                    required property string digestId
                    required property string typeLabel
                    required property string timeText
                    required property string preview
                    required property bool hasAudio
                    required property string heading
                    required property bool firstGroup
                    width: list.width
                    height: card.y + card.height
                    Text {
                        id: headingText
                        objectName: "digestsHeading_" + row.heading
                        x: list.side
                        y: row.heading.length > 0 && !row.firstGroup ? 16 : 0
                        visible: row.heading.length > 0
                        height: visible ? implicitHeight : 0
                        text: row.heading
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(12, 500, 1.0)
                    }
                    Item {
                        id: card
                        objectName: "digestCard_" + row.digestId
                        x: list.side
                        y: headingText.visible ? headingText.y + headingText.height + 12 : 0
                        width: list.width - 2 * list.side
                        height: Math.max(80, cardRow.implicitHeight + 32)
                        DecoratedBox {
                            anchors.fill: parent
                            decoration: AppTheme.cleanCardDecorationThemed({"color": AppTheme.bgCard}, AppTheme.isDark)
                        }
                        RowLayout {
                            id: cardRow
                            anchors.fill: parent
                            anchors.margins: 16
                            spacing: 12
                            Rectangle {
                                Layout.preferredWidth: 48
                                Layout.preferredHeight: 48
                                radius: 12
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: AppTheme.briefIndigo }
                                    GradientStop { position: 1; color: AppTheme.briefViolet }
                                }
                                Icon {
                                    objectName: "digestCardIcon"
                                    anchors.centerIn: parent
                                    name: row.hasAudio ? "volume" : "newspaper"
                                    size: 22
                                    color: AppTheme.white
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    Text {
                                        Layout.fillWidth: true
                                        text: row.typeLabel
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font(15, 700)
                                    }
                                    Text {
                                        text: row.timeText
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtSecondary
                                        font: AppTheme.font(13, 400)
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: row.preview
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13, 400)
                                }
                            }
                            Icon {
                                name: "chevronRight"
                                size: 18
                                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.5)
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.openRow(row.index)
                        }
                    }
                }
                footer: Item {
                    width: list.width
                    height: root.controller.loadingMore ? 64 : 16
                    CircularLoader {
                        objectName: "digestsLoadingMore"
                        anchors.centerIn: parent
                        visible: root.controller.loadingMore
                        size: 24
                        color: AppTheme.accent
                    }
                }
                onContentYChanged: root.checkScroll()
                onContentHeightChanged: root.checkScroll()
                onHeightChanged: root.checkScroll()
                onVisibleChanged: root.checkScroll()
                onDragEnded: if (pull.pulled > pull.threshold) root.controller.refresh()
            }

            PullRefreshIndicator {
                id: pull
                objectName: "digestsPull"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: list.visible && pulled > 0
                pulled: -(list.contentY - list.originY)
            }
        }
    }

    Connections {
        target: root.controller
        function onChanged() { root.checkScroll() }
    }
}
