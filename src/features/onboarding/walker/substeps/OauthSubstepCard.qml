pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One outside account to connect: the provider box with Connect (then "Open again"), the red
// error line and the grey info line, and once an attempt returned, "I've connected <label>".
// A provider outside the table shows only the unsupported view.
DecoratedBox {
    id: root
    objectName: "oauthSubstepCard"
    // Set by the walker page when it loads the card.
    property OauthSubstepCardState cardState: null
    readonly property bool supported: root.cardState !== null && root.cardState.supported

    implicitWidth: 560
    implicitHeight: (root.supported ? column.implicitHeight : unsupported.height) + 48

    Rectangle {
        id: unsupported
        objectName: "oauthUnsupported"
        visible: !root.supported
        x: 24
        y: 24
        width: root.width - 48
        height: unsupportedText.implicitHeight + 24
        radius: 10
        color: AppTheme.errorBg
        Text {
            id: unsupportedText
            x: 12
            y: 12
            width: parent.width - 24
            wrapMode: Text.Wrap
            text: "Unsupported provider: " + (root.cardState ? root.cardState.provider : "")
            textFormat: Text.PlainText
            font: AppTheme.font(13, 500, 0.1)
            color: AppTheme.schemeError
        }
    }

    Column {
        id: column
        visible: root.supported
        x: 24
        y: 24
        width: root.width - 48
        spacing: 12

        Text {
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.question : ""
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600, 0.1)
            color: AppTheme.txtPrimary
        }
        Text {
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.rationale : ""
            textFormat: Text.PlainText
            font: AppTheme.font(13, 400, 0.2)
            color: AppTheme.txtSecondary
        }

        Rectangle {
            objectName: "oauthProviderBox"
            width: column.width
            height: Math.max(72, texts.implicitHeight + 28)
            radius: 16
            color: AppTheme.bgSecondary
            border.width: 1
            border.color: AppTheme.bdrLight

            Rectangle {
                id: tile
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 6
                color: root.cardState && root.cardState.tileColor.length > 0 ? root.cardState.tileColor : AppTheme.black
                Image {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    sourceSize.width: 44
                    sourceSize.height: 44
                    fillMode: Image.PreserveAspectFit
                    source: root.cardState && root.cardState.icon.length > 0
                            ? "qrc:/" + root.cardState.icon.replace("assets/icons/", "assets/icons/marks/") : ""
                }
            }
            Column {
                id: texts
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: launch.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Connect with " + (root.cardState ? root.cardState.label : "")
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 600, 0.1)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "oauthSubtitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.cardState ? root.cardState.subtitle : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 400, 0.1)
                    color: AppTheme.txtTertiary
                }
            }
            PrimaryButton {
                id: launch
                objectName: "oauth-launch-button"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                height: 40
                borderRadius: 8
                text: root.cardState ? root.cardState.launchText : "Connect"
                enabled: root.cardState !== null && !root.cardState.connecting
                onClicked: if (root.cardState) root.cardState.connectAccount()
            }
        }

        Text {
            objectName: "oauthError"
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.error : ""
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400, 0.1)
            color: AppTheme.schemeError
        }
        Text {
            objectName: "oauthInfo"
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.info : ""
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400, 0.1)
            color: AppTheme.txtTertiary
        }
        PrimaryButton {
            objectName: "oauth-confirm-button"
            visible: root.cardState !== null && root.cardState.launched
            anchors.right: parent.right
            height: 44
            borderRadius: 8
            text: root.cardState ? root.cardState.confirmText : ""
            enabled: root.cardState !== null && !root.cardState.checking
            onClicked: if (root.cardState) root.cardState.confirm()
        }
    }
}
