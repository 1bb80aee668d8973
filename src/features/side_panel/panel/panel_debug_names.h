#pragma once

// How the panel's enumerations print in debug lines: the type's name, a full stop and the
// member's name ("DocumentFormat.markdown", "_RowAction.insertAbove"). The row, column,
// download and "More" vocabularies are the panel's own and print with a leading underscore.

#include "models/document.h"
#include "models/document_format.h"
#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/grids/csv_grid_controller.h"
#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/panel/artifact_view_mode.h"
#include "features/side_panel/panel/panel_header_bar.h"

#include <QString>

namespace panel_debug {

QString debugName(ArtifactViewMode::Value mode);
QString debugName(DocumentFormat format);
QString debugName(DocumentStatus status);
QString debugName(ConvertSheetModel::ConvertTarget target);
QString debugName(panel_header::PublishArtifactKind kind);
QString debugName(CsvGridController::RowAction action);
QString debugName(CsvGridController::ColAction action);
QString debugName(panel_frame::DownloadTarget target);
QString debugName(panel_frame::KebabAction action);

} // namespace panel_debug
