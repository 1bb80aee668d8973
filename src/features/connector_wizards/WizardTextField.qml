import QtQuick
import QtQuick.Controls
import Morvane

// The wizards' input: the secondary background, a 6 px light outline that turns 1.5 px accent
// while focused; a masked field shows "•" and turns smart punctuation and prediction off.
TextField {
    id: input
    property bool masked: false
    property string keyboard: "text"
    placeholderTextColor: AppTheme.txtTertiary
    color: AppTheme.txtPrimary
    font: AppTheme.font(14, 400, 0)
    echoMode: input.masked ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    inputMethodHints: (input.masked ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText) : Qt.ImhNone) | Qt.ImhNoAutoUppercase
                      | (input.keyboard === "url" ? Qt.ImhUrlCharactersOnly
                         : input.keyboard === "email" ? Qt.ImhEmailCharactersOnly
                         : input.keyboard === "phone" ? Qt.ImhDialableCharactersOnly
                         : input.keyboard === "number" ? Qt.ImhDigitsOnly : Qt.ImhNone)
    selectByMouse: true
    leftPadding: 12
    rightPadding: 12
    topPadding: 12
    bottomPadding: 12
    background: Rectangle {
        radius: 6
        color: AppTheme.bgSecondary
        border.width: input.activeFocus ? 1.5 : 1
        border.color: input.activeFocus ? AppTheme.accent : AppTheme.bdrLight
    }
}
