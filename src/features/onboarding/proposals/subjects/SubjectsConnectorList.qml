pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The connectors of an opened card under a thin rule, one row each; nothing without connectors.
Column {
    id: root
    property var rows: []
    signal connectClicked(string slug)
    signal setUpClicked(string slug)

    visible: root.rows.length > 0
    Rectangle {
        width: root.width
        height: 1
        color: AppTheme.bdrHairline
    }
    Repeater {
        model: root.rows.length
        delegate: SubjectsConnectorRow {
            required property int index
            objectName: "connectorRow_" + index
            width: root.width
            row: root.rows[index] ?? ({})
            onConnectClicked: slug => root.connectClicked(slug)
            onSetUpClicked: slug => root.setUpClicked(slug)
        }
    }
}
