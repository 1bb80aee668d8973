pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// One past audit: the status dot and label, the period, the people count above one, the
// summary and the platform chips. The whole card reports a tap.
CleanContainer {
    id: root
    property var card: ({})
    signal tapped()

    padding: 16
    spacing: 8
    readonly property color toneColor: root.card.statusTone === AuditTone.Success ? AppTheme.successClr
                                     : root.card.statusTone === AuditTone.Error ? AppTheme.schemeError : AppTheme.warningClr

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: root.toneColor }
        Text {
            objectName: "auditCardStatus"
            text: root.card.statusLabel || ""
            textFormat: Text.PlainText
            color: root.toneColor
            font: AppTheme.font(13, 600)
        }
        Text {
            objectName: "auditCardPeriod"
            Layout.fillWidth: true
            text: root.card.period || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
            font: AppTheme.font(13, 400)
        }
        Icon {
            visible: (root.card.userCount || "").length > 0
            name: "users"
            size: 14
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "auditCardUsers"
            visible: text.length > 0
            text: root.card.userCount || ""
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
            font: AppTheme.font(13, 500)
        }
        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary }
    }
    Text {
        objectName: "auditCardSummary"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.card.summary || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.txtPrimary
        font: AppTheme.font(14, 400)
    }
    Flow {
        Layout.fillWidth: true
        visible: (root.card.platforms || []).length > 0
        spacing: 6
        Repeater {
            model: root.card.platforms || []
            delegate: Rectangle {
                id: platformChip
                required property string modelData
                width: platformText.implicitWidth + 14
                height: platformText.implicitHeight + 6
                radius: 4
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.1)
                Text {
                    id: platformText
                    anchors.centerIn: parent
                    text: platformChip.modelData
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(11, 500)
                }
            }
        }
    }
    MouseArea {
        objectName: "auditCardTap"
        parent: root
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
