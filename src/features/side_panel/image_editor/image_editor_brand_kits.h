#pragma once

// The user's brand kits as the image editor reads them, through the brand-kit repository: the
// default kit, else the first of the user's kits, else none. Failures pass on.

#include "features/side_panel/image_editor/image_editor_brand_source.h"

struct BrandKit;

class DioClient;

class ImageEditorUserBrandKits final : public ImageEditorBrandSource {
public:
    // http: what the kits are read through.
    explicit ImageEditorUserBrandKits(DioClient& http)
        : m_http(http)
    {
    }
    QCoro::Task<std::optional<ImageEditorBrandKit>> brandKit() override;

    // The fields the editor reads of one kit.
    static ImageEditorBrandKit fromBrandKit(const BrandKit& kit);

private:
    DioClient& m_http;
};
