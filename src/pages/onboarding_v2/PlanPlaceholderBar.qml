import QtQuick
import Morvane

// One block of a plan page's loading placeholder: the shimmer base with a highlight that moves
// with the page's one sweep (base - highlight - base at the sweep's low, value and high).
Rectangle {
    id: root
    required property PlanPlaceholderSweep sweep
    radius: 4
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: root.sweep.low; color: AppTheme.shimmerBg }
        GradientStop { position: root.sweep.value; color: AppTheme.shimmerHl }
        GradientStop { position: root.sweep.high; color: AppTheme.shimmerBg }
    }
}
