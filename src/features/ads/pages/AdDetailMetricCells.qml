import QtQuick
import QtQuick.Layouts
import Morvane

// The "Spend" and "CTR" cells of an audience or an ad, the CTR in its tone.
RowLayout {
    id: root
    property string spend
    property string ctr
    property int ctrTone: ElegantTone.Neutral
    spacing: 12
    ColumnLayout {
        spacing: 2
        Text { text: qsTr("Spend"); textFormat: Text.PlainText; font: AppTheme.font(11); color: AppTheme.txtTertiary }
        Text { objectName: "metricSpend"; text: root.spend; textFormat: Text.PlainText; font: AppTheme.font(13, 600); color: AppTheme.txtPrimary }
    }
    ColumnLayout {
        spacing: 2
        Text { text: qsTr("CTR"); textFormat: Text.PlainText; font: AppTheme.font(11); color: AppTheme.txtTertiary }
        Text {
            objectName: "metricCtr"
            text: root.ctr
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.toneColor(root.ctrTone)
        }
    }
}
