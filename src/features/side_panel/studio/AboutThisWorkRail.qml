pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// "About this work": the project's summary and its context files, in a 260 px scrolling column
// with a hairline at its left.
Rectangle {
    id: root
    objectName: "aboutThisWorkRail"
    property string projectId
    readonly property AboutThisWorkModel model: about

    implicitWidth: 260
    color: AppTheme.bgCard

    AboutThisWorkModel {
        id: about
        projectId: root.projectId
    }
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
                visible: about.loading
                text: "Loading…"
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "aboutEmpty"
                visible: about.empty
                text: "Nothing here yet."
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "aboutSummary"
                visible: about.summary.length > 0
                width: column.width
                text: about.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                lineHeight: 1.4
                color: AppTheme.txtSecondary
            }
            ElegantDivider {
                visible: about.files.length > 0
                width: column.width
            }
            Repeater {
                model: about.files
                delegate: ElegantBulletRow {
                    required property string modelData
                    width: column.width
                    text: modelData
                }
            }
        }
    }
}
