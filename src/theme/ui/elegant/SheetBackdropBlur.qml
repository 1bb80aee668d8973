import QtQuick
import Qt5Compat.GraphicalEffects
import Morvane

// The blurred page behind a sheet (see SheetBackdrop).
GaussianBlur {
    source: ModalBackdrop.page
    deviation: 8
    radius: 20
    samples: 41
}
