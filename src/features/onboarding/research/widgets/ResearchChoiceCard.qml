pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The choice offered before research starts: look the user up automatically (recommended), or
// let them answer a few questions themselves.
Column {
    id: root
    objectName: "researchChoiceCard"
    signal automaticChosen()
    signal selfChosen()
    spacing: 0

    Item { width: 1; height: 8 }
    Text {
        width: root.width
        wrapMode: Text.Wrap
        text: "How would you like to fill in your background?"
        textFormat: Text.PlainText
        font: AppTheme.font(20, 600, 0)
        color: AppTheme.txtPrimary
    }
    Item { width: 1; height: 8 }
    Text {
        width: root.width
        wrapMode: Text.Wrap
        text: "We can look up publicly available information, or you can walk through a few quick questions yourself."
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
    Item { width: 1; height: 24 }
    Rectangle {
        width: root.width
        height: rows.implicitHeight + 40
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrLight
        Column {
            id: rows
            x: 20
            y: 20
            width: parent.width - 40
            ResearchChoiceRow {
                objectName: "researchChoiceAutomatic"
                width: rows.width
                iconName: "search"
                title: "Look me up automatically"
                subtitle: "We research you from public sources and your connected accounts. You review and edit what we find. Takes 2 to 3 minutes."
                recommended: true
                onTapped: root.automaticChosen()
            }
            Item { width: 1; height: 12 }
            Rectangle { width: rows.width; height: 1; color: AppTheme.withOpacity(AppTheme.bdrLight, 0.5) }
            Item { width: 1; height: 12 }
            ResearchChoiceRow {
                objectName: "researchChoiceSelf"
                width: rows.width
                iconName: "pencil"
                title: "I'll tell you myself"
                subtitle: "Answer 4 to 6 focused questions. Takes about 2 minutes."
                onTapped: root.selfChosen()
            }
            Item { width: 1; height: 16 }
            Text {
                width: rows.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Both paths build the same profile for the engine to work from."
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300, 0)
                color: AppTheme.txtTertiary
            }
        }
    }
}
