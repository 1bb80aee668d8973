pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// "About this work": the project's summary and its context files, in a 260 px scrolling column
// with a hairline at its left.
Rectangle {
    id: root
    objectName: "aboutThisWorkRail"
    required property AboutThisWorkModel model

    implicitWidth: 260
    color: AppTheme.bgCard

    Component.onCompleted: root.model.load()
    Rectangle {
        width: 0.5
        height: parent.height
        color: AppTheme.bdrHairline
    }
    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 20
        clip: true
        contentWidth: width
        contentHeight: column.height + 20
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
            spacing: 12
            ElegantSectionLabel { text: "About this work" }
            Text {
                objectName: "aboutLoading"
                visible: root.model.loading
                text: "Loading…"
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "aboutEmpty"
                visible: root.model.empty
                text: "Nothing here yet."
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "aboutSummary"
                visible: root.model.summary.length > 0
                width: column.width
                text: root.model.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                lineHeight: 1.4
                color: AppTheme.txtSecondary
            }
            ElegantDivider {
                visible: root.model.files.length > 0
                width: column.width
            }
            Repeater {
                model: root.model.files
                delegate: ElegantBulletRow {
                    required property string modelData
                    width: column.width
                    text: modelData
                }
            }
        }
    }
}
