#pragma once

// The saga review's list models as the grid view sees them: made by the review artifact, read
// through their roles and enumerations.

#include "features/side_panel/saga_review/saga_review_rows.h"

#include <QtQml/qqmlregistration.h>

struct SagaReviewRowsModelForeign {
    Q_GADGET
    QML_FOREIGN(SagaReviewRowsModel)
    QML_NAMED_ELEMENT(SagaReviewRowsModel)
    QML_UNCREATABLE("made by the saga review")
};

struct SagaReviewSectionsModelForeign {
    Q_GADGET
    QML_FOREIGN(SagaReviewSectionsModel)
    QML_NAMED_ELEMENT(SagaReviewSectionsModel)
    QML_UNCREATABLE("made by the saga review")
};
