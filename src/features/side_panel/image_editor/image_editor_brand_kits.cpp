/*
 * Finds the one brand kit the editor works with and copies its fields into the editor's own
 * struct. The lookup asks for the default first and lists the kits only when there is none, so the
 * usual case costs one request.
 */
#include "features/side_panel/image_editor/image_editor_brand_kits.h"

#include "models/brand_kit.h"
#include "net/dio_client.h"
#include "repositories/brand_kit_repository.h"

ImageEditorBrandKit ImageEditorUserBrandKits::fromBrandKit(const BrandKit& kit)
{
    // Turns an empty id into none, so callers need only test whether an id is there.
    const auto filled = [](const std::optional<QString>& id) { return id && !id->isEmpty() ? id : std::nullopt; };
    ImageEditorBrandKit read;
    read.logoFileId = filled(kit.logoFileId);
    read.monogramFileId = filled(kit.monogramFileId);
    read.watermarkFileId = filled(kit.watermarkFileId);
    read.fontFileIds = kit.fontFileIds.value_or(QStringList());
    // Colours that are not a JSON object become null, so a reader meets an object or null and
    // nothing else.
    read.brandColors = kit.brandColors && kit.brandColors->is_object() ? *kit.brandColors : Json(nullptr);
    read.bodyFont = kit.bodyFont;
    read.headingFont = kit.headingFont;
    return read;
}

QCoro::Task<std::optional<ImageEditorBrandKit>> ImageEditorUserBrandKits::brandKit()
{
    BrandKitRepository repository(m_http);
    QCoro::Task<std::optional<BrandKit>> reading = repository.getDefault();
    std::optional<BrandKit> kit = co_await std::move(reading);
    if (!kit) {
        QCoro::Task<QList<BrandKit>> listing = repository.list();
        const QList<BrandKit> kits = co_await std::move(listing);
        if (!kits.isEmpty()) kit = kits.first();
    }
    if (!kit) co_return std::nullopt;
    co_return fromBrandKit(*kit);
}
