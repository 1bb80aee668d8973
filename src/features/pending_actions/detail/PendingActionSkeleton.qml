import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// While the record loads: one placeholder card in the shimmer colours.
ColumnLayout {
    id: root
    spacing: 0

    ElegantCard {
        Layout.fillWidth: true
        padding: 20
        spacing: 12
        Rectangle { Layout.preferredWidth: 180; Layout.preferredHeight: 18; radius: 4; color: AppTheme.shimmerHl }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 12; radius: 4; color: AppTheme.shimmerBg }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 12; radius: 4; color: AppTheme.shimmerBg }
        RowLayout {
            spacing: 12
            Rectangle { Layout.preferredWidth: 110; Layout.preferredHeight: 40; radius: 8; color: AppTheme.shimmerHl }
            Rectangle { Layout.preferredWidth: 110; Layout.preferredHeight: 40; radius: 8; color: AppTheme.shimmerHl }
        }
    }
    Item { Layout.preferredHeight: 140 }
}
