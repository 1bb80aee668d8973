// The scaffold instantiates the intro component in its own context; Qt 6.4 cannot do that for a
// bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// "/calendar": the office loading view, the error view with "Retry", or the calendar section
// under pull to refresh. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "calendarPage"
    required property CalendarPageController controller
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: "Calendar"
        showBackButton: true
        fullWidth: true
        intro: Component {
            PageIntroCard {
                objectName: "calendarIntro"
                pageKey: "calendar"
                eyebrow: "What is on your"
                title: "Calendar"
                description: "What's coming up across your work and personal life — events, meetings, deadlines I'm tracking."
                example: "the constituency rally on Saturday, the supplier call Tuesday morning."
            }
        }

        LoadingIndicator {
            anchors.fill: parent
            visible: root.controller.view === PageView.Loading
        }

        ColumnLayout {
            objectName: "calendarError"
            visible: root.controller.view === PageView.Error
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 12
            Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 56; color: AppTheme.txtSecondary }
            Text {
                objectName: "calendarErrorText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.controller.errorText
                textFormat: Text.PlainText
                font: AppTheme.font(15)
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "calendarRetry"
                Layout.alignment: Qt.AlignHCenter
                text: "Retry"
                font: AppTheme.font(14, 600)
                textColor: AppTheme.schemePrimary
                onClicked: root.controller.load()
            }
        }

        Flickable {
            id: scroller
            objectName: "calendarScroller"
            anchors.fill: parent
            visible: root.controller.view === PageView.Ready
            contentWidth: width
            contentHeight: Math.max(height + 1, section.implicitHeight)
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            onDragEnded: if (contentY < -64) root.controller.load()

            PullRefreshIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -scroller.contentY - height
                pulled: -scroller.contentY
                color: AppTheme.schemePrimary
                visible: scroller.contentY < 0
            }

            CalendarSection {
                id: section
                width: scroller.width
                controller: root.controller
                clearance: ShellFrameLayout.composerClearance("/calendar", ModalPresence.count)
            }
        }
    }
}
