import QtQuick
import QtQuick.Window

Window {
    id: root
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    title: "Trevik"
    color: "#FFF7F3EE"
}
