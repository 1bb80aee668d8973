pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The standard toast card: variant bar, icon disc, title, message, action buttons, close.
Item {
    id: root
    property string title
    property string message
    property int variant: 0
    property var actionLabels: []
    readonly property color variantColor: AppTheme.toastVariantColor(root.variant)
    readonly property string variantIcon: ["check", "close", "info", "warning"][Math.max(0, Math.min(3, root.variant))]
    signal closeClicked()
    signal actionClicked(int index)

    implicitWidth: 4 + 12 + 28 + 12 + textColumn.implicitWidth + 8 + closeButton.width + 12
    implicitHeight: Math.max(textColumn.implicitHeight + 24, 52)

    DecoratedBox {
        anchors.fill: parent
        decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 6, shadow: AppTheme.shadowThemedMd }, AppTheme.isDark)
    }
    Item {
        anchors.fill: parent
        clip: true
        RoundedBox {
            // the bar, clipped to the card's left corners
            width: 10
            height: parent.height
            topLeftRadius: 6
            bottomLeftRadius: 6
            topRightRadius: 0
            bottomRightRadius: 0
            color: root.variantColor
        }
        Rectangle {
            x: 4
            width: 6
            height: parent.height
            color: AppTheme.bgCard
        }
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.margins: 12
            width: 28
            height: 28
            radius: 14
            color: AppTheme.withOpacity(root.variantColor, 0.12)
            Icon {
                objectName: "variantIcon"
                anchors.centerIn: parent
                name: root.variantIcon
                size: 16
                color: root.variantColor
            }
        }
        ColumnLayout {
            id: textColumn
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            Layout.alignment: Qt.AlignVCenter
            spacing: 0
            Text {
                objectName: "toastTitle"
                Layout.fillWidth: true
                Layout.maximumWidth: 380 - 64 - 36
                text: root.title
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600, 0.2)
                lineHeight: 1.4
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "toastMessage"
                visible: root.message.length > 0
                Layout.fillWidth: true
                Layout.maximumWidth: 380 - 64 - 36
                Layout.topMargin: 2
                text: root.message
                textFormat: Text.PlainText
                font: AppTheme.font(12, 300, 0.6)
                lineHeight: 1.4
                color: AppTheme.txtSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            Row {
                visible: root.actionLabels.length > 0
                Layout.topMargin: 8
                spacing: 8
                Repeater {
                    model: root.actionLabels
                    delegate: TextActionButton {
                        required property string modelData
                        required property int index
                        objectName: "toastAction" + index
                        text: modelData
                        font: AppTheme.font(12, 600)
                        textColor: root.variantColor
                        horizontalPadding: 8
                        verticalPadding: 4
                        onClicked: root.actionClicked(index)
                    }
                }
            }
        }
        Item {
            id: closeButton
            objectName: "toastClose"
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            width: 24
            height: 24
            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: 18
                color: closeMouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
            }
            Icon {
                anchors.centerIn: parent
                name: "close"
                size: 16
                color: AppTheme.txtSecondary
            }
            MouseArea {
                id: closeMouse
                anchors.centerIn: parent
                width: 36
                height: 36
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.closeClicked()
            }
        }
    }
}
