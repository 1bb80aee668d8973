pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The frame of the sign-in pages and the contact page: the decorated backdrop, the top bar
// with the theme, console and optional help actions, and a centred scrolling column with the
// brand logo, the card holding the title, subtitle and the page's form, an optional footer and
// the version line. The page's form items go in as children, stacked in a column layout as
// wide as the card's content (use Layout.fillWidth):
//
//     AuthLayout {
//         title: "Reset Password"; subtitle: "..."
//         footer: Component { TextActionButton { ... } }
//         ColumnLayout { Layout.fillWidth: true; ... }   // the form
//     }
FocusScope {
    id: root

    property string title
    property string subtitle
    // Whether the top bar shows the help action; a tap on it emits helpRequested.
    property bool showHelp: false
    // Shown under the card, when given.
    property Component footer: null
    // Whether the top bar shows the back button; a tap on it emits backRequested.
    property bool showBackButton: false

    // The page decides where help and back lead.
    signal helpRequested()
    signal backRequested()

    default property alias content: form.data
    readonly property real contentWidth: AuthLayoutStyle.contentWidth(root.width)

    // Takes the keyboard focus away from whichever field has it.
    function dismissKeyboard() {
        focusSink.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }
    AuthDecorativeBackground {
        objectName: "authBackground"
        anchors.fill: parent
    }
    Item {
        id: focusSink
        focus: true
        activeFocusOnTab: false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AuthTopBar {
            objectName: "authTopBar"
            Layout.fillWidth: true
            showBack: root.showBackButton
            showHelp: root.showHelp
            onBackClicked: root.backRequested()
            onHelpClicked: root.helpRequested()
        }

        Flickable {
            id: flick
            objectName: "authScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, column.y + column.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds

            // A press on empty space ends the editing of a field.
            MouseArea {
                width: flick.contentWidth
                height: flick.contentHeight
                onPressed: mouse => {
                    root.dismissKeyboard()
                    mouse.accepted = false
                }
            }

            ColumnLayout {
                id: column
                objectName: "authColumn"
                width: root.contentWidth
                x: (flick.width - width) / 2
                y: AuthLayoutStyle.columnTop(root.height, flick.height, implicitHeight)
                spacing: 0

                TintedImage {
                    objectName: "authLogo"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: AuthLayoutStyle.logoSize
                    Layout.preferredHeight: AuthLayoutStyle.logoSize
                    source: AuthLayoutStyle.logoSource
                    color: AppTheme.txtPrimary
                }

                Item { Layout.preferredHeight: 40 }

                CleanContainer {
                    objectName: "authCard"
                    Layout.fillWidth: true
                    padding: 28

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            objectName: "authTitle"
                            Layout.fillWidth: true
                            text: root.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font: AppTheme.font(22, 700)
                            color: AppTheme.txtPrimary
                        }
                        Item { Layout.preferredHeight: 8 }
                        Text {
                            objectName: "authSubtitle"
                            Layout.fillWidth: true
                            text: root.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font: AppTheme.font(16)
                            lineHeight: 1.3
                            color: AppTheme.txtSecondary
                        }
                        Item { Layout.preferredHeight: 24 }
                        ColumnLayout {
                            id: form
                            objectName: "authForm"
                            Layout.fillWidth: true
                            spacing: 0
                        }
                    }
                }

                Item {
                    visible: !!root.footer
                    Layout.preferredHeight: 24
                }
                Loader {
                    objectName: "authFooter"
                    active: !!root.footer
                    visible: active
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: column.width
                    sourceComponent: root.footer
                }

                Item { Layout.preferredHeight: 40 }
                BrandFooter {
                    objectName: "authVersion"
                    Layout.alignment: Qt.AlignHCenter
                }
                Item { Layout.preferredHeight: 16 }
            }

            ThinScrollHandle {
                flickable: flick
            }
        }
    }

    // The developer console over the sign-in pages while it is open.
    DebugConsoleMount {
        anchors.fill: parent
    }
}
