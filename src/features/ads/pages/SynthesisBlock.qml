pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The assistant's reading of the window: "What I am seeing" with one bullet per observation in
// one card, then "What I would do next" with one advisory card per recommendation; when both are
// empty, the card that says nothing has run yet. The sentences are AdsSynthesis's.
ColumnLayout {
    id: root
    property var observations: []
    // Maps of label, text and tone (ElegantTone).
    property var recommendations: []
    property string emptyText

    objectName: "adsSynthesis"
    spacing: 0

    ElegantCard {
        objectName: "adsSynthesisEmpty"
        Layout.fillWidth: true
        visible: root.observations.length === 0 && root.recommendations.length === 0
        padding: 16
        spacing: 8
        ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("What I am seeing") }
        Text {
            Layout.fillWidth: true
            text: root.emptyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            font: AppTheme.font(14, 400)
        }
    }

    ElegantSectionLabel {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        visible: root.observations.length > 0
        text: qsTr("What I am seeing")
    }
    ElegantCard {
        objectName: "adsObservations"
        Layout.fillWidth: true
        visible: root.observations.length > 0
        padding: 16
        spacing: 8
        Repeater {
            model: root.observations
            ElegantBulletRow {
                required property string modelData
                objectName: "adsObservation"
                Layout.fillWidth: true
                text: modelData
            }
        }
    }

    ElegantSectionLabel {
        Layout.fillWidth: true
        Layout.topMargin: root.observations.length > 0 ? 20 : 0
        Layout.bottomMargin: 8
        visible: root.recommendations.length > 0
        text: qsTr("What I would do next")
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: advisoryColumn
        Layout.fillWidth: true
        // Each card kept the eight pixels under it, the last one too.
        Layout.bottomMargin: 8
        visible: advisoryRepeater.count > 0
        spacing: 8
        Repeater {
            id: advisoryRepeater
            model: root.recommendations
            ElegantAdvisoryCard {
                required property var modelData
                objectName: "adsAdvisory"
                width: advisoryColumn.width
                height: Math.ceil(implicitHeight)
                label: modelData.label
                body: modelData.text
                tone: modelData.tone
            }
        }
    }
}
