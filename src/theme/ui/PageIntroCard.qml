pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The band that opens a page in the assistant's voice: eyebrow, the page's name, what it holds
// and an example. The close button hides it for good on this page key (PageIntroState keeps
// that); the in-sheet copy always shows and cannot be hidden.
Item {
    id: root
    property string pageKey
    property string title
    property string description
    property string eyebrow
    property string example
    property bool inSheet: false
    // Made over the root's preferences and its other bands of the same page key.
    readonly property PageIntroState introState: KitParts.pageIntro(root)
    readonly property bool drawn: root.inSheet || root.introState.shown
    readonly property bool wideLayout: !root.inSheet && PageLayout.isExpanded(Window.window ? Window.window.width : root.width)

    visible: root.drawn
    implicitHeight: root.drawn ? band.height + (root.inSheet ? 0 : 20) : 0

    Binding { target: root.introState; property: "pageKey"; value: root.pageKey }
    Binding { target: root.introState; property: "title"; value: root.title }
    Binding { target: root.introState; property: "eyebrow"; value: root.eyebrow }
    Binding { target: root.introState; property: "example"; value: root.example }

    component TitleStack: ColumnLayout {
        spacing: 0
        Text {
            objectName: "introEyebrow"
            visible: root.introState.hasEyebrow
            text: root.introState.eyebrowText
            textFormat: Text.PlainText
            font: AppTheme.font(11, 400, 0.25)
            lineHeight: 1.1
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "introTitle"
            Layout.fillWidth: true
            Layout.topMargin: root.introState.hasEyebrow ? 4 : 0
            text: root.introState.titleText
            textFormat: Text.PlainText
            font: root.introState.hasEyebrow ? AppTheme.font(16, 600, 0.6) : AppTheme.font(14, 600, 0.2)
            lineHeight: root.introState.hasEyebrow ? 1.1 : 1.25
            color: AppTheme.txtPrimary
            elide: Text.ElideRight
            wrapMode: root.introState.hasEyebrow ? Text.NoWrap : Text.Wrap
            maximumLineCount: root.introState.hasEyebrow ? 1 : 2
        }
    }
    component DescriptionBlock: ColumnLayout {
        spacing: 2
        Text {
            objectName: "introDescription"
            Layout.fillWidth: true
            text: root.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14, 300, 0.25)
            lineHeight: 1.4
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "introExample"
            Layout.fillWidth: true
            visible: root.introState.exampleText.length > 0
            text: root.introState.exampleText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            font.weight: 300
            font.italic: true
            lineHeight: 1.35
            color: AppTheme.txtTertiary
        }
    }
    component DismissButton: Rectangle {
        objectName: "introDismiss"
        implicitWidth: 28
        implicitHeight: 28
        radius: 6
        color: dismissMouse.containsMouse ? AppTheme.withOpacity(AppTheme.txtSecondary, 0.08) : AppTheme.transparent
        Icon { anchors.centerIn: parent; name: "close"; size: 16; color: AppTheme.txtSecondary }
        MouseArea {
            id: dismissMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.introState.dismiss()
        }
        ToolTip.visible: dismissMouse.containsMouse
        ToolTip.text: "Hide this for now"
    }

    Rectangle {
        id: band
        objectName: "introBand"
        width: root.width
        height: (root.wideLayout ? wide.implicitHeight : compact.implicitHeight) + (root.inSheet ? 8 : 24)
        color: root.inSheet ? AppTheme.transparent : AppTheme.sidebarBackground
        Rectangle {
            visible: !root.inSheet
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.sidebarBorderColor
        }

        RowLayout {
            id: wide
            visible: root.wideLayout
            x: 20
            y: 12
            width: parent.width - 28
            spacing: 0
            Icon { name: "sparkles"; size: 16; color: AppTheme.accent; Layout.rightMargin: 12 }
            TitleStack { Layout.fillWidth: false }
            Rectangle {
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.preferredWidth: 1
                Layout.preferredHeight: 32
                color: AppTheme.withOpacity(AppTheme.sidebarBorderColor, 0.6)
            }
            DescriptionBlock { Layout.fillWidth: true }
            DismissButton { Layout.alignment: Qt.AlignTop }
        }

        ColumnLayout {
            id: compact
            visible: !root.wideLayout
            x: 20
            y: root.inSheet ? 8 : 12
            width: parent.width - (root.inSheet ? 40 : 28)
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Icon { name: "sparkles"; size: 16; color: AppTheme.accent; Layout.alignment: Qt.AlignTop }
                TitleStack { Layout.fillWidth: true }
                DismissButton { visible: !root.inSheet; Layout.alignment: Qt.AlignTop }
            }
            DescriptionBlock { Layout.fillWidth: true }
        }
    }
}
