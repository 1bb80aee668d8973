// The views of assistant text: boxes, link cards and the content card on screen.

#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "features/chat/content/entity_link_card.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace {
// viewsFetch adds to this and init() sets it back to zero, so a test reads only the fetches its
// own view caused. It is global because the fetch is a free function with no object to keep state
// in.
int g_fetches = 0;

// Nothing is awaited here, so the answer is ready as soon as the body has run. The title is built
// from the id ("t1" gives "Record t1"), which lets a test tell which record a card asked for.
QCoro::Task<std::optional<EntityDisplay>> viewsFetch(LinkKind, QString id, QString)
{
    ++g_fetches;
    co_return EntityDisplay{QStringLiteral("Record ") + id, QStringLiteral("Active")};
}

// Loads one QML file of the content module into a real view, with its own TestEnv behind it. The
// constructor replaces the fetch before any QML exists, so no card can start with another one.
// Tests then look items up by object name.
struct ContentView {
    explicit ContentView(const char* file, const QVariantMap& properties)
    {
        // Record cards read their titles through the test's fetch, never the network.
        env.services().made<EntityLinkFetch>().fetcher = viewsFetch;
        // Services, import path and initial properties must all be set before setSource(), which
        // builds the items: initial properties given later would not reach the root object.
        env.services().attachTo(view.engine());
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.setInitialProperties(properties);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(900, 900);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Chat/content/") + QLatin1String(file)));
        view.show();
    }
    // The result is null when no such item is found, and fileLinkCardTexts relies on that. The
    // tests that read a property straight from the result need the item to exist.
    QQuickItem* item(const char* name) const { return findVisualItem(view.rootObject(), QString::fromLatin1(name), true); }
    // The shown items of that name, in the visual tree (repeated and loaded items included).
    QList<QQuickItem*> items(const char* name) const
    {
        QList<QQuickItem*> out;
        collect(view.rootObject(), QString::fromLatin1(name), out);
        return out;
    }
    static void collect(QQuickItem* at, const QString& name, QList<QQuickItem*>& out)
    {
        // A hidden item ends the walk for its whole subtree, so a shown name below it is not
        // counted. The null check makes items() return an empty list when the QML failed to load
        // and there is no root object.
        if (!at || !at->isVisible()) return;
        if (at->objectName() == name) out << at;
        // childItems() follows the visual parent, not the QObject parent, which is how items made
        // by a Repeater or Loader are reached.
        for (QQuickItem* child : at->childItems()) collect(child, name, out);
    }
    // The root the views' singletons come from, made before the view and gone after it.
    TestEnv env;
    QQuickView view;
};
} // namespace

class ContentViewsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        g_fetches = 0;
        morvane::test::WarningLog::arm();
        morvane::test::WarningLog::clear();
    }
    void cleanup()
    {
        // The test's ContentView is a local of the test function and is already destroyed here, so
        // messages from its teardown come before this check too.
        NO_QML_WARNINGS();
    }

    void bodyShowsBoxesAndCards()
    {
        // A reason line would make the reply a content card; a bare score does not.
        const QString text = QStringLiteral("Intro\n\n**Relevance**: 8/10\n\n"
                                            "https://example.com/abcdefghijklmnopqrstuvwxyz01234\n\n"
                                            "[Task](/tasks/t1)\n\n[Goal](/goals/g1)\n\nOutro");
        ContentView v("AssistantMessageBody.qml", {{QStringLiteral("content"), text}});
        QVERIFY(v.view.rootObject());
        QCOMPARE(v.items("relevanceBox").size(), 1);
        // The box shows the shortened address: this one has 51 characters, one more than is shown
        // whole.
        QCOMPARE(v.item("urlBoxText")->property("text").toString(), QStringLiteral("https://example.com/abcdefg...lmnopqrstuvwxyz01234"));
        // The titles come from the fetch, so the check is retried until both cards show one. Only
        // then is the fetch count read, where 2 means one fetch for each card.
        QTRY_COMPARE(v.items("entityTitle").size(), 2);
        QCOMPARE(g_fetches, 2);
        QStringList titles;
        for (QQuickItem* t : v.items("entityTitle")) titles << t->property("text").toString();
        // Sorting takes the order of the cards in the visual tree out of the comparison.
        titles.sort();
        QCOMPARE(titles, (QStringList{QStringLiteral("Record g1"), QStringLiteral("Record t1")}));
    }

    void labelledReplyBecomesAContentCard()
    {
        // The source exists only in the text and the publishing time only in the metadata, so the
        // card has to combine both inputs to pass.
        ContentView v("AssistantMessageBody.qml",
                      {{QStringLiteral("content"), QStringLiteral("**Source**: Wire\nThe body\n**Relevance**: 7/10 - close to home")},
                       {QStringLiteral("metadataJson"), QStringLiteral("{\"relevanceScore\":7,\"publishedAt\":\"2025-01-05T00:30:00Z\"}")}});
        QVERIFY(v.view.rootObject());
        QQuickItem* card = v.item("contentMessageCard");
        QVERIFY(card && card->isVisible());
        QCOMPARE(v.item("contentSource")->property("text").toString(), QStringLiteral("Wire"));
        QVERIFY(v.item("scoreChip")->isVisible());
        // 00:30 UTC reads as 12:30 AM on the same day. A shift to a zone behind UTC would show Jan
        // 4 instead.
        QCOMPARE(v.item("contentDate")->property("text").toString(), QStringLiteral("Jan 5, 2025, 12:30 AM"));
        QVERIFY(v.item("principalSummary")->isVisible()); // the reason stands in as the principal text
    }

    void fileLinkCardTexts()
    {
        ContentView v("LinkCard.qml", {{QStringLiteral("url"), QStringLiteral("https://f.example/data.csv")},
                                       {QStringLiteral("label"), QStringLiteral("Data")}});
        QVERIFY(v.view.rootObject());
        QCOMPARE(v.item("linkCardTitle")->property("text").toString(), QStringLiteral("Data"));
        QCOMPARE(v.item("linkCardSubtitle")->property("text").toString(), QStringLiteral("CSV"));
        QVERIFY(!v.item("plainHyperlink"));
    }
};

MORVANE_TEST(ContentViewsTests)
#include "content_views_tests.moc"
