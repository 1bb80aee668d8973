// The AWS, Azure, Google Cloud and Jira wizards over the loopback server: each gate, the exact
// body, each code's sentence (matched equal, or by prefix for Jira's families), "message"
// winning over "error", the fallbacks, and the done step.

#include "wizard_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include <QTest>

namespace {

using Fields = QList<QPair<QString, QString>>;

// The plain form the ID gate accepts, in groups of 8-4-4-4-12. Rows below derive their variants
// from it with upper case, braces, outer spaces, or a group left out.
const QString kGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
// Holds both words the key gate looks for, service_account and private_key. The rows that drop one
// of them expect the main button to stay disabled.
const QString kKey = QStringLiteral(R"({"type":"service_account","private_key":"k"})");

// Values that pass each page's gate with a little room: the AWS key ID has 17 characters against a
// minimum of 16, the secret 28 against 20. A page name that matches none of the three tests gets
// Jira's fields, so a new page needs its own branch here.
Fields filledFor(const QString& page)
{
    if (page == QLatin1String("AwsSetupPage"))
        return {{"accessKeyId", "AKIAIOSFODNN7EXAM"}, {"secretAccessKey", "wJyeqLIggYEUTN2FUFGXeXuUrwII"}};
    if (page == QLatin1String("AzureSetupPage"))
        return {{"tenantId", kGuid}, {"clientId", kGuid}, {"subscriptionId", kGuid}, {"clientSecret", "s3cret-value"}};
    if (page == QLatin1String("GcpSetupPage")) return {{"jsonKey", kKey}};
    return {{"siteUrl", "acme.atlassian.net"}, {"email", "me@acme.com"}, {"apiToken", "tok-12345"}};
}

// The tests use this path both to set the reply and to read back what was posted, so a wizard
// posting anywhere else fails them. Unmatched names fall through to Jira's path, as in filledFor.
QString pathOf(const QString& page)
{
    if (page == QLatin1String("AwsSetupPage")) return QStringLiteral("/oauth/aws-key-setup");
    if (page == QLatin1String("AzureSetupPage")) return QStringLiteral("/oauth/azure-key-setup");
    if (page == QLatin1String("GcpSetupPage")) return QStringLiteral("/oauth/gcp-key-setup");
    return QStringLiteral("/oauth/jira-key-setup");
}

} // namespace

