import QtQuick
import Morvane
import Morvane.Onboarding

// One block of a plan page's loading placeholder: the shimmer base with a highlight that moves
// with the page's one sweep (base - highlight - base at the sweep's low, value and high); the
// plain base without a sweep.
Rectangle {
    id: root
    property PlanPlaceholderSweep sweep: null
    radius: 4
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: root.sweep ? root.sweep.low : 0; color: AppTheme.shimmerBg }
        GradientStop { position: root.sweep ? root.sweep.value : 0; color: AppTheme.shimmerHl }
        GradientStop { position: root.sweep ? root.sweep.high : 0; color: AppTheme.shimmerBg }
    }
}
