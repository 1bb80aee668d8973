#pragma once

// The paged-list state machine of the core, creatable in QML (a page's controller usually
// makes it and installs the fetch; a QML-made one gets its fetch from C++ by objectName).

#include "view_models/paged_list_model.h"

#include <QtQml/qqmlregistration.h>

struct PagedListModelForeign {
    Q_GADGET
    QML_FOREIGN(PagedListModel)
    QML_NAMED_ELEMENT(PagedListModel)
};
