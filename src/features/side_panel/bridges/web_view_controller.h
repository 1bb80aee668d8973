#pragma once

// What the editors ask of the web view that shows their page: evaluate a script and get its
// result, answer named calls of the page's scripts, reload, and tell which page the main frame
// shows. The panel's web view item implements it; tests give a page of their own.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <coroutine>
#include <functional>
#include <memory>

class WebViewController {
public:
    using Handler = std::function<QVariant(const QVariantList& arguments)>;

    virtual ~WebViewController() = default;
    // Evaluates the script in the page's main world; done gets its result (an invalid QVariant
    // for null or undefined) from the event loop, and never once the page is gone.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    // The page's scripts call `name` through the host's callHandler (see dovrin_bridge_names.h)
    // and get what the handler answers. A later registration of a name replaces the earlier one.
    virtual void registerHandler(const QString& name, Handler handler) = 0;
    // Loads the current page again from the server.
    virtual void reload() = 0;
    // The address the main frame shows now.
    virtual QUrl currentUrl() const = 0;
};

namespace web_view {
// co_await evaluate(page, script): the script's result. A page that goes before it answers
// never resumes the caller, so a caller keeps nothing but its own frame alive across it.
struct Evaluation {
    WebViewController* page;
    QString script;
    QVariant result;
    bool await_ready() const noexcept { return page == nullptr; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        page->runJavaScript(script, [this, handle](const QVariant& value) {
            result = value;
            handle.resume();
        });
    }
    QVariant await_resume() { return std::move(result); }
};
inline Evaluation evaluate(WebViewController* page, QString script)
{
    return Evaluation{page, std::move(script), {}};
}
} // namespace web_view
