pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The period report of one window: shimmering bars while it loads, the error (a tap retries),
// the window's empty text, or the report with its heading, context line, content (bullet rows
// or one paragraph) and when it was compiled.
Rectangle {
    id: root
    property var report: ({})
    property color moduleColor: AppTheme.accent
    readonly property int body: root.report.body !== undefined ? root.report.body : BriefingExpansion.Skeleton
    readonly property var bullets: root.report.bullets !== undefined ? root.report.bullets : []
    signal retry()

    objectName: "periodReportCard"
    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.withOpacity(root.moduleColor, 0.25)

    ColumnLayout {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        ColumnLayout {
            objectName: "reportSkeleton"
            visible: root.body === BriefingExpansion.Skeleton
            Layout.fillWidth: true
            spacing: 10
            ShimmerLoader { blockWidth: 180; blockHeight: 18 }
            ShimmerLoader { blockHeight: 12 }
            ShimmerLoader { blockHeight: 12 }
            ShimmerLoader { blockWidth: 240; blockHeight: 12 }
        }

        RowLayout {
            objectName: "reportError"
            visible: root.body === BriefingExpansion.Error
            spacing: 8
            Icon {
                name: "warning"
                size: 16
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "reportErrorText"
                Layout.fillWidth: true
                text: root.body === BriefingExpansion.Error ? root.report.text : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
        }

        Text {
            objectName: "reportHeading"
            Layout.fillWidth: true
            visible: root.body === BriefingExpansion.Empty || root.body === BriefingExpansion.Ready
            text: root.report.heading !== undefined ? root.report.heading : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(16, 600)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "reportContext"
            Layout.fillWidth: true
            visible: root.body === BriefingExpansion.Ready && text.length > 0
            text: root.report.contextLine !== undefined ? root.report.contextLine : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(12, 500)
            color: root.moduleColor
        }
        Text {
            objectName: "reportText"
            Layout.fillWidth: true
            visible: (root.body === BriefingExpansion.Empty || root.body === BriefingExpansion.Ready) && text.length > 0
            text: root.report.text !== undefined ? root.report.text : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: root.body === BriefingExpansion.Empty ? AppTheme.txtSecondary : AppTheme.txtPrimary
        }
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: bulletsColumn
            Layout.fillWidth: true
            visible: bulletsRepeater.count > 0
            spacing: 8
            Repeater {
                id: bulletsRepeater
                model: root.body === BriefingExpansion.Ready ? root.bullets : []
                delegate: ElegantBulletRow {
                    required property string modelData
                    required property int index
                    objectName: "reportBullet" + index
                    width: bulletsColumn.width
                    height: Math.ceil(implicitHeight)
                    text: modelData
                }
            }
        }
        Text {
            objectName: "reportCompiled"
            visible: root.body === BriefingExpansion.Ready && text.length > 0
            text: root.report.compiled !== undefined ? root.report.compiled : ""
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400)
            color: AppTheme.txtTertiary
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.report.tappable === true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.retry()
    }
}
