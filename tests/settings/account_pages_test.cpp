// The account pages: the deletion's two steps and the order of its calls, and the automatic
// replies' one save at a time, against the loopback server with the fake clock.

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/settings/account/account_deletion_controller.h"
#include "features/settings/account/automatic_replies_controller.h"
#include "features/settings/account/privacy_settings_controller.h"
#include "net/dio_client.h"
#include "features/auth/contact_form_controller.h"
#include "storage/credential_store.h"
#include "support/toast_lines.h"
#include "widgets/diagnostics/copy_options_controller.h"
#include "features/settings/account/diagnostics_settings_controller.h"
#include "features/settings/settings_feature.h"
#include "services/team_context_access.h"
#include "utils/json.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using loopback::Reply;
using Step = AccountDeletionController::Step;

namespace {
// The deletion's calls, recorded in order; each may be told to fail.
struct DeletionCalls {
    // One list for all four calls, so comparing it checks their order as well as their arguments,
    // which follow the name after a space, as in "confirm 123456".
    QStringList made;
    bool failRequest = false;
    bool failConfirm = false;
    // The callables capture this object, so it must outlive the controller that holds them; the
    // cases declare it first for that reason. They read the fail flags when they run, so a case
    // can flip a flag between two steps of the same controller.
    AccountDeletionController::Calls calls()
    {
        AccountDeletionController::Calls c;
        c.requestDeletion = [this]() -> QCoro::Task<void> {
            // Recorded before the possible throw, so a refused attempt still shows in the list.
            made << QStringLiteral("request");
            if (failRequest) throw std::runtime_error("refused");
            co_return;
        };
        c.confirmDeletion = [this](QString code) -> QCoro::Task<void> {
            made << QStringLiteral("confirm ") + code;
            if (failConfirm) throw std::runtime_error("bad code");
            co_return;
        };
        c.revokeApple = [this]() -> QCoro::Task<void> {
            made << QStringLiteral("revoke");
            co_return;
        };
        c.signOut = [this](QString reason) -> QCoro::Task<void> {
            made << QStringLiteral("signOut ") + reason;
            co_return;
        };
        return c;
    }
};

// A member's team context: a current team whose grant decides.
class MemberTeam : public TeamContextAccess {
public:
    // The grant is fixed for the object's life, and the two setters below do nothing, so a case
    // cannot change the team halfway.
    explicit MemberTeam(bool granted)
        : m_granted(granted)
    {
    }
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Nora"); }
    // Only this one key can be granted. A controller asking for another permission is refused even
    // when the flag is true.
    bool hasPermission(const QString& key) const override { return m_granted && key == QLatin1String("engagement_management"); }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}

private:
    bool m_granted;
};

const QString kAutonomy = QStringLiteral("/user/engagement-autonomy-preferences");
// Wraps the preferences in the success envelope: {"threshold":4} becomes
// {"status":"success","data":{"prefs":{"threshold":4}}}. The argument is pasted in as it is, so it
// must be valid JSON by itself.
QByteArray autonomyReply(const char* prefs) { return QByteArray(R"({"status":"success","data":{"prefs":)") + prefs + "}}"; }
} // namespace

