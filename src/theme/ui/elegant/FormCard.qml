import QtQuick
import Morvane

// Frames a section of form fields.
ElegantCard {
    padding: 16
    spacing: 12
}
