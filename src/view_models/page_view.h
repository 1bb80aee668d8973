#pragma once

// What a page shows, the one enum every page of a feature publishes (a page with states of its own
// keeps its enum beside this one). QML compares with it: `controller.view === PageView.Ready`.

#include <QLoggingCategory>
#include <QObject>

// Where a page's load failures are logged, with the page's tag.
Q_DECLARE_LOGGING_CATEGORY(lcPageState)

namespace PageView {
Q_NAMESPACE
enum class State {
    Loading, // the first answer has not come yet
    Error,   // the last load failed and nothing is shown
    Empty,   // the answer came and holds nothing
    Ready,   // something to show
};
Q_ENUM_NS(State)
} // namespace PageView
