#pragma once

// The publish action and its sheet as the header's views see them: the action is made by the
// panel's frame over the floating composer session of its root.

#include "features/side_panel/content/publish_action.h"

#include <QtQml/qqmlregistration.h>

struct PublishSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(PublishSheetModel)
    QML_NAMED_ELEMENT(PublishSheetModel)
    QML_UNCREATABLE("opened by the publish action")
};

struct PublishHeaderActionForeign {
    Q_GADGET
    QML_FOREIGN(PublishHeaderAction)
    QML_NAMED_ELEMENT(PublishHeaderAction)
    QML_UNCREATABLE("made by the panel's frame")
};
