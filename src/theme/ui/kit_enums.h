#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The kit's enumerations, in their fixed order (views and callers index by position).
// QML reads enumeration values only when they begin with a capital, so the members are
// capitalised here (ElegantTone.Critical); their text forms keep the lower-case member names
// ("ElegantTone.critical").

namespace ElegantTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Critical, Warning, Success, Info, Neutral };
Q_ENUM_NS(Value)
} // namespace ElegantTone

namespace ElegantElevation {
Q_NAMESPACE
QML_ELEMENT
enum Value { Flat, Standard, Lifted };
Q_ENUM_NS(Value)
} // namespace ElegantElevation

namespace CleanButtonVariant {
Q_NAMESPACE
QML_ELEMENT
enum Value { Primary, Secondary, Outline, Ghost };
Q_ENUM_NS(Value)
} // namespace CleanButtonVariant

namespace PopupAlign {
Q_NAMESPACE
QML_ELEMENT
enum Value { Start, End, Center };
Q_ENUM_NS(Value)
} // namespace PopupAlign

namespace UnsavedChangesChoice {
Q_NAMESPACE
QML_ELEMENT
enum Value { Discard, Cancel, Save };
Q_ENUM_NS(Value)
} // namespace UnsavedChangesChoice


// "ElegantTone.critical" and the like.
QString elegantToneName(int tone);
QString elegantElevationName(int elevation);
QString cleanButtonVariantName(int variant);
QString popupAlignName(int align);
QString unsavedChangesChoiceName(int choice);
