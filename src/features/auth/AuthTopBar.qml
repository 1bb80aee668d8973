pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The 52-pixel bar over the sign-in pages: an optional back button, no title, and at the
// right the theme, console and (when the page gives one) help actions.
Item {
    id: root
    property bool showBack: false
    property bool showHelp: false

    signal backClicked()
    signal helpClicked()

    implicitHeight: 52

    component BarAction: Item {
        id: action
        property string iconName
        property string tip
        signal clicked()
        implicitWidth: 36
        implicitHeight: 36
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: action.tip
        Keys.onReturnPressed: action.clicked()
        Keys.onSpacePressed: action.clicked()
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: mouse.containsPress ? AppTheme.subtleOverlay(0.10, AppTheme.isDark)
                 : mouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
            border.width: action.activeFocus ? 1.5 : 0
            border.color: AppTheme.withOpacity(AppTheme.accent, 0.6)
        }
        Icon {
            anchors.centerIn: parent
            name: action.iconName
            size: 18
            color: AppTheme.txtSecondary
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: action.clicked()
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        // The window's caption buttons take the top-right 138 px.
        anchors.rightMargin: 138
        spacing: 4

        BarAction {
            objectName: "authBackButton"
            visible: root.showBack
            iconName: "arrowLeft"
            tip: qsTr("Back")
            onClicked: root.backClicked()
        }
        Item { Layout.fillWidth: true }
        BarAction {
            objectName: "authThemeAction"
            iconName: AuthChrome.themeIcon
            tip: qsTr("Theme")
            onClicked: AuthChrome.cycleTheme()
        }
        BarAction {
            objectName: "authConsoleAction"
            iconName: "terminal"
            tip: qsTr("Console")
            onClicked: ShellChromeState.toggleConsole()
        }
        BarAction {
            objectName: "authHelpAction"
            visible: root.showHelp
            iconName: "help"
            tip: qsTr("Help")
            onClicked: root.helpClicked()
        }
    }
}
