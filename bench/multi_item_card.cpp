// What a large multi-item approval costs to show: the chat card of an interrupt with 50 items of
// 200 posts each, from making the card to its first frame with the software renderer, in the
// wide layout (lists shortened) and the narrow one. The posts lists are built only when an
// accordion opens, so the first frame should not grow with the number of posts.
// Run by hand: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build/bench/bench_multi_item_card

#include "bench_stats.h"
#include "app/app_services.h"
#include "features/chat/service/chat_service.h"
#include "theme/app_theme.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatPlugin)
Q_IMPORT_QML_PLUGIN(MorvaneChatCardsPlugin)

namespace {
constexpr int kItems = 50;
constexpr int kPosts = 200;

QString benchMetadata()
{
    Json items = Json::array();
    for (int i = 0; i < kItems; ++i) {
        Json posts = Json::array();
        for (int p = 0; p < kPosts; ++p) {
            posts.push_back(Json{{"name", benchNumbered("Reader ", p)}, {"handle", benchNumbered("reader", p)},
                                 {"text", "Thanks for coming to the open day, it was lovely to see you!"}});
        }
        items.push_back(Json{{"id", benchNumbered("item-", i)}, {"summary", benchNumbered("Reply to the comments under post ", i)},
                             {"tool", "instagram"}, {"operation", "reply"}, {"defaultAction", "approve"},
                             {"payload", {{"posts", posts}, {"csvUrl", "https://files.example/review.csv"}}}});
    }
    return json::dumpQ(Json{{"items", items}, {"header", "A large batch."}});
}

double firstFrameMs(QQmlEngine& engine, ChatService& chat, const QString& metadata, int width, const QString& interruptId)
{
    QQuickWindow window;
    window.resize(width, 1000);
    window.show();
    QElapsedTimer t;
    t.start();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\nimport Morvane.Chat\nimport Morvane.ChatCards\nMultiItemInterruptCard {}", QUrl(QStringLiteral("qrc:/bench_multi_item.qml")));
    std::unique_ptr<QObject> card(component.createWithInitialProperties(
        {{"chat", QVariant::fromValue<QObject*>(&chat)}, {"messageId", interruptId}, {"interruptId", interruptId}, {"metadataJson", metadata}}));
    auto* item = qobject_cast<QQuickItem*>(card.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    item->setParentItem(window.contentItem());
    item->setWidth(width - 48);
    window.grabWindow();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The card reads the theme from the composition root, as in the app (without one its texts and
    // colours failed to read); the theme comes before any window, as in the app, and the root's
    // settings go to the test location, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    AppServices services;
    AppTheme::of(services);
    QQmlEngine engine;
    services.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ChatService chat(services.interruptDecisions(), services.clock(), services.http(), services.frameSource());
    // A first small card compiles the card's QML, so that the runs below measure the card alone.
    firstFrameMs(engine, chat, QStringLiteral(R"({"items":[{"id":"a"}]})"), 800, QStringLiteral("bench-warm-up"));
    const QString metadata = benchMetadata();
    std::printf("metadata: %lld bytes, %d items of %d posts\n", static_cast<long long>(metadata.size()), kItems, kPosts);
    const double wide = firstFrameMs(engine, chat, metadata, 1400, QStringLiteral("bench-wide"));
    const double narrow = firstFrameMs(engine, chat, metadata, 700, QStringLiteral("bench-narrow"));
    std::printf("first frame: wide %.1f ms, narrow %.1f ms\n", wide, narrow);
    return wide < 0 || narrow < 0 ? 1 : 0;
}
