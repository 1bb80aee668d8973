#pragma once

// What a panel view model asks of the web view that shows its page: evaluate a script and hand
// back its result. The panel's web view item implements it; tests give a page of their own.

#include <QString>
#include <QVariant>

#include <functional>

class PanelWebPage {
public:
    virtual ~PanelWebPage() = default;
    // Evaluates the script in the page's main world; done gets its result (an invalid QVariant
    // for null or undefined) from the event loop, and never once the page is gone.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
};
