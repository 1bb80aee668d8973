/*
 * A table pairs the source names used in JSON with the icon path expected for each. Every row goes
 * through both steps a conversation row depends on, parsing the name into the enum and looking up
 * its asset, so a break in either one fails the row.
 */
#include "support/test_main.h"

#include "features/chat/conversations/conversation_source_utils.h"
#include "models/api_enums.h"

#include <QTest>

// The icon a conversation row shows for where the conversation came from.
class ConversationSourceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversationSourceAssets_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("asset"); // empty: none
        QTest::newRow("news") << "NEW_NEWS" << "assets/icons/news.svg";
        QTest::newRow("tweet") << "NEW_TWEET" << "assets/icons/x.svg";
        QTest::newRow("linkedin") << "NEW_LINKEDIN_POST" << "assets/icons/linkedin.svg";
        QTest::newRow("youtube") << "NEW_YOUTUBE_VIDEO" << "assets/icons/youtube.svg";
        QTest::newRow("facebook") << "NEW_FACEBOOK_POST" << "assets/icons/facebook.svg";
        QTest::newRow("instagram") << "NEW_INSTAGRAM_POST" << "assets/icons/instagram.svg";
        QTest::newRow("reddit") << "NEW_REDDIT_POST" << "assets/icons/reddit.svg";
        QTest::newRow("user") << "USER_INITIATED" << "assets/icons/conversation.svg";
        QTest::newRow("event") << "NEW_EVENT" << "assets/icons/calendar.svg";
        // This source and the two after it are known names that have no icon, which is different
        // from a name that fails to parse.
        QTest::newRow("proposal") << "CONTENT_PROPOSAL" << "";
        QTest::newRow("setup") << "SETUP_SESSION" << "";
        QTest::newRow("others") << "OTHERS" << "";
    }
    void conversationSourceAssets()
    {
        QFETCH(QString, source);
        QFETCH(QString, asset);
        const auto api = ConversationSourceExtension::fromJson(source);
        // A name that does not parse stops the row here, before the optional is dereferenced.
        QVERIFY(api);
        QCOMPARE(ConversationSourceUtils::assetFor(*api).value_or(QString()), asset);
    }
};
MORVANE_TEST(ConversationSourceTest)
#include "conversation_source_test.moc"
