/*
 * Keeps an optional selected preset next to a custom value with its unit and field text. Host
 * input (minutes, presets) goes through restoreFromMinutes, which rebuilds that state and emits
 * changed but never reported. User actions alter one part of the state, emit changed, and then
 * report minutes. Custom values pass through resolveCustomMinutes first, so a pair outside the
 * bounds is not reported.
 */
#include "features/connections/cadence_picker/manual_cadence_picker_model.h"

#include <QVariantMap>

ManualCadencePickerModel::ManualCadencePickerModel(QObject* parent)
    : QObject(parent)
{
    // m_minutes starts at 0, which matches no default preset and divides evenly by 1440, so the
    // picker opens as custom with 0 days and the text "0".
    restoreFromMinutes(m_minutes);
}

QList<CadencePresetOption> ManualCadencePickerModel::defaultPresets()
{
    return {{QStringLiteral("Every 15 min"), 15},
            {QStringLiteral("Every hour"), 60},
            {QStringLiteral("Every 4 hours"), 240},
            {QStringLiteral("Every 6 hours"), 360},
            {QStringLiteral("Every day"), 1440}};
}

int ManualCadencePickerModel::unitFactor(Unit unit)
{
    switch (unit) {
    case Unit::Minutes: return 1;
    case Unit::Hours: return 60;
    case Unit::Days: return 1440;
    }
    return 1;
}

QString ManualCadencePickerModel::unitName(Unit unit)
{
    switch (unit) {
    case Unit::Minutes: return QStringLiteral("Minutes");
    case Unit::Hours: return QStringLiteral("Hours");
    case Unit::Days: return QStringLiteral("Days");
    }
    return {};
}

void ManualCadencePickerModel::setMinutes(int minutes)
{
    // An equal value returns before the restore, so setting the same number again leaves a
    // half-typed custom text alone.
    if (m_minutes == minutes) return;
    m_minutes = minutes;
    restoreFromMinutes(minutes);
    Q_EMIT minutesChanged();
}

void ManualCadencePickerModel::setMinMinutes(int value)
{
    if (m_minMinutes == value) return;
    m_minMinutes = value;
    Q_EMIT boundsChanged();
}

void ManualCadencePickerModel::setMaxMinutes(int value)
{
    if (m_maxMinutes == value) return;
    m_maxMinutes = value;
    Q_EMIT boundsChanged();
}

void ManualCadencePickerModel::setPresets(QList<CadencePresetOption> presets)
{
    m_presets = std::move(presets);
    restoreFromMinutes(m_minutes);
}

// A matching preset wins; otherwise the largest unit that divides the minutes exactly is used.
// Without a matching preset, 2880 becomes 2 days, 120 becomes 2 hours and 90 stays 90 minutes.
void ManualCadencePickerModel::restoreFromMinutes(int minutes)
{
    m_selectedPreset.reset();
    for (const CadencePresetOption& preset : m_presets) {
        if (preset.minutes != minutes) continue;
        m_selectedPreset = minutes;
        // A preset fills the custom pair too, in plain minutes: after restoring 240, switching to
        // custom offers 240 minutes rather than 4 hours.
        m_customValue = minutes;
        m_customUnit = Unit::Minutes;
    }
    if (!m_selectedPreset) {
        // The non-negative remainder; the division drops the fraction.
        const auto remainder = [minutes](int by) { return ((minutes % by) + by) % by; };
        if (remainder(1440) == 0) {
            m_customUnit = Unit::Days;
            m_customValue = minutes / 1440;
        } else if (remainder(60) != 0) {
            m_customUnit = Unit::Minutes;
            m_customValue = minutes;
        } else {
            m_customUnit = Unit::Hours;
            m_customValue = minutes / 60;
        }
    }
    m_customText = QString::number(m_customValue);
    Q_EMIT changed();
}

QVariantList ManualCadencePickerModel::chips() const
{
    QVariantList out;
    for (const CadencePresetOption& preset : m_presets)
        out << QVariantMap{{"label", preset.label}, {"minutes", preset.minutes}, {"selected", m_selectedPreset == preset.minutes}};
    return out;
}

QVariantList ManualCadencePickerModel::unitItems() const
{
    QVariantList out;
    const std::pair<Unit, const char*> rows[] = {{Unit::Minutes, "clock"}, {Unit::Hours, "clock"}, {Unit::Days, "calendar"}};
    for (const auto& [unit, icon] : rows)
        out << QVariantMap{{"value", QVariant::fromValue(unit)},
                           {"label", unitName(unit)},
                           {"icon", QString::fromLatin1(icon)},
                           {"selected", unit == m_customUnit}};
    return out;
}

std::optional<int> ManualCadencePickerModel::resolveCustomMinutes() const
{
    // The product is taken in 64 bits because a large typed number of days can exceed int. Once it
    // lies between two int bounds, the cast back loses nothing. With the default maximum of 1440,
    // 2 days gives 2880 and so no value.
    const qint64 total = qint64(m_customValue) * unitFactor(m_customUnit);
    if (total < m_minMinutes || total > m_maxMinutes) return std::nullopt;
    return int(total);
}

void ManualCadencePickerModel::reportCustom()
{
    if (const std::optional<int> minutes = resolveCustomMinutes()) Q_EMIT reported(*minutes);
}

void ManualCadencePickerModel::selectPreset(int minutes)
{
    if (m_selectedPreset == minutes) return;
    // The custom pair is left as it was, so selectCustom can return to it and report it.
    m_selectedPreset = minutes;
    Q_EMIT changed();
    Q_EMIT reported(minutes);
}

void ManualCadencePickerModel::selectCustom()
{
    if (!m_selectedPreset) return;
    m_selectedPreset.reset();
    Q_EMIT changed();
    reportCustom();
}

void ManualCadencePickerModel::editCustomText(const QString& text)
{
    if (m_customText != text) {
        // The text is kept even when it is no valid number, so the field shows what was typed
        // while m_customValue holds the last valid one.
        m_customText = text;
        Q_EMIT changed();
    }
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0) return;
    m_customValue = value;
    reportCustom();
}

void ManualCadencePickerModel::chooseUnit(Unit unit)
{
    if (unit == m_customUnit) return;
    m_customUnit = unit;
    Q_EMIT changed();
    reportCustom();
}
