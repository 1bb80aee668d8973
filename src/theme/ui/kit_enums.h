#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The kit's enumerations, in their fixed order (views and callers index by position).
// In QML: ElegantTone.critical, CleanButtonVariant.ghost, ...

namespace ElegantTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { critical, warning, success, info, neutral };
Q_ENUM_NS(Value)
} // namespace ElegantTone

namespace ElegantElevation {
Q_NAMESPACE
QML_ELEMENT
enum Value { flat, standard, lifted };
Q_ENUM_NS(Value)
} // namespace ElegantElevation

namespace CleanButtonVariant {
Q_NAMESPACE
QML_ELEMENT
enum Value { primary, secondary, outline, ghost };
Q_ENUM_NS(Value)
} // namespace CleanButtonVariant

namespace PopupAlign {
Q_NAMESPACE
QML_ELEMENT
enum Value { start, end, center };
Q_ENUM_NS(Value)
} // namespace PopupAlign

namespace UnsavedChangesChoice {
Q_NAMESPACE
QML_ELEMENT
enum Value { discard, cancel, save };
Q_ENUM_NS(Value)
} // namespace UnsavedChangesChoice

namespace ShellMode {
Q_NAMESPACE
QML_ELEMENT
enum Value { dashboard, conversation, setup, commandCenter, settings, scope };
Q_ENUM_NS(Value)
} // namespace ShellMode

// "ElegantTone.critical" and the like.
QString elegantToneName(int tone);
QString elegantElevationName(int elevation);
QString cleanButtonVariantName(int variant);
QString popupAlignName(int align);
QString unsavedChangesChoiceName(int choice);
QString shellModeName(int mode);
