import QtQuick
import Morvane

// Shows the update notice while it is on screen; draws nothing itself.
Item {
    id: root
    visible: false
    Component.onCompleted: AppRoot.update.attachNoticeObserver()
    Component.onDestruction: AppRoot.update.detachNoticeObserver()
}
