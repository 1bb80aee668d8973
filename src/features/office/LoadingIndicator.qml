import QtQuick
import Morvane

// The office's loading view: a spinner in the middle of the space it is given.
Item {
    id: root
    objectName: "officeLoading"
    CircularLoader {
        anchors.centerIn: parent
        size: 32
        color: AppTheme.schemePrimary
    }
}