// Qt Test runs each private slot as a case, and one with a _data twin once per row. The
// controllers work through coroutines, so the QTRY macros are needed where a result arrives later:
// they run the event loop until the condition holds or the time is up, where a plain QCOMPARE
// would look too early.
class AccountPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void password_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("answer"); // 1 true, 0 false, -1 a throw
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sent");
        // An empty confirmation also differs from the new password, so this row fixes which
        // message wins: the one about filling in, not the mismatch.
        QTest::newRow("no confirmation") << "old" << "abcdef" << "" << 1 << PrivacySettingsController::kFillIn << false;
        QTest::newRow("different") << "old" << "abcdef" << "abcdeg" << 1 << PrivacySettingsController::kMismatch << false;
        // Both entries match, which leaves the length as the only reason to refuse. Five
        // characters fail here and six pass in the next row, so the limit is pinned from both
        // sides.
        QTest::newRow("five") << "old" << "abcde" << "abcde" << 1 << PrivacySettingsController::kTooShort << false;
        QTest::newRow("six") << "old" << "abcdef" << "abcdef" << 1 << PrivacySettingsController::kChanged << true;
        // Spaces count towards the length and an empty current password does not stop the request,
        // so the values go out untrimmed, as "|" followed by six spaces.
        QTest::newRow("six spaces, no current") << "" << "      " << "      " << 1 << PrivacySettingsController::kChanged << true;
        QTest::newRow("refused") << "old" << "abcdef" << "abcdef" << 0 << PrivacySettingsController::kRefused << true;
        QTest::newRow("a throw") << "old" << "abcdef" << "abcdef" << -1 << PrivacySettingsController::kFailed << true;
    }
    // The page gets its request and its toast as callables, so no server is needed. The unused
    // third callable and the theme stay empty.
    void password()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(int, answer);
        QFETCH(QString, toast);
        QFETCH(bool, sent);
        QStringList calls;
        QStringList toasts;
        PrivacySettingsController page(
            [&](QString c, QString n) -> QCoro::Task<bool> {
                // Noted before the throw, so the row that throws still counts as sent.
                calls << c + QLatin1Char('|') + n;
                if (answer < 0) throw std::runtime_error("network");
                co_return answer == 1;
            },
            [&](const QString& text, bool) { toasts << text; }, {}, nullptr);
        page.setCurrentPassword(current);
        page.setNewPassword(next);
        page.setConfirmPassword(confirm);
        QSignalSpy updating(&page, &PrivacySettingsController::updatingChanged);
        page.changePassword();
        // For a row refused before sending, updating never goes on and this passes at once; for
        // the others it waits until the coroutine has finished and its toast is in the list.
        QTRY_VERIFY(!page.updating());
        // The button was disabled for the request's time (on, then off).
        QCOMPARE(updating.count(), sent ? 2 : 0);
        QCOMPARE(toasts, QStringList{toast});
        QCOMPARE(calls, sent ? QStringList{current + QLatin1Char('|') + next} : QStringList{});
        // The typed password is cleared only on success. After a refusal, a throw or a failed
        // check it stays, so the user can try again without typing it anew.
        QCOMPARE(page.newPassword().isEmpty(), toast == QLatin1String(PrivacySettingsController::kChanged));
    }

    void titlesAndTheme()
    {
        // The two arguments lie on either side of the point where the title changes. The value
        // between them, 840, is not pinned here.
        QCOMPARE(PrivacySettingsController::titleFor(839), QStringLiteral("Privacy & Settings"));
        QCOMPARE(PrivacySettingsController::titleFor(841), QStringLiteral("Update Password"));
        TestEnv env;
        ThemeProvider theme(env.preferences());
        // The page and the theme settings share one provider, so a change made through the page
        // must also reach the other controller, where the spy counts it.
        PrivacySettingsController page({}, {}, {}, &theme);
        ThemeSettingsController themes(&theme);
        QSignalSpy marks(&themes, &ThemeSettingsController::modeChanged);
        // The first press must give Light and the third come back to System, with one change
        // signal for each press. The last press also leaves "system" in the preferences.
        for (const char* label : {"Light", "Dark", "System"}) {
            page.cycleTheme();
            QCOMPARE(page.themeLabel(), QString::fromLatin1(label));
        }
        QCOMPARE(marks.count(), 3);
        QCOMPARE(env.preferences().getString(QStringLiteral("theme_mode")), std::optional<QString>(QStringLiteral("system")));
        themes.choose(2);
        QCOMPARE(themes.mode(), 2);
        // The stored key is removed to make a write visible. Mode 2 is already chosen, so choosing
        // it again must write nothing, and the key has to stay absent.
        env.preferences().remove(QStringLiteral("theme_mode"));
        themes.choose(2);
        QVERIFY(!env.preferences().getString(QStringLiteral("theme_mode")));
    }

    void uploadLogsRow_data()
    {
        QTest::addColumn<QString>("role"); // "-": no role
        QTest::addColumn<bool>("shown");
        QTest::newRow("admin") << "admin" << true;
        // The role is matched without regard to case, at least for this one: the row is in
        // capitals and still shown.
        QTest::newRow("DEBUG") << "DEBUG" << true;
        QTest::newRow("member") << "member" << false;
        QTest::newRow("none") << "-" << false;
    }
    void uploadLogsRow()
    {
        QFETCH(QString, role);
        QFETCH(bool, shown);
        // A QString column cannot hold "no role", so the dash stands for it and becomes nullopt,
        // which is distinct from an empty role.
        const std::optional<QString> given = role == QLatin1String("-") ? std::nullopt : std::optional<QString>(role);
        QCOMPARE(DiagnosticsSettingsController::roleMayUploadLogs(given), shown);
    }

    // The diagnostics route makes the page's controller, and the page hands the copy sheet the
    // copy options that controller made.
    void diagnosticsPageTakesItsRoutesController()
    {
        FeatureRig<SettingsFeature> rig;
        auto* diagnostics = rig.open<DiagnosticsSettingsController>(QStringLiteral("/settings/diagnostics"));
        QVERIFY(diagnostics);
        QVERIFY(diagnostics->copyOptions());
        // The copy options are a child of the route's controller, so they are deleted with it and
        // the sheet must not outlive it.
        QCOMPARE(diagnostics->copyOptions()->parent(), diagnostics);
        KitHarness h(rig.core());
        QVERIFY(h.load(R"(Rectangle { objectName: "host"; anchors.fill: parent; color: AppTheme.bg })", 700, 900));
        QQmlComponent component(&h.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/DiagnosticsSettingsPage.qml")));
        // The controller is passed as an initial property so that it is set before the page's
        // bindings are first evaluated. The page is declared after the harness and the component,
        // and so is destroyed before the engine it runs in.
        std::unique_ptr<QObject> page(
            component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(diagnostics)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        // This sets only the visual parent, which is needed for the page to be part of the scene.
        // Ownership stays with the unique_ptr.
        item->setParentItem(h.item(QStringLiteral("host")));
        item->setSize(QSizeF(700, 900));
        QObject* sheet = page->findChild<QObject*>(QStringLiteral("copyOptionsSheet"));
        QVERIFY(sheet);
        // Compares the pointers, so a sheet with another controller of the same type would fail.
        QCOMPARE(sheet->property("controller").value<QObject*>(), diagnostics->copyOptions());
        QVERIFY2(h.errors().isEmpty(), qPrintable(h.errors()));
    }

    void deletionRequest()
    {
        DeletionCalls calls;
        calls.failRequest = true;
        AccountDeletionController page(calls.calls(), std::nullopt);
        // Without an address the sentence falls back to "your email"; the next case gives one and
        // expects to find it in the text.
        QCOMPARE(page.sentText(), QStringLiteral("We sent a 6-digit code to your email. Enter it below to confirm deletion."));
        page.requestDeletion();
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), QString::fromLatin1(AccountDeletionController::kRequestFailed));
        // A failed request must not move on to the code step, since no code was sent.
        QCOMPARE(page.step(), Step::Warning);
        calls.failRequest = false;
        page.requestDeletion();
        QTRY_COMPARE(page.step(), Step::Code);
        // The error of the first attempt is cleared by the second, successful one.
        QCOMPARE(page.errorText(), QString());
    }

    // An empty code sends nothing; a refused one leaves the account whole (no revocation, no
    // sign-out); a good one is confirmed, then the grant revoked, then the user signed out.
    void deletionConfirm()
    {
        DeletionCalls calls;
        AccountDeletionController page(calls.calls(), QStringLiteral("ann@example.com"));
        QVERIFY(page.sentText().contains(QLatin1String("ann@example.com")));
        page.requestDeletion();
        QTRY_COMPARE(page.step(), Step::Code);
        // Six spaces have the length of a code but are empty once trimmed. The error is there
        // without waiting, and the list still holds only the request.
        page.setCode(QStringLiteral("      "));
        page.confirmDeletion();
        QCOMPARE(page.errorText(), QString::fromLatin1(AccountDeletionController::kEmptyCode));
        QCOMPARE(calls.made, QStringList{QStringLiteral("request")});
        // Input longer than six characters is cut, not refused: "1234567" becomes "123456".
        page.setCode(QStringLiteral("1234567"));
        QCOMPARE(page.code(), QStringLiteral("123456"));
        calls.failConfirm = true;
        page.confirmDeletion();
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), QString::fromLatin1(AccountDeletionController::kConfirmFailed));
        // The list ends at the refused confirmation: neither the revocation nor the sign-out may
        // run after it.
        QCOMPARE(calls.made, (QStringList{QStringLiteral("request"), QStringLiteral("confirm 123456")}));
        // The refused code stays in the field for correction; only going back empties it, together
        // with the error.
        QCOMPARE(page.code(), QStringLiteral("123456"));
        page.goBack();
        QCOMPARE(page.step(), Step::Warning);
        QCOMPARE(page.code(), QString());
        QCOMPARE(page.errorText(), QString());
        // Going back returned the page to the warning, so a new request is needed to reach the
        // code step again.
        page.requestDeletion();
        QTRY_COMPARE(page.step(), Step::Code);
        calls.failConfirm = false;
        // Emptied so that the three entries awaited below are only those of the successful
        // confirmation.
        calls.made.clear();
        // The leading space is dropped before sending, so five digits go out as "65432". A code
        // shorter than six is therefore left for the server to judge.
        page.setCode(QStringLiteral(" 65432"));
        page.confirmDeletion();
        QTRY_COMPARE(calls.made.size(), 3);
        QCOMPARE(calls.made, (QStringList{QStringLiteral("confirm 65432"), QStringLiteral("revoke"), QStringLiteral("signOut account_deletion")}));
    }

    void autonomyReads_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("threshold"); // -1: the load fails with the shape message
        QTest::newRow("four") << autonomyReply(R"({"enabled":true,"threshold":4})") << 4;
        // A real number without a fraction is accepted and read as the integer 5.
        QTest::newRow("five as a real") << autonomyReply(R"({"enabled":true,"threshold":5.0})") << 5;
        // The status "ok" is accepted as well as "success", and a level of 7 is read even with the
        // switch off.
        QTest::newRow("ok") << QByteArray(R"({"status":"ok","data":{"prefs":{"enabled":false,"threshold":7}}})") << 7;
        // A number written as text is not converted. The whole load fails instead of falling back
        // to a default level.
        QTest::newRow("five as text") << autonomyReply(R"({"enabled":true,"threshold":"5"})") << -1;
    }
    void autonomyReads()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, threshold);
        TestEnv env;
        env.services().http().init();
        // The route must be in place before the controller is made, because the load starts with
        // no further call from the test.
        env.server().route(QStringLiteral("GET"), kAutonomy, Reply::json(200, reply));
        EngagementAutonomyRepository repository(env.services().http());
        AutomaticRepliesController page(repository, nullptr);
        if (threshold < 0) {
            QTRY_COMPARE(page.view(), PageView::State::Error);
            QCOMPARE(page.errorText(), QStringLiteral("Server returned an unexpected response shape."));
            return;
        }
        QTRY_COMPARE(page.view(), PageView::State::Ready);
        QCOMPARE(page.threshold(), threshold);
    }

    // A stored 4 is sent back with a switch change; a change during a save is ignored; the
    // marked level sends nothing; a failed save puts the old value back with the bar.
    void autonomySaves()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), kAutonomy, Reply::json(200, autonomyReply(R"({"enabled":true,"threshold":4})")));
        env.server().route(QStringLiteral("PUT"), kAutonomy, Reply::json(200, autonomyReply(R"({"enabled":false,"threshold":4})")));
        EngagementAutonomyRepository repository(env.services().http());
        AutomaticRepliesController page(repository, nullptr);
        QSignalSpy bar(&page, &AutomaticRepliesController::messageShown);
        QTRY_COMPARE(page.view(), PageView::State::Ready);
        // The save is marked as running before the call returns. No event loop runs between this
        // and the next change, so the 7 surely arrives during the save and is dropped, not queued.
        page.setEnabled(false);
        QVERIFY(page.saving());
        page.setThreshold(7);
        QTRY_VERIFY(!page.saving());
        auto puts = env.server().requestsTo(QStringLiteral("PUT"), kAutonomy);
        QCOMPARE(puts.size(), 1);
        // Each save carries both fields, so switching off also sends the stored level. A 4 must
        // survive that, and the dropped 7 must not appear.
        QCOMPARE(puts[0].body, QByteArray(R"({"enabled":false,"threshold":4})"));
        // Already the current level, so this must send nothing. The count of two at the end proves
        // it: one request for the switch and one for the 3.
        page.setThreshold(4);
        env.server().route(QStringLiteral("PUT"), kAutonomy, Reply::json(500, "{}"));
        page.setThreshold(3);
        // The new level shows at once, before the server has answered. The 500 then takes it back
        // to 4.
        QCOMPARE(page.threshold(), 3);
        // By the time the message appears the old value must be back, because the level is read
        // next without a further wait.
        QTRY_COMPARE(bar.count(), 1);
        QCOMPARE(page.threshold(), 4);
        QCOMPARE(bar.at(0).at(0).toString(), QStringLiteral("I couldn't save that — try again."));
        QCOMPARE(env.server().requestsTo(QStringLiteral("PUT"), kAutonomy).size(), 2);
    }

    // A member acting for a leader changes the leader's automatic replies only with the grant.
    void autonomyNeedsTheGrant_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << true;
        QTest::newRow("not granted") << false;
    }
    void autonomyNeedsTheGrant()
    {
        QFETCH(bool, granted);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), kAutonomy, Reply::json(200, autonomyReply(R"({"enabled":true,"threshold":5})")));
        // Answered in both rows, so when no request arrives it is the controller that held it
        // back, not a missing route.
        env.server().route(QStringLiteral("PUT"), kAutonomy, Reply::json(200, autonomyReply(R"({"enabled":false,"threshold":5})")));
        EngagementAutonomyRepository repository(env.services().http());
        MemberTeam team(granted);
        AutomaticRepliesController page(repository, &team);
        QTRY_COMPARE(page.view(), PageView::State::Ready);
        QCOMPARE(page.editable(), granted);
        // Called even when the page is not editable, so the check is proved to be in the
        // controller itself and not only in a disabled control.
        page.setEnabled(false);
        QCOMPARE(page.saving(), granted);
        // Without the grant no save has begun and this passes at once; with it, it waits for the
        // reply.
        QTRY_VERIFY(!page.saving());
        QCOMPARE(env.server().requestsTo(QStringLiteral("PUT"), kAutonomy).size(), granted ? 1 : 0);
    }

    // The signed-in contact page shows the same form as "/contact".
    void settingsContactShowsTheForm()
    {
        TestEnv env;
        env.services().http().init();
        // Declared before the harness and the page, so it is still alive when the page's bindings
        // are torn down.
        ContactFormController contact(env.services());
        KitHarness h(env.services());
        QVERIFY(h.load(R"(Rectangle { objectName: "host"; anchors.fill: parent; color: AppTheme.bg })", 700, 900));
        QQmlComponent component(&h.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/SettingsContactPage.qml")));
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&contact)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        item->setParentItem(h.item(QStringLiteral("host")));
        item->setSize(QSizeF(700, 900));
        QTRY_VERIFY(h.item(QStringLiteral("emailField")));
        QVERIFY(h.item(QStringLiteral("submitButton")));
        // The page is 700 wide, so a form that simply filled it would fail; its width is capped at
        // 600.
        QVERIFY(h.item(QStringLiteral("contactForm"))->width() <= 600);
        QVERIFY2(h.errors().isEmpty(), qPrintable(h.errors()));
    }

    // The page copies only the token's masked form, and says so when there is none.
    void copyTheMaskedTokenOnce()
    {
        TestEnv env;
        env.services().http().init();
        await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("secret-token-WXYZ")));
        env.services().toasts().attachLayer();
        CopyOptionsController copy(env.services());
        QStringList copied;
        // Replaces the copying itself with a list, so the exact text can be read without the
        // system clipboard.
        copy.setCopy([&copied](const QString& text) { copied << text; });
        copy.setNoTokenMessage(QStringLiteral("No value to copy"));
        copy.copyAuthToken();
        QTRY_COMPARE(copied.size(), 1);
        // Of the token's 17 characters only the last four are readable; dots stand in front of
        // them.
        QCOMPARE(copied.at(0), QStringLiteral("••••••••••••WXYZ"));
        // The first read has to be over before the token is removed, so that the second press
        // starts from an idle controller.
        QTRY_VERIFY(!copy.tokenReading());
        await(env.credentials().remove(QStringLiteral("access_token")));
        copy.copyAuthToken();
        QTRY_VERIFY(!copy.tokenReading());
        // Still the one text from the first press: with no token, nothing is copied, not even an
        // empty string. The toast checked next carries the message set above.
        QCOMPARE(copied.size(), 1);
        QTRY_VERIFY(toastLines(env.services().toasts()).contains(QStringLiteral("error|No value to copy|")));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), kAutonomy, Reply::json(200, autonomyReply(R"({"enabled":true,"threshold":5})")));
        EngagementAutonomyRepository repository(env.services().http());
        AutomaticRepliesController replies(repository, nullptr);
        DeletionCalls calls;
        // Makes the confirmation fail, so that the deletion page is drawn in its fullest state,
        // with a typed code and an error.
        calls.failConfirm = true;
        AccountDeletionController deletion(calls.calls(), QStringLiteral("ann@example.com"));
        deletion.requestDeletion();
        QTRY_COMPARE(deletion.step(), Step::Code);
        deletion.setCode(QStringLiteral("12345"));
        deletion.confirmDeletion();
        QTRY_VERIFY(!deletion.errorText().isEmpty());
        // Waited for before the pictures are taken, or the page could be drawn while still
        // loading.
        QTRY_COMPARE(replies.view(), PageView::State::Ready);
        ThemeProvider theme(env.preferences());
        PrivacySettingsController privacy({}, {}, {}, &theme);
        // The pages, URLs and widths are matched by index, so a new page needs an entry at the
        // same place in all three lists.
        const QList<std::pair<const char*, QObject*>> pages = {
            {"automatic_replies", &replies}, {"account_deletion", &deletion}, {"privacy_settings", &privacy}};
        const QStringList urls = {QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/AutomaticRepliesPage.qml"),
                                  QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/AccountDeletionPage.qml"),
                                  QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/PrivacySettingsPage.qml")};
        const QList<int> widths = {900, 900, 480};
        for (int i = 0; i < pages.size(); ++i) {
            KitHarness h(env.services());
            // Set before the scene is loaded, so that its first frame already has the right
            // colours. Each page gets a harness of its own.
            AppTheme::of(h.services()).setDark(dark);
            QVERIFY(h.load(R"(Rectangle { objectName: "host"; anchors.fill: parent; color: AppTheme.bg })", widths[i], 1000));
            QQmlComponent component(&h.engine(), QUrl(urls[i]));
            std::unique_ptr<QObject> page(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(pages[i].second)}}));
            QVERIFY2(page, qPrintable(component.errorString()));
            auto* item = qobject_cast<QQuickItem*>(page.get());
            item->setParentItem(h.item(QStringLiteral("host")));
            item->setSize(QSizeF(widths[i], 1000));
            // The names follow the row, as in "privacy_settings_dark.png", so the two rows do not
            // overwrite each other's pictures.
            const QString file = QString::fromLatin1(pages[i].first) + (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"));
            // The macro must expand to a string literal, since QStringLiteral accepts nothing
            // else.
            const QImage image = saveGalleryShot(h.window(), QStringLiteral(MORVANE_SETTINGS_SHOTS_OUT), file);
            QVERIFY(!image.isNull());
            QVERIFY2(h.errors().isEmpty(), qPrintable(h.errors()));
        }
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// it the meta-object code would be missing at link time.
MORVANE_TEST(AccountPagesTest)
#include "account_pages_test.moc"
