#pragma once

// A deck editing page for the editor's tests: it answers the document bridge's three
// expressions as the real page's globals would (the document's JSON text, the baseline and the
// parked baseline), records every other script, and keeps the handlers it was given.

#include "features/side_panel/bridges/dovrin_doc_bridge.h"
#include "features/side_panel/bridges/web_view_controller.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

class FakeDeckPage : public QObject, public WebViewController {
    Q_OBJECT
public:
    // The document as window.dovrin.doc serialises; none: the page has none.
    std::optional<QString> doc = QStringLiteral("{\"title\":\"Quarterly review\"}");
    std::optional<QString> baseline;
    std::optional<QString> pending;
    QUrl url;
    QStringList scripts;
    QHash<QString, Handler> handlers;
    int reloads = 0;

    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        QVariant answer;
        if (script == DovrinDocBridge::checkDirtyExpression()) {
            if (!doc) answer = -1;
            else if (!baseline) {
                baseline = doc;
                answer = 0;
            } else answer = *doc == *baseline ? 0 : 1;
        } else if (script == DovrinDocBridge::readDocForSaveExpression()) {
            if (doc) {
                pending = doc;
                answer = *doc;
            }
        } else if (script == DovrinDocBridge::commitSavedBaselineExpression()) {
            if (pending) baseline = pending;
        } else {
            scripts << script;
        }
        // From the event loop, as the browser answers.
        QMetaObject::invokeMethod(this, [done = std::move(done), answer] {
            if (done) done(answer);
        }, Qt::QueuedConnection);
    }
    void registerHandler(const QString& name, Handler handler) override { handlers.insert(name, std::move(handler)); }
    void reload() override
    {
        ++reloads;
        // A reload clears the page's globals.
        baseline.reset();
        pending.reset();
    }
    QUrl currentUrl() const override { return url; }
};
