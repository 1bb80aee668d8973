pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// Where the vertical flow lands for now: a note that the dashboard is being built, what the user
// picked, and a way to forget it and start over.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property StubLandingController controller

    PageTopBar {
        id: topBar
        width: root.width
        showBack: false
        fallbackRoute: "/dashboard"
    }

    Flickable {
        id: scroller
        objectName: "stubScroll"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: root.width
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ThinScrollBar {}

        Column {
            id: column
            y: 32
            width: Math.min(scroller.width - 64, 560)
            x: (scroller.width - width) / 2

            Text {
                objectName: "stubHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Your dashboard is being built"
                textFormat: Text.PlainText
                font: AppTheme.font(22, 600, 0)
                color: AppTheme.txtPrimary
            }
            Item { width: 1; height: 12 }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Iteration 1 placeholder. The real landing arrives later."
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Item { width: 1; height: 32 }
            CleanContainer {
                objectName: "stubPicks"
                width: parent.width
                padding: 24

                Column {
                    id: picks
                    Layout.fillWidth: true

                    Text {
                        width: parent.width
                        text: "WHAT YOU PICKED"
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 600, 1.2)
                        color: AppTheme.txtTertiary
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        objectName: "stubNothingPicked"
                        visible: root.controller.rows.length === 0
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "No selections recorded."
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 400, 0)
                        color: AppTheme.txtPrimary
                    }
                    Repeater {
                        model: root.controller.rows
                        delegate: Item {
                            id: pickRow
                            required property var modelData
                            required property int index
                            objectName: "stubRow_" + pickRow.index
                            width: picks.width
                            height: (pickRow.index > 0 ? 12 : 0) + Math.max(caption.implicitHeight, valueText.implicitHeight)
                            Text {
                                id: caption
                                objectName: "stubRowCaption"
                                y: pickRow.index > 0 ? 12 : 0
                                width: 100
                                text: pickRow.modelData.caption
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 400, 0)
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                id: valueText
                                objectName: "stubRowValue"
                                x: 100
                                y: caption.y
                                width: parent.width - 100
                                wrapMode: Text.Wrap
                                text: pickRow.modelData.value
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 400, 0)
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 24 }
            CleanButton {
                objectName: "stubResetButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: CleanButtonVariant.Outline
                text: "Reset and start over"
                onClicked: root.controller.resetAndStartOver()
            }
        }
    }
}
