#include "features/office/office_look.h"

#include "models/task_visuals.h"
#include "theme/app_theme.h"

QColor OfficeLook::toneColor(int tone, const QColor& secondary, const QColor& tertiary, const QColor& accent)
{
    switch (OfficeTone::Value(tone)) {
    // The status tones of the task pills, so a section or column matches its pills.
    case OfficeTone::Danger: return *task_visuals::toneColor(TaskStatusTone::red);
    case OfficeTone::Warning: return AppTheme::toneColor(1);
    case OfficeTone::Success: return *task_visuals::toneColor(TaskStatusTone::green);
    case OfficeTone::Info: return *task_visuals::toneColor(TaskStatusTone::blue);
    case OfficeTone::Tertiary: return tertiary;
    case OfficeTone::Accent: return accent;
    case OfficeTone::Secondary: break;
    }
    return secondary;
}
