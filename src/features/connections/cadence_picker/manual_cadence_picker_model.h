#pragma once

// The state of the manual cadence picker: one of a few preset cadences, or a custom number of
// minutes, hours or days. It reports a chosen cadence in whole minutes (reported) only on the
// user's own actions: never when it starts, and never when the host hands it new minutes. A new
// value of the host's minutes restores the picker from it; the same value again changes nothing,
// so a host that echoes each report keeps what the user typed.

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <optional>

struct CadencePresetOption {
    QString label;
    int minutes = 0;
};

class ManualCadencePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(int minMinutes READ minMinutes WRITE setMinMinutes NOTIFY boundsChanged)
    Q_PROPERTY(int maxMinutes READ maxMinutes WRITE setMaxMinutes NOTIFY boundsChanged)
    // One map per preset chip: label, minutes, selected.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool customSelected READ customSelected NOTIFY changed)
    // The text of the custom number field.
    Q_PROPERTY(QString customText READ customText NOTIFY changed)
    Q_PROPERTY(Unit customUnit READ customUnit NOTIFY changed)
    Q_PROPERTY(QString unitLabel READ unitLabel NOTIFY changed)
    // The unit menu's rows: value (a Unit), label, icon, selected.
    Q_PROPERTY(QVariantList unitItems READ unitItems NOTIFY changed)
public:
    enum class Unit { Minutes, Hours, Days };
    Q_ENUM(Unit)

    explicit ManualCadencePickerModel(QObject* parent = nullptr);

    static QList<CadencePresetOption> defaultPresets();
    static int unitFactor(Unit unit);
    static QString unitName(Unit unit);

    int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    int minMinutes() const { return m_minMinutes; }
    void setMinMinutes(int value);
    int maxMinutes() const { return m_maxMinutes; }
    void setMaxMinutes(int value);
    void setPresets(QList<CadencePresetOption> presets);

    QVariantList chips() const;
    bool customSelected() const { return !m_selectedPreset.has_value(); }
    std::optional<int> selectedPreset() const { return m_selectedPreset; }
    QString customText() const { return m_customText; }
    int customValue() const { return m_customValue; }
    Unit customUnit() const { return m_customUnit; }
    QString unitLabel() const { return unitName(m_customUnit); }
    QVariantList unitItems() const;

    // The custom pair in minutes, when it lies within the bounds (both included).
    std::optional<int> resolveCustomMinutes() const;

    Q_INVOKABLE void selectPreset(int minutes);
    Q_INVOKABLE void selectCustom();
    // The number field's text as typed: a whole number above 0 becomes the custom value.
    Q_INVOKABLE void editCustomText(const QString& text);
    Q_INVOKABLE void chooseUnit(ManualCadencePickerModel::Unit unit);

Q_SIGNALS:
    void reported(int minutes);
    void minutesChanged();
    void boundsChanged();
    void changed();

private:
    void restoreFromMinutes(int minutes);
    void reportCustom();

    QList<CadencePresetOption> m_presets = defaultPresets();
    int m_minutes = 0;
    int m_minMinutes = 5;
    int m_maxMinutes = 1440;
    std::optional<int> m_selectedPreset;
    int m_customValue = 0;
    Unit m_customUnit = Unit::Days;
    QString m_customText;
};
