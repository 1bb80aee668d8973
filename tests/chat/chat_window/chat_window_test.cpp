#include "local_backend_shell.h"

#include "support/test_main.h"

#include "app/theme_provider.h"
#include "widgets/app/app_root_bridge.h"
#include "features/chat/conversation/conversation_files.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

// The chat as a new user meets it in the application window, every call answered by the local
// backend's endpoints: a document asked for in a new chat, and a reply whose stream breaks off.
class ChatWindowTest : public QObject {
    Q_OBJECT

    LocalBackendShell m_shell;

    QQuickItem* shown(const char* name) const { return m_shell.window->item(QString::fromLatin1(name), true); }
    QList<QQuickItem*> all(const char* name) const
    {
        return shownVisualItems(m_shell.window->window()->contentItem(), QString::fromLatin1(name));
    }
    // The lowest one on screen: the latest turn's.
    QQuickItem* lastShown(const char* name) const
    {
        const QList<QQuickItem*> items = all(name);
        QQuickItem* last = nullptr;
        for (QQuickItem* item : items) {
            if (!last || WindowHarness::sceneRect(item).top() > WindowHarness::sceneRect(last).top()) last = item;
        }
        return last;
    }

    void open(const QString& location)
    {
        QVERIFY2(m_shell.open(location), qPrintable(m_shell.window->errors()));
        QTRY_VERIFY(shown("transcriptList") || shown("chatEmptyState"));
        QTRY_VERIFY(shown("inputField"));
    }
    void send(const QString& text)
    {
        m_shell.window->type(shown("inputField"), text);
        m_shell.window->press(Qt::Key_Return);
    }
    int respondRequests() const
    {
        return m_shell.fixture->env.server().count(QStringLiteral("POST"), QStringLiteral("/conversation/respond"));
    }

    // What the user can read of the transcript: the list's rectangle above the composer's band
    // (the suggestions and the input), whose fade may lie over the list's end.
    QRectF readableArea() const
    {
        QRectF area = WindowHarness::sceneRect(shown("transcriptList"));
        qreal bandTop = WindowHarness::sceneRect(shown("composer")).top();
        if (QQuickItem* strip = shown("liveSuggestionStrip"))
            bandTop = std::min(bandTop, WindowHarness::sceneRect(strip).top());
        area.setBottom(std::min(area.bottom(), bandTop));
        return area;
    }
    // The last shown item of that name (the list's rows are made again as it scrolls, so it is
    // looked up anew each time) lies in the readable area.
    bool readable(const char* name) const
    {
        QQuickItem* item = lastShown(name);
        return item && readableArea().contains(WindowHarness::sceneRect(item));
    }
    QString where(const char* name) const
    {
        const auto text = [](const QRectF& r) { return QStringLiteral("%1 .. %2").arg(r.top()).arg(r.bottom()); };
        QQuickItem* item = lastShown(name);
        return QString::fromLatin1(name) + QStringLiteral(" at ")
               + (item ? text(WindowHarness::sceneRect(item)) : QStringLiteral("none")) + QStringLiteral(", readable ")
               + text(readableArea());
    }

private Q_SLOTS:
    void cleanup()
    {
        m_shell.close();
        NO_QML_WARNINGS();
    }

    // A document asked for in a new chat: the reply's card and its copy and time row show in
    // full above the suggestions, and nothing in the turn raises a toast (the new chat's list
    // of files answers, and a failed list would only be logged). A second document turn ends
    // the same way further down.
    void documentTurn_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "document_turn_light.png";
        QTest::newRow("dark") << true << "document_turn_dark.png";
    }
    void documentTurn()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        open(QStringLiteral("/conversation/new"));
        auto* theme = qobject_cast<ThemeProvider*>(AppRootBridge::of(m_shell.fixture->env.services()).themeProvider());
        theme->setThemeMode(dark ? ThemeProvider::ThemeMode::Dark : ThemeProvider::ThemeMode::Light);
        QSignalSpy toasts(&m_shell.fixture->env.services().toasts(), &QAbstractItemModel::rowsInserted);

        const QStringList asks{QStringLiteral("Write a document about the launch"),
                               QStringLiteral("Now a document for the press")};
        for (int turn = 0; turn < asks.size(); ++turn) {
            send(asks.at(turn));
            QTRY_COMPARE(respondRequests(), turn + 1);
            QTRY_COMPARE_WITH_TIMEOUT(all("artifactCardStack").size(), turn + 1, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(shown("suggestionChip0") && all("replyFooter").size() == turn + 1, 20000);
            // The conversation's files answer with the documents written so far, two a turn.
            QTRY_VERIFY(shown("filesIconButton"));
            const auto filesAnswered = [this](int documents) {
                // The states the files icons on screen were handed.
                QList<ConversationFilesState*> states;
                for (QQuickItem* item : m_shell.window->window()->findChildren<QQuickItem*>()) {
                    auto* state = qobject_cast<ConversationFilesState*>(item->property("files").value<QObject*>());
                    if (state && !states.contains(state)) states << state;
                }
                for (ConversationFilesState* state : std::as_const(states)) {
                    // The narrow layout's header of a new chat names no conversation and loads nothing.
                    if (state->conversationId().isEmpty()) continue;
                    if (state->loading() || state->count() != documents) return false;
                }
                return !states.isEmpty();
            };
            QTRY_VERIFY(filesAnswered(2 * (turn + 1)));
            QTRY_VERIFY2(readable("artifactCardStack"), qPrintable(where("artifactCardStack")));
            QTRY_VERIFY2(readable("replyFooter"), qPrintable(where("replyFooter")));
            QVERIFY(shown("suggestionChip1"));
        }
        QCOMPARE(toasts.count(), 0);

        const QImage image = m_shell.window->settledGrab();
        theme->setThemeMode(ThemeProvider::ThemeMode::System);
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QDir(QStringLiteral(MORVANE_CHAT_SHOTS_OUT)).filePath(file)));
    }

    // A reply whose connection closes after its first two lines, at the end of a long
    // conversation: the error row comes into view above the composer, and it reads as the
    // user's message, not as the client's debug form of the failure.
    void cutStreamShowsTheErrorRow()
    {
        open(QStringLiteral("/conversation/conv-001"));
        QTRY_VERIFY(all("chatMessageRow").size() > 5);
        auto cut = loopback::Reply::stream(
            {"event: message\ndata: {\"type\":\"meta\",\"conversationId\":\"conv-001\"}\n\n",
             "data: {\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},\"text\":\"Let me \"}\n\n"},
            25);
        cut.dropAfterChunks = true;
        m_shell.fixture->env.server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"), cut);
        send(QStringLiteral("What changed since yesterday?"));
        QTRY_VERIFY_WITH_TIMEOUT(shown("inlineErrorRow"), 20000);
        QTRY_VERIFY2(readable("inlineErrorRow"), qPrintable(where("inlineErrorRow")));
        const QString text = shown("inlineErrorText")->property("text").toString();
        QVERIFY2(text.startsWith(QStringLiteral("Error receiving response: Connection closed")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("HttpFailure")) && !text.contains(QLatin1String("http://")),
                 qPrintable(text));
    }
};
MORVANE_TEST(ChatWindowTest)

#include "chat_window_test.moc"
