#include "features/onboarding/walker/module_picker_catalog.h"

#include "utils/json_read.h"

using namespace json::exact;

CapabilityStatus capabilityStatusFromWire(const QString& word)
{
    if (word == QLatin1String("partial")) return CapabilityStatus::partial;
    if (word == QLatin1String("coming-soon")) return CapabilityStatus::comingSoon;
    return CapabilityStatus::shipped;
}

CapabilityCadenceOption capabilityCadenceFromWire(const QString& word)
{
    if (word == QLatin1String("real-time")) return CapabilityCadenceOption::realTime;
    if (word == QLatin1String("twice-daily")) return CapabilityCadenceOption::twiceDaily;
    return CapabilityCadenceOption::onceDaily;
}

ModulePickerCatalogEntry ModulePickerCatalogEntry::fromJson(const Json& json)
{
    ModulePickerCatalogEntry e;
    e.id = text(json, "id");
    e.displayName = text(json, "displayName");
    e.userFacingDescription = text(json, "userFacingDescription");
    e.status = text(json, "status", e.status);
    e.defaultChecked = optBool(json, "defaultChecked").value_or(false);
    e.isUserPickable = optBool(json, "isUserPickable").value_or(true);
    e.professionFit = textItems(optList(json, "professionFit"));
    optList(json, "requiredConnections");
    if (const Json* cadences = optList(json, "cadenceOptions")) e.cadenceOptions = textItems(cadences);
    e.outcomeGroup = optText(json, "outcomeGroup");
    e.requiresAssistedSetup = optBool(json, "requiresAssistedSetup").value_or(false);
    e.assistedCategory = optText(json, "assistedCategory");
    return e;
}

ModulePickerCatalog ModulePickerCatalog::fromJson(const Json& json)
{
    ModulePickerCatalog c;
    c.entries = recordList<ModulePickerCatalogEntry>(json, "entries", &ModulePickerCatalogEntry::fromJson);
    c.professionType = optText(json, "professionType");
    return c;
}

CapabilityEntry CapabilityEntry::fromWire(const ModulePickerCatalogEntry& entry)
{
    CapabilityEntry c;
    c.id = entry.id;
    c.displayName = entry.displayName;
    c.description = entry.userFacingDescription;
    c.status = capabilityStatusFromWire(entry.status);
    c.isUserPickable = entry.isUserPickable;
    c.requiresAssistedSetup = entry.requiresAssistedSetup;
    c.outcomeGroup = entry.outcomeGroup;
    c.assistedCategory = entry.assistedCategory;
    c.defaultChecked = entry.defaultChecked;
    if (entry.cadenceOptions) {
        QList<CapabilityCadenceOption> cadences;
        for (const QString& word : *entry.cadenceOptions) cadences << capabilityCadenceFromWire(word);
        c.cadenceOptions = cadences;
    }
    return c;
}
