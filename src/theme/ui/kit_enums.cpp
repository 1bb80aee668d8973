/*
 * Builds text names for enum values from Qt's meta-object data, so a renamed enum member changes
 * its text as well.
 */
#include "theme/ui/kit_enums.h"

#include <QMetaEnum>

namespace {
template<typename E>
QString nameOf(const char* prefix, int value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(value);
    // A number outside the enum has no key and gives an empty string, without the prefix.
    if (!key) return {};
    QString member = QString::fromLatin1(key);
    // Only the first letter changes: 2 in CleanButtonVariant becomes CleanButtonVariant.outline.
    member[0] = member[0].toLower();
    return QLatin1String(prefix) + QLatin1Char('.') + member;
}
} // namespace

QString elegantToneName(int tone) { return nameOf<ElegantTone::Value>("ElegantTone", tone); }
QString elegantElevationName(int e) { return nameOf<ElegantElevation::Value>("ElegantElevation", e); }
QString cleanButtonVariantName(int v) { return nameOf<CleanButtonVariant::Value>("CleanButtonVariant", v); }
QString popupAlignName(int a) { return nameOf<PopupAlign::Value>("PopupAlign", a); }
QString unsavedChangesChoiceName(int c) { return nameOf<UnsavedChangesChoice::Value>("UnsavedChangesChoice", c); }
