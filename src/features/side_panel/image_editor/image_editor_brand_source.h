#pragma once

// What the image editor reads of the user's brand kit, behind a seam of its own so that the
// editor's requests do not depend on how kits are stored: the default kit, else the first of
// the user's kits, else none. Failures of the lookup pass on to the caller.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

struct ImageEditorBrandKit {
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> watermarkFileId;
    QStringList fontFileIds;
    // Colour name to value, in the kit's order; null when the kit has none.
    Json brandColors;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
};

class ImageEditorBrandSource {
public:
    virtual ~ImageEditorBrandSource() = default;
    virtual QCoro::Task<std::optional<ImageEditorBrandKit>> brandKit() = 0;
};
