/*
 * Holds the single definition of the logging category that the header declares for its includers.
 */
#include "view_models/page_view.h"

Q_LOGGING_CATEGORY(lcPageState, "morvane.page")
