// The App Store Connect and Google Play Console wizards over the loopback server, with the fake
// frame scheduler, the real clipboard and a dialog host that answers the open dialog with files
// the test writes (a marker-only PEM text and a dummy service-account JSON, never a real key).

#include "wizard_rig.h"

#include "features/connector_wizards/store_key_wizard.h"

#include "support/fake_frame_scheduler.h"
#include "support/test_main.h"

#include "app/app_root_values.h"
#include "app/open_file_request.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kPem = QStringLiteral("-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n-----END PRIVATE KEY-----");
const QString kIssuer = QStringLiteral("69a6de70-03db-47e3-e053-5b8c7c11a4d1");
const QString kAscValidate = QStringLiteral("/oauth/asc-key-setup");
const QString kAscProvision = QStringLiteral("/oauth/asc-provision");
const QString kPlayValidate = QStringLiteral("/oauth/play-key-setup");
const QString kPlayProvision = QStringLiteral("/oauth/play-provision");

QString serviceAccount(const std::string& type = "service_account", const std::string& email = "reviews@acme.iam.gserviceaccount.com",
                       const std::string& key = "-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n-----END PRIVATE KEY-----\n")
{
    return json::dumpQ(Json{{"type", type}, {"client_email", email}, {"private_key", key}});
}

struct StoreRig {
    WizardRig rig;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    DialogHost dialogs{rig.feature.core().urls()};
    QTemporaryDir dir;
    // The file the next open dialog answers with; empty: it is closed.
    QString nextFile;
    QStringList titles;

    StoreRig()
    {
        rig.feature.core().setFrames(frames);
        rig.feature.core().setRootNavigator(&dialogs);
        QObject::connect(&dialogs, &DialogHost::dialogRequested, &dialogs, [this](QObject* request) {
            auto* open = qobject_cast<OpenFileRequest*>(request);
            if (!open) return;
            titles << open->title() + QLatin1Char('|') + open->nameFilters().join(QLatin1Char(';'));
            if (nextFile.isEmpty()) open->cancel();
            else open->accept(QUrl::fromLocalFile(nextFile));
        });
    }
    ~StoreRig() { rig.feature.core().setRootNavigator(nullptr); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path;
    }
    // Picks a file and waits until the wizard has read it.
    bool pickFile(StoreKeyWizard& wizard, const QString& path)
    {
        nextFile = path;
        QSignalSpy ended(&wizard, &StoreKeyWizard::keyAttemptEnded);
        wizard.pickKeyFile();
        return ended.count() > 0 || ended.wait(15000);
    }
    // Validates from the credentials step: the busy state begins once the validating step's
    // frame has been drawn.
    bool validate(StoreKeyWizard& wizard)
    {
        wizard.primary();
        if (wizard.step() != StoreKeyWizard::ValidatingStep || wizard.busy()) return false;
        frames->pumpFrame();
        if (!wizard.busy()) return false;
        return QTest::qWaitFor([&] { return !wizard.busy(); }, 15000);
    }
};

bool waitIdle(StoreKeyWizard& wizard)
{
    if (!wizard.busy()) return false;
    return QTest::qWaitFor([&] { return !wizard.busy(); }, 15000);
}

AppStoreConnectWizard* ascAtForm(StoreRig& s)
{
    auto* wizard = s.rig.open<AppStoreConnectWizard>(QStringLiteral("AppStoreConnectSetupPage"));
    if (!wizard) return nullptr;
    wizard->primary();
    wizard->primary();
    QGuiApplication::clipboard()->setText(kPem);
    wizard->pasteKey();
    wizard->setIssuerId(kIssuer);
    wizard->setKeyId(QStringLiteral("2X9R4HXF34"));
    return wizard;
}

} // namespace

class StoreWizardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ascForm_data()
    {
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("keyId");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("issuer of 19") << QString(19, 'i') << "ABCDEFGH" << false;
        QTest::newRow("issuer of 20") << QString(20, 'i') << "ABCDEFGH" << true;
        QTest::newRow("key id of 7") << QString(20, 'i') << "ABCDEFG" << false;
        QTest::newRow("spaces not counted") << ("  " + QString(19, 'i') + "  ") << "ABCDEFGH" << false;
        QTest::newRow("spaces not sent") << ("  " + QString(20, 'i') + " ") << " ABCDEFGH " << true;
    }
    void ascForm()
    {
        QFETCH(QString, issuer);
        QFETCH(QString, keyId);
        QFETCH(bool, enabled);
        StoreRig s;
        AppStoreConnectWizard* wizard = ascAtForm(s);
        QVERIFY(wizard);
        QCOMPARE(wizard->step(), 2);
        QCOMPARE(wizard->stepCount(), 5);
        QCOMPARE(wizard->keySource(), QStringLiteral("Pasted from clipboard"));
        wizard->setIssuerId(issuer);
        wizard->setKeyId(keyId);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Validate"));
        QCOMPARE(wizard->mainEnabled(), enabled);
        if (!enabled) return;
        s.rig.reply(kAscValidate, 200, R"({"ok":true,"connectionId":"c1","apps":[]})");
        QVERIFY(s.validate(*wizard));
        QCOMPARE(s.rig.lastBody(kAscValidate), QStringLiteral(R"({"issuerId":"%1","keyId":"ABCDEFGH","privateKeyPem":"%2"})")
                                                   .arg(QString(20, 'i'), QString(kPem).replace(QLatin1Char('\n'), QStringLiteral("\\n"))));
    }

    // Loading the key: the markers, the files a picker hands over, the clipboard, "Clear".
    void ascKey()
    {
        StoreRig s;
        AppStoreConnectWizard* wizard = ascAtForm(s);
        QVERIFY(wizard);
        QVERIFY(wizard->mainEnabled());
        const QString refusedFile =
            QStringLiteral("That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY markers.");
        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("half.p8"), "-----BEGIN PRIVATE KEY-----\nTUFSS0VS\n")));
        QCOMPARE(wizard->keyError(), refusedFile);
        // A failed pick keeps the earlier key usable.
        QCOMPARE(wizard->keySource(), QStringLiteral("Pasted from clipboard"));
        QVERIFY(wizard->mainEnabled());
        QCOMPARE(s.titles.last(), QStringLiteral("Pick your App Store Connect .p8 file|Accepted files (*.p8 *.pem *.txt)"));

        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("AuthKey.pem"), "\n\n" + kPem.toUtf8() + "\n")));
        QCOMPARE(wizard->keySource(), QStringLiteral("AuthKey.pem"));
        QCOMPARE(wizard->keyError(), QString());
        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("key.txt"), kPem.toUtf8())));
        QCOMPARE(wizard->keySource(), QStringLiteral("key.txt"));

        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("empty.p8"), QByteArray())));
        QCOMPARE(wizard->keyError(), QStringLiteral("Could not read the file. Try again or paste the contents."));
        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("huge.p8"), QByteArray(2 * 1024 * 1024, 'k'))));
        QCOMPARE(wizard->keyError(), QStringLiteral("Could not read the file: the file is too large"));
        QCOMPARE(wizard->keySource(), QStringLiteral("key.txt"));

        // The dialog closed: nothing changes.
        QVERIFY(s.pickFile(*wizard, QString()));
        QCOMPARE(s.titles.size(), 6);
        QCOMPARE(wizard->keySource(), QStringLiteral("key.txt"));

        QGuiApplication::clipboard()->setText(QStringLiteral("-----BEGIN PRIVATE KEY-----\nTUFSS0VS"));
        wizard->pasteKey();
        QCOMPARE(wizard->keyError(),
                 QStringLiteral("Clipboard doesn't have a private key. Copy the full file contents including BEGIN/END."));
        QGuiApplication::clipboard()->setText(QStringLiteral("   "));
        wizard->pasteKey();
        QCOMPARE(wizard->keyError(), QStringLiteral("Clipboard is empty."));
        QCOMPARE(wizard->keySource(), QStringLiteral("key.txt"));
        wizard->clearKey();
        QCOMPARE(wizard->keySource(), QString());
        QVERIFY(!wizard->hasKey());
        QVERIFY(!wizard->mainEnabled());
    }

    // The validation's replies, and the messages of the validating step.
    void ascValidation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        const QString endpoint = QStringLiteral(
            "I can't reach the App Store Connect setup endpoint on our side yet — your credentials look right, but the backend route "
            "hasn't shipped. Let support know and they'll wire it.");
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok":"true","error":"Exception: nope"})") << "nope";
        QTest::newRow("ok as text, no error") << 200 << QByteArray(R"({"ok":"true","connectionId":"c1"})") << "ASC key validation failed";
        QTest::newRow("no connection (decided)") << 200 << QByteArray(R"({"ok":true,"apps":[{"id":"a"}]})") << "ASC key validation failed";
        QTest::newRow("404") << 404 << QByteArray(R"({"error":"x"})") << endpoint;
        QTest::newRow("501") << 501 << QByteArray() << endpoint;
        QTest::newRow("500 naming 404 (decided)") << 500 << QByteArray(R"({"error":"key 4040AB was revoked"})")
                                                  << "/oauth/asc-key-setup, status 500): The server answered with status 500";
    }
    void ascValidation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        StoreRig s;
        AppStoreConnectWizard* wizard = ascAtForm(s);
        QVERIFY(wizard);
        s.rig.reply(kAscValidate, status, reply);
        QVERIFY(s.validate(*wizard));
        QCOMPARE(wizard->step(), 3);
        QCOMPARE(wizard->validatingState(), QStringLiteral("failed"));
        QVERIFY2(wizard->message().endsWith(message), qPrintable(wizard->message()));
        QVERIFY(!wizard->barVisible());
        wizard->backToCredentials();
        QCOMPARE(wizard->step(), 2);
    }

    // The apps: every app starts picked, ids in picking order, the label, provisioning.
    void ascPickAndProvision()
    {
        StoreRig s;
        AppStoreConnectWizard* wizard = ascAtForm(s);
        QVERIFY(wizard);
        s.rig.reply(kAscValidate, 200,
                    R"({"ok":true,"connectionId":"c1","apps":[{"id":123,"name":"Acme","bundleId":"com.acme"},{"id":"a2"},"skipped",{"id":"a3","name":"Third","bundleId":""}]})");
        QVERIFY(s.validate(*wizard));
        QCOMPARE(wizard->step(), 4);
        AscAppModel* apps = wizard->apps();
        QCOMPARE(apps->rowCount(), 3);
        QCOMPARE(apps->data(apps->index(0), AscAppModel::IdRole).toString(), QStringLiteral("123"));
        QCOMPARE(apps->data(apps->index(1), AscAppModel::NameRole).toString(), QStringLiteral("Unnamed app"));
        QCOMPARE(apps->data(apps->index(2), AscAppModel::BundleIdRole).toString(), QString());
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Connect 3 apps"));
        wizard->toggleApp(QStringLiteral("123"));
        wizard->toggleApp(QStringLiteral("a3"));
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Connect 1 app"));
        wizard->toggleApp(QStringLiteral("a2"));
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Pick at least one app"));
        QVERIFY(!wizard->mainEnabled());
        wizard->toggleApp(QStringLiteral("123"));
        wizard->toggleApp(QStringLiteral("a2"));

        // Refused twice, then provisioned: the page closes with true.
        s.rig.feature.server().enqueue(QStringLiteral("POST"), kAscProvision,
                                       loopback::Reply::json(200, R"({"ok":false,"error":"Exception: quota reached"})"));
        s.rig.feature.server().enqueue(QStringLiteral("POST"), kAscProvision, loopback::Reply::json(500, R"({"error":"x"})"));
        wizard->primary();
        QVERIFY(waitIdle(*wizard));
        QCOMPARE(wizard->message(), QStringLiteral("quota reached"));
        QCOMPARE(s.rig.lastBody(kAscProvision), QStringLiteral(R"({"connectionId":"c1","appIds":["123","a2"]})"));
        wizard->primary();
        QVERIFY(waitIdle(*wizard));
        QVERIFY(wizard->message().endsWith(QStringLiteral("status 500): The server answered with status 500")));
        QVERIFY(!s.rig.closedWith->has_value());
        s.rig.reply(kAscProvision, 200, R"({"ok":true})");
        wizard->primary();
        QTRY_VERIFY(s.rig.closedWith->has_value());
        QCOMPARE(**s.rig.closedWith, QVariant(true));
    }

    // No apps; "Back" from the pick step shows "Validate and continue", which validates again
    // and picks every app again.
    void ascRevalidate()
    {
        StoreRig s;
        AppStoreConnectWizard* wizard = ascAtForm(s);
        QVERIFY(wizard);
        s.rig.reply(kAscValidate, 200, R"({"ok":true,"connectionId":"c1"})");
        QVERIFY(s.validate(*wizard));
        QCOMPARE(wizard->appCount(), 0);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Pick at least one app"));
        QVERIFY(!wizard->mainEnabled());
        s.rig.reply(kAscValidate, 200, R"({"ok":true,"connectionId":"c1","apps":[{"id":"a1"},{"id":"a2"}]})");
        wizard->back();
        QCOMPARE(wizard->step(), 3);
        QCOMPARE(wizard->validatingState(), QStringLiteral("ready"));
        wizard->validate();
        QVERIFY(waitIdle(*wizard));
        QCOMPARE(wizard->step(), 4);
        wizard->toggleApp(QStringLiteral("a1"));
        QCOMPARE(wizard->pickedCount(), 1);
        wizard->back();
        wizard->validate();
        QVERIFY(waitIdle(*wizard));
        QCOMPARE(wizard->pickedCount(), 2);
        QCOMPARE(s.rig.posts(kAscValidate).size(), 3);
    }

    void playPackageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("com.example.app") << "com.example.app" << true;
        QTest::newRow("app") << "app" << false;
        QTest::newRow("Com.example.app") << "Com.example.app" << false;
        QTest::newRow("com.ex-ample.app") << "com.ex-ample.app" << false;
        QTest::newRow("com..app") << "com..app" << false;
        QTest::newRow(".com.app") << ".com.app" << false;
        QTest::newRow("com.app.") << "com.app." << false;
        QTest::newRow("1com.app") << "1com.app" << false;
        QTest::newRow("_com.app") << "_com.app" << false;
        QTest::newRow("com.1app") << "com.1app" << true;
        QTest::newRow("com._app") << "com._app" << true;
        QTest::newRow("trimmed") << "  com.example.app  " << true;
    }
    void playPackageNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        StoreRig s;
        auto* wizard = s.rig.open<GooglePlayConsoleWizard>(QStringLiteral("GooglePlayConsoleSetupPage"));
        QVERIFY(wizard);
        wizard->go(2);
        wizard->setPackageName(name);
        QVERIFY(!wizard->mainEnabled()); // no key yet
        QGuiApplication::clipboard()->setText(serviceAccount());
        wizard->pasteKey();
        QCOMPARE(wizard->serviceAccountEmail(), QStringLiteral("reviews@acme.iam.gserviceaccount.com"));
        QCOMPARE(wizard->mainEnabled(), valid);
        if (!valid) return;
        s.rig.reply(kPlayValidate, 200, R"({"ok":true,"connectionId":"c2"})");
        QVERIFY(s.validate(*wizard));
        const Json body = Json::parse(s.rig.lastBody(kPlayValidate).toStdString());
        QCOMPARE(QString::fromStdString(body["packageName"].get<std::string>()), name.trimmed());
        QCOMPARE(QString::fromStdString(body["jsonKey"].get<std::string>()), serviceAccount());
    }

    void playKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("type user") << serviceAccount("user");
        QTest::newRow("empty e-mail") << serviceAccount("service_account", "");
        QTest::newRow("no label") << serviceAccount("service_account", "a@b.c", "MIIEvQIBADANBg");
        QTest::newRow("not json") << "type: service_account";
    }
    void playKeys()
    {
        QFETCH(QString, text);
        StoreRig s;
        auto* wizard = s.rig.open<GooglePlayConsoleWizard>(QStringLiteral("GooglePlayConsoleSetupPage"));
        wizard->go(2);
        wizard->setPackageName(QStringLiteral("com.example.app"));
        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("sa.json"), serviceAccount().toUtf8())));
        QCOMPARE(wizard->keySource(), QStringLiteral("sa.json"));
        QCOMPARE(s.titles.last(), QStringLiteral("Pick your Service Account JSON key|Accepted files (*.json)"));
        QVERIFY(wizard->mainEnabled());
        QVERIFY(s.pickFile(*wizard, s.write(QStringLiteral("bad.json"), text.toUtf8())));
        QCOMPARE(wizard->keyError(), QStringLiteral("That doesn't look like a Service Account JSON. Expected a 'type: service_account' "
                                                    "object with 'client_email' and 'private_key'."));
        // The chip stays, the e-mail goes, Validate is off until a key is accepted again.
        QCOMPARE(wizard->keySource(), QStringLiteral("sa.json"));
        QCOMPARE(wizard->serviceAccountEmail(), QString());
        QVERIFY(!wizard->mainEnabled());
        QGuiApplication::clipboard()->setText(text);
        wizard->pasteKey();
        QCOMPARE(wizard->keyError(), QStringLiteral("Clipboard doesn't have a Service Account JSON. Copy the full file contents."));
        QGuiApplication::clipboard()->setText(serviceAccount());
        wizard->pasteKey();
        QVERIFY(wizard->mainEnabled());
        wizard->clearKey();
        QCOMPARE(wizard->keySource(), QString());
        QCOMPARE(wizard->serviceAccountEmail(), QString());
        QVERIFY(!wizard->mainEnabled());
    }

    void playValidation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("403") << 403 << QByteArray(R"({"error":"forbidden"})")
                             << "Your Service Account doesn't have access to 'com.example.app' in Play Console. Open Play Console → Users and "
                                "permissions → Invite new users, paste reviews@acme.iam.gserviceaccount.com, and give them at least 'View app "
                                "information' permission.";
        QTest::newRow("404 naming 403 (decided)") << 404 << QByteArray(R"({"error":"403"})")
                                                  << "I can't reach the Play Console setup endpoint on our side yet — your credentials look "
                                                     "right, but the backend route hasn't shipped. Let support know and they'll wire it.";
        QTest::newRow("ok false") << 200 << QByteArray(R"({"ok":false,"error":"API not enabled"})") << "API not enabled";
        QTest::newRow("no connection (decided)") << 200 << QByteArray(R"({"ok":true,"app":{"name":"A"}})") << "Validation failed";
    }
    void playValidation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        StoreRig s;
        auto* wizard = s.rig.open<GooglePlayConsoleWizard>(QStringLiteral("GooglePlayConsoleSetupPage"));
        wizard->go(2);
        wizard->setPackageName(QStringLiteral("  com.example.app "));
        QGuiApplication::clipboard()->setText(serviceAccount());
        wizard->pasteKey();
        s.rig.reply(kPlayValidate, status, reply);
        QVERIFY(s.validate(*wizard));
        QCOMPARE(wizard->validatingState(), QStringLiteral("failed"));
        QCOMPARE(wizard->message(), message);
    }

    // The confirm step: the card's app name, the box gating "Connect", the tick kept, the body.
    void playConfirm()
    {
        StoreRig s;
        auto* wizard = s.rig.open<GooglePlayConsoleWizard>(QStringLiteral("GooglePlayConsoleSetupPage"));
        wizard->go(2);
        wizard->setPackageName(QStringLiteral(" com.example.app "));
        QGuiApplication::clipboard()->setText(serviceAccount());
        wizard->pasteKey();
        s.rig.reply(kPlayValidate, 200, R"({"ok":true,"connectionId":"c2","app":{"name":"  Acme  "}})");
        QVERIFY(s.validate(*wizard));
        QCOMPARE(wizard->appName(), QStringLiteral("Acme"));
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Connect"));
        QVERIFY(!wizard->mainEnabled());
        wizard->setConfirmed(QVariant());
        QVERIFY(!wizard->confirmed());
        wizard->setConfirmed(true);
        QVERIFY(wizard->mainEnabled());

        // A new validation without "app" names no earlier app; the tick stays.
        s.rig.reply(kPlayValidate, 200, R"({"ok":true,"connectionId":"c2"})");
        wizard->back();
        wizard->validate();
        QVERIFY(waitIdle(*wizard));
        QCOMPARE(wizard->appName(), QString());
        QVERIFY(wizard->confirmed());

        s.rig.feature.server().setHeld(true);
        s.rig.reply(kPlayProvision, 200, R"({"ok":true})");
        wizard->primary();
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Connecting…"));
        QVERIFY(!wizard->mainEnabled());
        QVERIFY(wizard->backVisible());
        QTRY_COMPARE(s.rig.posts(kPlayProvision).size(), 1);
        s.rig.feature.server().setHeld(false);
        s.rig.feature.server().releaseHeld();
        QTRY_VERIFY(s.rig.closedWith->has_value());
        QCOMPARE(**s.rig.closedWith, QVariant(true));
        QCOMPARE(s.rig.lastBody(kPlayProvision), QStringLiteral(R"({"connectionId":"c2","packageNames":["com.example.app"]})"));
    }
};
MORVANE_TEST(StoreWizardTests)

#include "store_wizard_tests.moc"
