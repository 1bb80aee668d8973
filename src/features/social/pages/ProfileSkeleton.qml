import QtQuick
import QtQuick.Layouts
import Morvane

// The profile's place while it loads: a circle beside two bars.
CleanContainer {
    objectName: "profileSkeleton"
    padding: 16
    RowLayout {
        spacing: 12
        Rectangle { Layout.preferredWidth: 56; Layout.preferredHeight: 56; radius: 28; color: AppTheme.bgTertiary }
        ColumnLayout {
            spacing: 8
            Rectangle { Layout.preferredWidth: 140; Layout.preferredHeight: 16; radius: 4; color: AppTheme.bgTertiary }
            Rectangle { Layout.preferredWidth: 200; Layout.preferredHeight: 12; radius: 4; color: AppTheme.bgTertiary }
        }
    }
}
