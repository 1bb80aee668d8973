import QtQuick
import Morvane

// The shell's menu column at the router's location; its log upload row starts `uploads`. A
// file of its own, loaded when the column is first shown.
MenuListColumn {
    id: root
    property LogUploadController uploads: null
    location: RouterBridge.currentLocation
    onActionRequested: action => {
        if (action === MenuColumnModel.UploadLogs && root.uploads) root.uploads.start()
    }
}
