#pragma once

// The core's page state enum for QML: `controller.view === PageView.Ready`.

#include "view_models/page_view.h"

#include <QtQml/qqmlregistration.h>

namespace PageViewForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(PageView)
QML_NAMED_ELEMENT(PageView)
} // namespace PageViewForeign
