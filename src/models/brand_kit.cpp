/*
 * Reads a brand kit from JSON, writes it back, and looks up the colours in its map. fromJson fills
 * the fields one by one and throws on the first value of a wrong kind. The colour map is kept
 * whole and unchecked inside, so colorText and textColors sort out its entries at the time of use.
 * toJson leaves out optional fields without a value, which keeps "not set" distinct from "set but
 * empty".
 */
#include "models/brand_kit.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace ex = json::exact;

namespace {

// Runs once per date, so a kit missing both gets two clock readings that may differ slightly. A
// later toJson writes them like dates the server sent.
QDateTime brandKitTime(const Json& obj, std::string_view key)
{
    // A present value of another kind than text fails; text that does not parse reads as now.
    return ex::isoTimeIfValid(obj, key).value_or(QDateTime::currentDateTime());
}

} // namespace

std::optional<QString> BrandKit::colorText(const QString& key) const
{
    // fromJson stores only objects, but the member is public, so the kind is checked again before
    // the lookup.
    if (!brandColors || !brandColors->is_object()) return std::nullopt;
    return ex::textIf(*brandColors, json::toStd(key));
}

QList<QPair<QString, QString>> BrandKit::textColors() const
{
    QList<QPair<QString, QString>> out;
    if (!brandColors || !brandColors->is_object()) return out;
    for (auto it = brandColors->begin(); it != brandColors->end(); ++it) {
        // Must come before get<std::string>, which throws on any other kind. For {"primary": "
        // #112233 ", "accent": 5, "secondary": " "} the result is the single pair (primary,
        // #112233): accent is skipped here, secondary once trimming leaves it empty.
        if (!it.value().is_string()) continue;
        const QString text = json::toQt(it.value().get<std::string>()).trimmed();
        if (!text.isEmpty()) out.append({json::toQt(it.key()), text});
    }
    return out;
}

BrandKit BrandKit::fromJson(const Json& obj)
{
    if (!obj.is_object()) ex::fail("brandKit", "a map", obj);
    BrandKit kit;
    kit.id = ex::text(obj, "id");
    kit.userId = ex::text(obj, "userId");
    kit.name = ex::text(obj, "name");
    kit.isDefault = ex::optBool(obj, "isDefault").value_or(false);
    kit.logoFileId = ex::optText(obj, "logoFileId");
    kit.monogramFileId = ex::optText(obj, "monogramFileId");
    kit.letterheadTemplateFileId = ex::optText(obj, "letterheadTemplateFileId");
    kit.deckTemplateFileId = ex::optText(obj, "deckTemplateFileId");
    kit.watermarkFileId = ex::optText(obj, "watermarkFileId");
    // The presence test is separate because strictTextList returns a plain list, which could not
    // tell a missing key from an empty list.
    if (ex::optList(obj, "fontFileIds")) kit.fontFileIds = ex::strictTextList(obj, "fontFileIds");
    // Copied because the pointer refers into obj; copies of the kit share the one constant map.
    if (const Json* colors = ex::optObject(obj, "brandColors")) kit.brandColors = std::make_shared<const Json>(*colors);
    kit.bodyFont = ex::optText(obj, "bodyFont");
    kit.headingFont = ex::optText(obj, "headingFont");
    kit.legalFooter = ex::optText(obj, "legalFooter");
    kit.houseTone = ex::optText(obj, "houseTone");
    kit.fontLicenseAttested = ex::optBool(obj, "fontLicenseAttested");
    kit.designLanguage = ex::optText(obj, "designLanguage");
    kit.status = ex::text(obj, "status", QStringLiteral("ACTIVE"));
    kit.createdAt = brandKitTime(obj, "createdAt");
    kit.updatedAt = brandKitTime(obj, "updatedAt");
    return kit;
}

Json BrandKit::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "userId", userId);
    json::put(out, "name", name);
    out["isDefault"] = isDefault;
    json::putIf(out, "logoFileId", logoFileId);
    json::putIf(out, "monogramFileId", monogramFileId);
    json::putIf(out, "letterheadTemplateFileId", letterheadTemplateFileId);
    json::putIf(out, "deckTemplateFileId", deckTemplateFileId);
    json::putIf(out, "watermarkFileId", watermarkFileId);
    // An empty list is still written, as [], so reading it back gives an empty list and not none.
    if (fontFileIds) out["fontFileIds"] = json::fromStringList(*fontFileIds);
    if (brandColors) out["brandColors"] = *brandColors;
    json::putIf(out, "bodyFont", bodyFont);
    json::putIf(out, "headingFont", headingFont);
    json::putIf(out, "legalFooter", legalFooter);
    json::putIf(out, "houseTone", houseTone);
    if (fontLicenseAttested) out["fontLicenseAttested"] = *fontLicenseAttested;
    json::putIf(out, "designLanguage", designLanguage);
    json::put(out, "status", status);
    json::put(out, "createdAt", json::isoString(createdAt));
    json::put(out, "updatedAt", json::isoString(updatedAt));
    return out;
}
