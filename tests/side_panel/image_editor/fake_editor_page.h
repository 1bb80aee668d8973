#pragma once

// The image editor's page for the controller's tests: it records every message the
// application delivers (decoded from the delivery expression), keeps the handlers it was given
// and passes the editor's messages to them, as the web view's channel would.

#include "features/side_panel/bridges/image_editor_bridge.h"
#include "features/side_panel/bridges/web_view_controller.h"
#include "utils/json.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>
#include <vector>

class FakeEditorPage : public QObject, public WebViewController {
    Q_OBJECT
public:
    QUrl url = QUrl(QString::fromLatin1(image_editor_bridge::kBaseUrl));
    std::vector<Json> delivered;
    QStringList otherScripts;
    QHash<QString, Handler> handlers;
    int reloads = 0;
    // Called with each delivered message (the editor's side of a test).
    std::function<void(const Json&)> onDelivered;

    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        const QString prefix = QStringLiteral("window.ostrelEditor && window.ostrelEditor.receive(");
        if (script.startsWith(prefix) && script.endsWith(QStringLiteral(");"))) {
            const std::optional<Json> message = json::parse(script.mid(prefix.size()).chopped(2).toUtf8());
            if (message) {
                delivered.push_back(*message);
                if (onDelivered) onDelivered(*message);
            }
        } else {
            otherScripts << script;
        }
        QMetaObject::invokeMethod(this, [done = std::move(done)] {
            if (done) done(QVariant());
        }, Qt::QueuedConnection);
    }
    void registerHandler(const QString& name, Handler handler) override { handlers.insert(name, std::move(handler)); }
    void reload() override { ++reloads; }
    QUrl currentUrl() const override { return url; }

    // The editor calls the application with one message (an object or its JSON text).
    QVariant post(const QVariant& message)
    {
        const Handler handler = handlers.value(QString::fromLatin1(image_editor_bridge::kHandlerName));
        return handler ? handler(QVariantList{message}) : QVariant();
    }
    // The delivered messages of one type.
    std::vector<Json> ofType(const char* type) const
    {
        std::vector<Json> found;
        for (const Json& m : delivered) {
            if (m.value("type", std::string()) == type) found.push_back(m);
        }
        return found;
    }
    // The answer to one request id; null when none came.
    Json answerTo(const std::string& requestId) const
    {
        for (const Json& m : delivered) {
            if (m.value("requestId", std::string()) == requestId) return m;
        }
        return Json();
    }
};
