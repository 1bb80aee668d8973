// A note linked in the assistant's text: the card's one-line summary, and the one fetch the card
// makes of the note through the notes feature.

#include "support/feature_rig.h"
#include "support/test_main.h"

#include "features/notes/note_link.h"
#include "features/notes/notes_feature.h"
#include "features/chat/content/entity_link_card.h"

#include <QTest>

#include <memory>

namespace {
QDateTime noteLinkDay(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }
} // namespace

class NoteLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        Note note;
        note.content = QStringLiteral("\n   \n  ") + QString(81, QLatin1Char('x')) + QStringLiteral("  \nsecond");
        QTest::newRow("long note line") << describeNote(note, 2026) << QString(80, QLatin1Char('x')) + QStringLiteral("...");
        note.content.clear();
        note.updatedAt = noteLinkDay("2026-03-03T23:30:00Z");
        QTest::newRow("empty note") << describeNote(note, 2026) << "Updated 3 Mar";
    }
    void summaries()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void playbookNote()
    {
        FeatureRig<NotesFeature> rig;
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/notes/n1"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"title":"","content":"Open with a question","tags":["team","playbook:sales"],"createdAt":"2026-03-01T09:00:00Z","updatedAt":"2026-03-01T09:00:00Z"}})"));
        // The card as the root's entity cards make it for a view.
        const std::unique_ptr<EntityLinkCardController> made(
            EntityLinkCards::of(rig.core()).make(QStringLiteral("/notes/n1"), QStringLiteral("note"), nullptr));
        EntityLinkCardController& card = *made;
        card.start();
        QTRY_VERIFY_WITH_TIMEOUT(!card.loading(), 5000);
        QCOMPARE(card.title(), QStringLiteral("Playbook"));
        QCOMPARE(card.subtitle(), QStringLiteral("Playbook \u00b7 Open with a question"));
        QCOMPARE(rig.server().requests().size(), 1);
    }

    // Without the notes feature a note link has no fetch: the card shows the plain link and asks
    // nothing.
    void withoutTheFeatureTheLinkStaysPlain()
    {
        TestEnv env;
        // The card as the root's entity cards make it for a view.
        const std::unique_ptr<EntityLinkCardController> made(
            EntityLinkCards::of(env.services()).make(QStringLiteral("/notes/n1"), QStringLiteral("note"), nullptr));
        EntityLinkCardController& card = *made;
        card.start();
        QTRY_VERIFY(!card.loading());
        QVERIFY(card.failed());
        QCOMPARE(card.title(), QStringLiteral("note"));
        QVERIFY(env.server().requests().isEmpty());
    }
};

MORVANE_TEST(NoteLinkTest)
#include "note_link_tests.moc"
