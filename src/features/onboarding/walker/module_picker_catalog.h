#pragma once

// The catalogue of capabilities the module picker offers, read strictly: a text, flag or list key
// holding a value of another kind fails the whole reading (json::TypeError), so the picker shows
// its error view rather than a half-read list.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How far a capability is built; any other word, letter case included, is shipped.
enum class CapabilityStatus { shipped, partial, comingSoon };
CapabilityStatus capabilityStatusFromWire(const QString& word);

// How often a capability runs; any other word is once daily.
enum class CapabilityCadenceOption { realTime, twiceDaily, onceDaily };
CapabilityCadenceOption capabilityCadenceFromWire(const QString& word);

struct ModulePickerCatalogEntry {
    QString id;
    QString displayName;
    QString userFacingDescription;
    QString status = QStringLiteral("shipped");
    bool defaultChecked = false;
    bool isUserPickable = true;
    QStringList professionFit;
    // Absent when the entry has no list.
    std::optional<QStringList> cadenceOptions;
    std::optional<QString> outcomeGroup;
    bool requiresAssistedSetup = false;
    std::optional<QString> assistedCategory;

    static ModulePickerCatalogEntry fromJson(const Json& json);
};

struct ModulePickerCatalog {
    QList<ModulePickerCatalogEntry> entries;
    std::optional<QString> professionType;

    static ModulePickerCatalog fromJson(const Json& json);
};

// One row of the picker, made from a catalogue entry.
struct CapabilityEntry {
    QString id;
    QString displayName;
    QString description;
    CapabilityStatus status = CapabilityStatus::shipped;
    bool isUserPickable = true;
    bool requiresAssistedSetup = false;
    std::optional<QString> outcomeGroup;
    std::optional<QString> assistedCategory;
    bool defaultChecked = false;
    std::optional<QList<CapabilityCadenceOption>> cadenceOptions;

    // Coming soon and not set up by hand: shown greyed, taps ignored.
    bool isDisabled() const { return status == CapabilityStatus::comingSoon && !requiresAssistedSetup; }

    static CapabilityEntry fromWire(const ModulePickerCatalogEntry& entry);
};