// Qt Test runs each slot ending in _data first, then calls the slot of the same name once per row.
// Each call builds its own WizardRig, so no typed value or server route carries over between rows.
// Q_OBJECT in a .cpp file is why the generated .moc has to be included at the end.
class CloudWizardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Most rows change one thing from a set of values that passes, so a failing row points at a
    // single rule. Values are streamed in the order the columns are added, and Qt Test checks
    // their types when the row is built.
    void gates_data()
    {
        QTest::addColumn<QString>("page");
        // A flat list keeps pages with different fields in one table. Fields left out keep
        // whatever the page starts with.
        QTest::addColumn<QStringList>("values"); // key, value, key, value...
        QTest::addColumn<bool>("enabled");
        // These are the shortest lengths accepted. The next rows take one character off each in
        // turn, 15 and then 19, and expect the button to be disabled.
        const QString key16 = QString(16, 'K');
        const QString secret20 = QString(20, 's');
        QTest::newRow("aws 16 and 20") << "AwsSetupPage" << QStringList{"accessKeyId", key16, "secretAccessKey", secret20} << true;
        QTest::newRow("aws key 15") << "AwsSetupPage" << QStringList{"accessKeyId", QString(15, 'K'), "secretAccessKey", secret20} << false;
        QTest::newRow("aws secret 19") << "AwsSetupPage" << QStringList{"accessKeyId", key16, "secretAccessKey", QString(19, 's')} << false;
        // 17 characters as typed but 15 once trimmed, so the length has to be measured after
        // trimming.
        QTest::newRow("aws spaces not counted")
            << "AwsSetupPage" << QStringList{"accessKeyId", " " + QString(15, 'K') + " ", "secretAccessKey", secret20} << false;
        // The earlier AWS rows never set a region and still pass, because the field starts out
        // valid. From here the region is typed: us-east-1 passes, while a missing dash, a space in
        // place of a dash, or a missing final number does not.
        QTest::newRow("aws us-east-1") << "AwsSetupPage" << QStringList{"accessKeyId", key16, "secretAccessKey", secret20, "region", "us-east-1"} << true;
        QTest::newRow("aws useast1") << "AwsSetupPage" << QStringList{"accessKeyId", key16, "secretAccessKey", secret20, "region", "useast1"} << false;
        QTest::newRow("aws us east-1") << "AwsSetupPage" << QStringList{"accessKeyId", key16, "secretAccessKey", secret20, "region", "us east-1"} << false;
        QTest::newRow("aws eu-west") << "AwsSetupPage" << QStringList{"accessKeyId", key16, "secretAccessKey", secret20, "region", "eu-west"} << false;

        // The three IDs that the short rows share. Each row appends its own secret, so the ID gate
        // is already met and the secret's length decides.
        const QStringList azure{"tenantId", kGuid, "clientId", kGuid, "subscriptionId", kGuid};
        QTest::newRow("azure lower") << "AzureSetupPage" << (azure + QStringList{"clientSecret", "12345678"}) << true;
        // Hex digits count in either case, and spaces around an ID are trimmed before it is
        // checked.
        QTest::newRow("azure upper and mixed")
            << "AzureSetupPage"
            << QStringList{"tenantId", kGuid.toUpper(), "clientId", "0F8fAD5B-d9cb-469F-a165-70867728950E", "subscriptionId", " " + kGuid + " ",
                           "clientSecret", "12345678"}
            << true;
        // QUuid itself would parse the form with braces, so the gate is stricter than Qt's own
        // parser. Replacing the check with QUuid would break this row.
        QTest::newRow("azure braces") << "AzureSetupPage"
                                      << QStringList{"tenantId", "{" + kGuid + "}", "clientId", kGuid, "subscriptionId", kGuid, "clientSecret", "12345678"}
                                      << false;
        QTest::newRow("azure missing group") << "AzureSetupPage"
                                             << QStringList{"tenantId", kGuid, "clientId", "0f8fad5b-d9cb-469f-70867728950e", "subscriptionId",
                                                            kGuid, "clientSecret", "12345678"}
                                             << false;
        // Trimming only reaches the ends, so a space in the middle of an ID still refuses it.
        QTest::newRow("azure space inside") << "AzureSetupPage"
                                            << QStringList{"tenantId", kGuid, "clientId", kGuid, "subscriptionId",
                                                           "0f8fad5b-d9cb-469f-a165 -70867728950e", "clientSecret", "12345678"}
                                            << false;
        // One short of the 8 characters that "azure lower" passes with.
        QTest::newRow("azure secret 7") << "AzureSetupPage" << (azure + QStringList{"clientSecret", "1234567"}) << false;

        // Blank lines and spaces around a pasted key are ignored, so the first character that
        // counts is the opening brace.
        QTest::newRow("gcp blank lines around") << "GcpSetupPage" << QStringList{"jsonKey", "\n\n  " + kKey + "\n\n"} << true;
        QTest::newRow("gcp not a brace") << "GcpSetupPage" << QStringList{"jsonKey", "[" + kKey} << false;
        // Valid JSON is not enough: this row and the next each leave out one of the two required
        // words.
        QTest::newRow("gcp no service_account") << "GcpSetupPage" << QStringList{"jsonKey", R"({"private_key":"k"})"} << false;
        QTest::newRow("gcp no private_key") << "GcpSetupPage" << QStringList{"jsonKey", R"({"type":"service_account"})"} << false;
        // Too few parts, too many, an empty part in the middle, at the start and at the end, three
        // parts with a space in one, and backticks alone. The last differs from a blank table,
        // which is allowed: it has text in it but nothing once the backticks go.
        for (const char* bad : {"a.b", "a.b.c.d", "a..b", ".a.b", "a.b.", "a .b.c", "```"})
            QTest::newRow(qPrintable(QStringLiteral("gcp table ") + bad)) << "GcpSetupPage" << QStringList{"jsonKey", kKey, "billingExportTable", bad} << false;
        // BigQuery names are often pasted with their quoting. Backticks may wrap the whole name
        // or, as in the next row, a single part, and the three parts are counted without them.
        QTest::newRow("gcp table backticks") << "GcpSetupPage" << QStringList{"jsonKey", kKey, "billingExportTable", "`proj.billing.export_table`"} << true;
        QTest::newRow("gcp table part backticks") << "GcpSetupPage" << QStringList{"jsonKey", kKey, "billingExportTable", "proj.`ds`.tbl"} << true;

        // Shared by the rows that vary only the site address. The token has exactly 8 characters,
        // the shortest accepted; "jira token 7" is one below.
        const QStringList jira{"email", "me@acme.com", "apiToken", "12345678"};
        QTest::newRow("jira no scheme") << "JiraSetupPage" << (QStringList{"siteUrl", "acme.atlassian.net"} + jira) << true;
        QTest::newRow("jira no dot") << "JiraSetupPage" << (QStringList{"siteUrl", "localhost"} + jira) << false;
        QTest::newRow("jira space") << "JiraSetupPage" << (QStringList{"siteUrl", "acme .atlassian.net"} + jira) << false;
        // This address has a dot but no at sign. The next has the at sign but no dot, and the
        // third has both but contains a space, so each of the three email rules is tested alone.
        QTest::newRow("jira email no at") << "JiraSetupPage"
                                          << QStringList{"siteUrl", "acme.atlassian.net", "email", "me.acme.com", "apiToken", "12345678"} << false;
        QTest::newRow("jira email no dot") << "JiraSetupPage"
                                           << QStringList{"siteUrl", "acme.atlassian.net", "email", "me@acme", "apiToken", "12345678"} << false;
        QTest::newRow("jira email space") << "JiraSetupPage"
                                          << QStringList{"siteUrl", "acme.atlassian.net", "email", "me @acme.com", "apiToken", "12345678"} << false;
        QTest::newRow("jira token 7") << "JiraSetupPage"
                                      << QStringList{"siteUrl", "acme.atlassian.net", "email", "me@acme.com", "apiToken", "1234567"} << false;
    }
    void gates()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, values);
        QFETCH(bool, enabled);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(page);
        // QVERIFY returns from the test when it fails, so a page that did not open is never
        // dereferenced below.
        QVERIFY(wizard);
        // Step 1 is the form, where the gate applies. The label is the same for rows that pass and
        // rows that fail: a closed gate disables the button without renaming it.
        wizard->go(1);
        // The i + 1 bound keeps a list of odd length from reading past its end; a last key without
        // a value would be skipped.
        for (int i = 0; i + 1 < values.size(); i += 2) wizard->setValueOf(values.at(i), values.at(i + 1));
        QCOMPARE(wizard->mainEnabled(), enabled);
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Test and save"));
    }

    // The exact bodies: trimmed, in the backend's key order; GCP's table without backticks.
    void bodies_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("values");
        // Compared as text, not as parsed JSON, so key order, spacing and escaping all count.
        QTest::addColumn<QString>("body");
        // The region is never typed here, yet the body carries ap-south-1: the field's starting
        // value is sent like a typed one.
        QTest::newRow("aws") << "AwsSetupPage"
                             << QStringList{"accessKeyId", " AKIAIOSFODNN7EXAMP ", "secretAccessKey", " wJyeqLIggYEUTN2FUFGXeXuUrwII "}
                             << R"({"accessKeyId":"AKIAIOSFODNN7EXAMP","secretAccessKey":"wJalrXUtnFEMIK7MDENGbPxRfiCY","region":"ap-south-1"})";
        // QString::arg replaces each %1 with the same ID, so one argument fills all three places.
        QTest::newRow("azure") << "AzureSetupPage"
                               << QStringList{"tenantId", " " + kGuid, "clientId", kGuid + " ", "clientSecret", " s3cret-value ", "subscriptionId", kGuid}
                               << QStringLiteral(R"({"tenantId":"%1","clientId":"%1","clientSecret":"s3cret-value","subscriptionId":"%1"})").arg(kGuid);
        // The key travels as a JSON string, not as a nested object, so its quotes arrive escaped.
        // A blank table is sent as an empty string rather than left out.
        QTest::newRow("gcp blank table") << "GcpSetupPage" << QStringList{"jsonKey", "  {\"service_account\":1,\"private_key\":2}  "}
                                         << "{\"jsonKey\":\"{\\\"service_account\\\":1,\\\"private_key\\\":2}\",\"billingExportTable\":\"\"}";
        // The key text here is not valid JSON and is still posted unchanged, so the wizard must
        // not parse or reformat it. The table loses its outer spaces first and then its backticks.
        QTest::newRow("gcp backticks") << "GcpSetupPage"
                                       << QStringList{"jsonKey", "{service_account private_key}", "billingExportTable", " `proj.billing.export_table` "}
                                       << R"({"jsonKey":"{service_account private_key}","billingExportTable":"proj.billing.export_table"})";
        // The address is sent without a scheme being added; only the outer spaces go.
        QTest::newRow("jira as typed") << "JiraSetupPage"
                                       << QStringList{"siteUrl", " acme.atlassian.net ", "email", " me@acme.com", "apiToken", "tok-12345 "}
                                       << R"({"siteUrl":"acme.atlassian.net","email":"me@acme.com","apiToken":"tok-12345"})";
    }
    void bodies()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, values);
        QFETCH(QString, body);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(page);
        for (int i = 0; i + 1 < values.size(); i += 2) wizard->setValueOf(values.at(i), values.at(i + 1));
        // The route has to be in place before save, which sends the request.
        rig.reply(pathOf(page), 200, R"({"status":"success"})");
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(rig.lastBody(pathOf(page)), body);
        // Success moves on to step 2, the done step, which shows a list here and hides the bar.
        QCOMPARE(wizard->step(), 2);
        QVERIFY(wizard->doneAsList());
        QVERIFY(!wizard->barVisible());
        wizard->finish();
        // Closing may need the event loop to run, so the test waits for the value. The check also
        // has to come first: the double dereference goes through the pointer and then the
        // optional, and reading an empty optional is undefined.
        QTRY_VERIFY(rig.closedWith->has_value());
        QCOMPARE(**rig.closedWith, QVariant(true));
    }

    // Each refusal's sentence.
    void sentences_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("status");
        // Raw bytes, so a row can give any reply. A plain literal streamed into a row is stored as
        // a QString, which is why these are wrapped in QByteArray.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("sentence");
        // Well-formed JSON with status 200, but not the word "success". Each page must treat it as
        // a failure and show its fallback.
        const QByteArray ok = R"({"status":"ok"})";
        QTest::newRow("aws ok is no success") << "AwsSetupPage" << 200 << ok << "I could not reach AWS right now. Try again in a minute.";
        // With no "message" in the reply, the code is taken from "error".
        QTest::newRow("aws error only") << "AwsSetupPage" << 403 << QByteArray(R"({"error":"aws_sts_denied"})")
                                        << "Something in your account is blocking these keys outright, usually a service control policy. "
                                           "Check with whoever administers the account.";
        // Both codes have a sentence of their own, so the one shown proves which field was read.
        QTest::newRow("aws message wins") << "AwsSetupPage" << 400 << QByteArray(R"({"message":"aws_invalid_region","error":"aws_sts_denied"})")
                                          << "That does not look like an AWS region. It should look like ap-south-1 or us-east-1.";
        QTest::newRow("aws invalid") << "AwsSetupPage" << 401 << QByteArray(R"({"message":"aws_invalid_credentials"})")
                                     << "Those keys did not authenticate with AWS. Check you copied both the key ID and the secret in full, "
                                        "and that the key is still active.";
        QTest::newRow("aws ce denied") << "AwsSetupPage" << 403 << QByteArray(R"({"message":"aws_cost_explorer_denied"})")
                                       << "The keys work, but this user cannot read billing. Attach a policy allowing ce:GetCostAndUsage, then try again.";
        QTest::newRow("aws ce off") << "AwsSetupPage" << 400 << QByteArray(R"({"message":"aws_cost_explorer_not_enabled"})")
                                    << "Cost Explorer has never been switched on for this account. Turn it on in the AWS billing console. AWS "
                                       "takes up to a day to prepare the data, so try again tomorrow.";
        QTest::newRow("aws missing") << "AwsSetupPage" << 400 << QByteArray(R"({"message":"missing_credentials"})")
                                     << "One of the fields was blank. Fill in all three.";
        QTest::newRow("aws persist") << "AwsSetupPage" << 500 << QByteArray(R"({"message":"aws_persist_failed"})")
                                     << "AWS checked out, but I could not save your credentials. Try again in a minute.";
        // A known code with extra text after it is unknown to this page and gets the fallback.
        // Jira's upstream family below behaves the other way.
        QTest::newRow("aws prefix is no match") << "AwsSetupPage" << 400 << QByteArray(R"({"message":"aws_invalid_credentials_2"})")
                                                << "I could not reach AWS right now. Try again in a minute.";

        // Shared by two codes, azure_invalid_client_secret and azure_invalid_credentials. The text
        // after this one is likewise shared by the tenant and subscription ID codes.
        const QString secret = QStringLiteral(
            "Azure did not accept that secret. Check you copied the secret Value, not the Secret ID, and that it has not expired.");
        const QString ids = QStringLiteral(
            "The directory and subscription IDs should both look like a long ID with dashes, such as 00000000-0000-0000-0000-000000000000.");
        QTest::newRow("azure ok") << "AzureSetupPage" << 200 << ok << "I could not reach Azure right now. Try again in a minute.";
        QTest::newRow("azure throttled error only") << "AzureSetupPage" << 429 << QByteArray(R"({"error":"azure_throttled"})")
                                                    << "Azure is rate limiting cost requests at the moment. Nothing is wrong with your "
                                                       "details. Wait a minute and try again.";
        QTest::newRow("azure secret") << "AzureSetupPage" << 401 << QByteArray(R"({"message":"azure_invalid_client_secret"})") << secret;
        QTest::newRow("azure credentials") << "AzureSetupPage" << 401 << QByteArray(R"({"message":"azure_invalid_credentials"})") << secret;
        QTest::newRow("azure tenant") << "AzureSetupPage" << 400 << QByteArray(R"({"message":"azure_invalid_tenant_id"})") << ids;
        QTest::newRow("azure subscription id") << "AzureSetupPage" << 400 << QByteArray(R"({"message":"azure_invalid_subscription_id"})") << ids;
        QTest::newRow("azure missing") << "AzureSetupPage" << 400 << QByteArray(R"({"message":"missing_credentials"})")
                                       << "One of the fields was blank. Fill in all four.";
        QTest::newRow("azure not found") << "AzureSetupPage" << 404 << QByteArray(R"({"message":"azure_subscription_not_found"})")
                                         << "I could not find that subscription. Check the subscription ID and that the app has a role on it.";

        QTest::newRow("gcp ok") << "GcpSetupPage" << 200 << ok << "I could not reach Google Cloud right now. Try again in a minute.";
        QTest::newRow("gcp denied") << "GcpSetupPage" << 403 << QByteArray(R"({"error":"gcp_bigquery_denied"})")
                                    << "The key works, but this service account cannot read that table. Grant it BigQuery Data Viewer on "
                                       "the dataset, then try again.";
        QTest::newRow("gcp table") << "GcpSetupPage" << 400 << QByteArray(R"({"message":"gcp_invalid_export_table"})")
                                   << "The table name should have three parts separated by dots, like "
                                      "my-project.billing_export.gcp_billing_export_v1_012345_6789AB_CDEF01.";
        QTest::newRow("gcp mint") << "GcpSetupPage" << 400 << QByteArray(R"({"message":"gcp_invalid_credentials"})")
                                  << "Google would not accept that key. Download a fresh one from your project and try again.";
        QTest::newRow("gcp missing") << "GcpSetupPage" << 400 << QByteArray(R"({"message":"missing_credentials"})")
                                     << "One of the fields was blank. Fill in both.";
        // The status says success, but a table that is not text makes the whole reply a failure. A
        // wrongly typed discovered flag is tolerated instead, as gcpDone_data shows.
        QTest::newRow("gcp table a number") << "GcpSetupPage" << 200 << QByteArray(R"({"status":"success","billingExportTable":42})")
                                            << "I could not reach Google Cloud right now. Try again in a minute.";

        const QString reach = QStringLiteral("I couldn't reach your Jira site right now. Double-check the site address, then try again in a minute.");
        // The _timeout ending is not a code listed in full; the jira_upstream_error part in front
        // of it selects the sentence.
        QTest::newRow("jira upstream suffix") << "JiraSetupPage" << 502 << QByteArray(R"({"message":"jira_upstream_error_timeout"})") << reach;
        QTest::newRow("jira unreachable") << "JiraSetupPage" << 502 << QByteArray(R"({"message":"jira_unreachable"})") << reach;
        // Jira's fallback speaks of saving, not of reaching the site, so it differs from the reach
        // sentence above. The other three pages use their "could not reach" text as the fallback.
        QTest::newRow("jira ok") << "JiraSetupPage" << 200 << ok << "Something went wrong saving your credentials. Try again in a minute.";
        QTest::newRow("jira error only") << "JiraSetupPage" << 401 << QByteArray(R"({"error":"jira_invalid_credentials"})")
                                         << "Those didn't authenticate with Jira. Check the email matches the account that owns the API "
                                            "token, and that you pasted the whole token.";
        QTest::newRow("jira message wins") << "JiraSetupPage" << 400 << QByteArray(R"({"message":"jira_invalid_site_url","error":"jira_invalid_credentials"})")
                                           << "That doesn't look like a valid Jira site address. It should look like acme.atlassian.net.";
        QTest::newRow("jira missing") << "JiraSetupPage" << 400 << QByteArray(R"({"message":"missing_credentials"})")
                                      << "One of the fields was blank — fill in all three.";
        QTest::newRow("jira unknown") << "JiraSetupPage" << 400 << QByteArray(R"({"message":"jira_mystery"})")
                                      << "Something went wrong saving your credentials. Try again in a minute.";
    }
    void sentences()
    {
        QFETCH(QString, page);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, sentence);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(page);
        // The values must pass the gate, or no request would go out and there would be no refusal
        // to show.
        WizardRig::fill(*wizard, filledFor(page));
        rig.reply(pathOf(page), status, reply);
        // True here means the save ran to its end, not that it was accepted: the replies in these
        // rows are all refusals.
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->errorText(), sentence);
        // A refusal keeps the user on the form, where the fields can be corrected.
        QCOMPARE(wizard->step(), 1);
        // The error stays across a visit to the instructions.
        wizard->back();
        wizard->primary();
        QCOMPARE(wizard->errorText(), sentence);
    }

    // No reply at all: the fallback; the fields stay editable while the request runs.
    void noReplyAndEditing()
    {
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("AwsSetupPage"));
        WizardRig::fill(*wizard, filledFor(QStringLiteral("AwsSetupPage")));
        // The held answer is a success on purpose: if it reached a live page it would move it to
        // the done step.
        rig.reply(pathOf(QStringLiteral("AwsSetupPage")), 200, R"({"status":"success"})");
        // Held before the request starts, so the answer cannot arrive while the "Checking…" state
        // is being tested.
        rig.feature.server().setHeld(true);
        wizard->go(1);
        wizard->primary();
        QCOMPARE(wizard->mainLabel(), QStringLiteral("Checking…"));
        QVERIFY(wizard->fieldsEditable());
        wizard->setValueOf(QStringLiteral("region"), QStringLiteral("eu-west-1"));
        // Index 2 is the region, after the key ID and the secret. The edit has to land in the
        // model while the request is still running.
        QCOMPARE(wizard->fields()->raw(2), QStringLiteral("eu-west-1"));
        // Waits until the request has reached the server. Closing the page earlier could leave
        // nothing held, and the late answer would never be tested.
        QTRY_COMPARE(rig.posts(pathOf(QStringLiteral("AwsSetupPage"))).size(), 1);
        // QPointer becomes null when its object is destroyed, so it can be tested after the page
        // has gone, when the raw wizard pointer must no longer be used.
        QPointer<ConnectorWizardModel> page(wizard);
        // The page closed while "Checking…" shows: the late answer finds nothing.
        QVERIFY(rig.feature.router().pop());
        // Destruction may be deferred to the event loop, so this is waited for. Releasing the
        // answer before the page is gone would test a different case.
        QTRY_VERIFY(page.isNull());
        // Holding is switched off first, so the second wizard's request below is answered without
        // another release.
        rig.feature.server().setHeld(false);
        rig.feature.server().releaseHeld();
        QVERIFY(settle());

        // The first page no longer exists, so the second half needs a new one and a fresh set of
        // values.
        ConnectorWizardModel* again = rig.open(QStringLiteral("AwsSetupPage"));
        WizardRig::fill(*again, filledFor(QStringLiteral("AwsSetupPage")));
        // The connection drops before a reply is complete.
        loopback::Reply dropped = loopback::Reply::stream({"{\"status\""}, 0, "application/json");
        // The only chunk is {"status", which cannot be parsed as JSON, and the connection then
        // closes. The page must show its fallback instead of waiting or reading part of the reply.
        dropped.dropAfterChunks = true;
        // Takes the place of the success reply set for this same path at the start of the test.
        rig.feature.server().route(QStringLiteral("POST"), pathOf(QStringLiteral("AwsSetupPage")), dropped);
        QVERIFY(WizardRig::save(*again));
        QCOMPARE(again->errorText(), QStringLiteral("I could not reach AWS right now. Try again in a minute."));
    }

    // Google Cloud's done card: no table, a discovered one, a given one; the key field masked.
    void gcpDone_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("discovered");
        // The expected table is empty. The test reads it with toString(), so an absent entry and
        // an empty one both satisfy this row.
        QTest::newRow("no table") << QByteArray(R"({"status":"success"})") << "" << false;
        QTest::newRow("discovered") << QByteArray(R"({"status":"success","billingExportTable":"p.d.t","billingExportTableDiscovered":true})")
                                    << "p.d.t" << true;
        QTest::newRow("flag false") << QByteArray(R"({"status":"success","billingExportTable":"p.d.t","billingExportTableDiscovered":false})")
                                    << "p.d.t" << false;
        QTest::newRow("flag absent") << QByteArray(R"({"status":"success","billingExportTable":"p.d.t"})") << "p.d.t" << false;
        // Only a JSON true counts as discovered. The text "true" reads as false, the same as an
        // absent flag, and the table itself is still accepted.
        QTest::newRow("flag as text") << QByteArray(R"({"status":"success","billingExportTable":"p.d.t","billingExportTableDiscovered":"true"})")
                                      << "p.d.t" << false;
    }
    void gcpDone()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, table);
        QFETCH(bool, discovered);
        WizardRig rig;
        ConnectorWizardModel* wizard = rig.open(QStringLiteral("GcpSetupPage"));
        // The same model is read before and after the save, which lets the last check see what
        // became of the typed key.
        WizardFieldModel* fields = wizard->fields();
        // Row 0 is the key and row 1 the optional table, so the two checks depend on the order of
        // the fields.
        QVERIFY(fields->data(fields->index(0), WizardFieldModel::MaskedRole).toBool());
        QCOMPARE(fields->data(fields->index(1), WizardFieldModel::NoteRole).toString(),
                 QStringLiteral("Leave this blank and I will find it myself. Only fill it in if you have more than one export, or it lives "
                                "in a different project."));
        // Only the key is filled in, so a table in the result must have come from the reply.
        WizardRig::fill(*wizard, filledFor(QStringLiteral("GcpSetupPage")));
        rig.reply(pathOf(QStringLiteral("GcpSetupPage")), 200, reply);
        QVERIFY(WizardRig::save(*wizard));
        QCOMPARE(wizard->step(), 2);
        QCOMPARE(wizard->doneTitle(), QStringLiteral("Google Cloud connected"));
        QCOMPARE(wizard->result().value(QStringLiteral("table")).toString(), table);
        QCOMPARE(wizard->result().value(QStringLiteral("discovered")).toBool(), discovered);
        // After a successful save the private key must not stay in the field model. QString
        // compares null and empty as equal, so either passes.
        QCOMPARE(fields->raw(0), QString());
    }
};
MORVANE_TEST(CloudWizardTests)

#include "cloud_wizard_tests.moc"
