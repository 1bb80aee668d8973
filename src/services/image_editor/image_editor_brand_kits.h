#pragma once

// The user's brand kits as the image editor reads them: GET "/brand-kits/default" (404: there
// is none), else the first kit of GET "/brand-kits". Other failures are logged and passed on.

#include "services/image_editor/image_editor_brand_source.h"

class ImageEditorUserBrandKits final : public ImageEditorBrandSource {
public:
    QCoro::Task<std::optional<ImageEditorBrandKit>> brandKit() override;

    // The fields the editor reads of one kit record.
    static ImageEditorBrandKit fromJson(const Json& kit);
};
