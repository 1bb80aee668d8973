// The scaffold instantiates components of this file outside its creation context, which Qt 6.4
// refuses for bound components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Memory

// "/profile/playbooks/library/:tag": one library playbook in chapters, and its add. Going back
// tells the library whether it was added. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "playbookReadPage"
    background: Rectangle { color: AppTheme.bg }
    required property PlaybookReadController controller

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        backAction: function() { root.controller.back() }

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < -64) root.controller.reload()
            ColumnLayout {
                id: column
                width: scroller.width
                spacing: 20
                Repeater {
                    model: root.controller.loading ? 2 : 0
                    delegate: ShimmerListItem {
                        Layout.fillWidth: true
                        lineCount: 3
                    }
                }
                ElegantCard {
                    objectName: "readError"
                    visible: !root.controller.loading && root.controller.errorText.length > 0
                    Layout.fillWidth: true
                    padding: 16
                    RowLayout {
                        width: parent.width
                        Icon { name: "circleAlert"; size: 18; color: AppTheme.accent }
                        Text {
                            Layout.fillWidth: true
                            text: root.controller.errorText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14)
                            color: AppTheme.txtPrimary
                        }
                    }
                }
                RowLayout {
                    visible: !root.controller.loading && root.controller.errorText.length === 0
                    Layout.fillWidth: true
                    ElegantToneChip {
                        objectName: "readVertical"
                        label: root.controller.verticalLabel
                    }
                    Item { Layout.fillWidth: true }
                    ElegantToneChip {
                        objectName: "readAdded"
                        visible: root.controller.imported
                        label: qsTr("Added")
                        tone: ElegantTone.Success
                    }
                    PrimaryButton {
                        objectName: "readAdd"
                        visible: !root.controller.imported
                        enabled: !root.controller.importing
                        text: root.controller.importing ? "" : qsTr("Add to my playbooks")
                        onClicked: root.controller.add()
                        CircularLoader {
                            anchors.centerIn: parent
                            visible: root.controller.importing
                            size: 14
                            color: AppTheme.onAccent
                        }
                    }
                }
                PlaybookChaptersView {
                    visible: !root.controller.loading && root.controller.errorText.length === 0
                    Layout.fillWidth: true
                    text: root.controller.content
                }
            }
        }
    }
}
