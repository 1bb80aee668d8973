import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// A piece finished before this visit: one tappable card row of its mark, its title and its
// status ("Skipped", "Answered" or "Done"). A tap reopens the piece.
ElegantCard {
    id: root
    property string title
    property string status
    property bool skipped: false
    padding: 0
    tappable: true

    Item {
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + 32
        RowLayout {
            id: row
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 12
            Icon {
                name: root.skipped ? "skipForward" : "check"
                size: 16
                color: root.skipped ? AppTheme.txtTertiary : AppTheme.accent
            }
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(14, 600, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "compactPieceStatus"
                text: root.status
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400, 0)
                color: AppTheme.txtTertiary
            }
        }
    }
}
