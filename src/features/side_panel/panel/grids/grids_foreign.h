#pragma once

// The side panel's grid, workbook, chapter rail, convert and saga review models as their views
// see them. The grid views make their models and hand them the artifact; the convert action is
// made by the panel's frame.

#include "features/side_panel/grids/chapter_rail_model.h"
#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/grids/csv_grid_controller.h"
#include "features/side_panel/grids/xlsx_viewer_model.h"
#include "features/side_panel/saga_review/saga_review_artifact.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct CsvGridControllerForeign {
    Q_GADGET
    QML_FOREIGN(CsvGridController)
    QML_NAMED_ELEMENT(CsvGridController)
};

struct XlsxViewerModelForeign {
    Q_GADGET
    QML_FOREIGN(XlsxViewerModel)
    QML_NAMED_ELEMENT(XlsxViewerModel)
};

struct ChapterRailModelForeign {
    Q_GADGET
    QML_FOREIGN(ChapterRailModel)
    QML_NAMED_ELEMENT(ChapterRailModel)
    QML_UNCREATABLE("made by the controller of the view that shows the rail")
};

struct ConvertSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(ConvertSheetModel)
    QML_NAMED_ELEMENT(ConvertSheetModel)
    QML_UNCREATABLE("opened by the convert action")
};

struct SagaReviewGridArtifactForeign {
    Q_GADGET
    QML_FOREIGN(SagaReviewGridArtifact)
    QML_NAMED_ELEMENT(SagaReviewGridArtifact)
    QML_UNCREATABLE("opened by the panel controller")
};

struct ConvertHeaderActionForeign {
    Q_GADGET
    QML_FOREIGN(ConvertHeaderAction)
    QML_NAMED_ELEMENT(ConvertHeaderAction)
    QML_UNCREATABLE("made by the panel's frame")
};

struct GridColumnLayoutForeign {
    Q_GADGET
    QML_FOREIGN(GridColumnLayout)
    QML_NAMED_ELEMENT(GridColumnLayout)
    QML_UNCREATABLE("held by the grid's model")
};
