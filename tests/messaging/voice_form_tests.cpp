// The voice template form: its rows, what a save sends as exact text, and the form as seen.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/messaging/templates/voice_template_form_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

// Gathers what a form does to the outside: its toasts, its close calls and the requests it sends.
// The callbacks capture this, so the rig must stay in place and outlive each form it makes; the
// cases declare it before the form for that reason.
struct VoiceFormRig {
    MessagingRig m;
    QStringList toasts;
    // A count and not a flag, so comparing it with 1 also notices a form that has already closed
    // twice.
    int closed = 0;
    // Without an argument the form starts a new template; with one it edits that template.
    std::unique_ptr<VoiceTemplateFormController> make(std::optional<MessageTemplate> editing = {})
    {
        VoiceTemplateFormController::Deps deps{m.rig.feature().templates(), std::move(editing),
                                               [this](const QString& t, bool) { toasts << t; }, [this] { ++closed; }};
        return std::make_unique<VoiceTemplateFormController>(std::move(deps));
    }
    // Returns the body of the first request under the templates path, whatever its method, or an
    // empty string when there was none. The body stays raw text, so comparisons also cover the
    // order of the keys.
    QString sent()
    {
        for (const loopback::Request& r : m.server().requests())
            if (r.path.startsWith(QLatin1String("/messaging/templates"))) return QString::fromUtf8(r.body);
        return {};
    }
};

} // namespace

class VoiceFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // There is at least one question row at all times, and the last one cannot be removed. With
    // two rows removal is allowed; taking out row 0 moves "Second" up to index 0 and locks removal
    // again.
    void rows()
    {
        VoiceFormRig r;
        auto form = r.make();
        QCOMPARE(form->questions(), QStringList{QString()});
        QVERIFY(!form->questionsRemovable());
        form->addQuestion();
        QVERIFY(form->questionsRemovable());
        form->setQuestion(1, QStringLiteral("Second"));
        form->removeQuestion(0);
        QCOMPARE(form->questions(), QStringList{QStringLiteral("Second")});
        QVERIFY(!form->questionsRemovable());
        // This stored content has no questionnaire at all, and the form still opens with one empty
        // row to type in.
        auto edited = r.make(MessageTemplate::fromJson(J(R"({"id":"v1","templateName":"t","content":{"persona":"Ana"}})"), QDateTime()));
        QCOMPARE(edited->questions(), QStringList{QString()});
    }

    void detailsSent()
    {
        using Rows = std::vector<std::pair<QString, QString>>;
        // Names and values are trimmed and a row without a name is dropped. " city " and "city"
        // are then the same name: the row keeps its first place but takes the last value,
        // "Lisbon". "zip" stays although its value is empty.
        const Rows sent = VoiceTemplateFormController::detailsToSend(
            {{QStringLiteral(""), QStringLiteral("dropped")}, {QStringLiteral(" city "), QStringLiteral("Berlin")},
             {QStringLiteral("zip"), QStringLiteral("")}, {QStringLiteral("city"), QStringLiteral(" Lisbon ")}});
        QCOMPARE(sent, (Rows{{QStringLiteral("city"), QStringLiteral("Lisbon")}, {QStringLiteral("zip"), QString()}}));
    }

    void saves_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("expected");
        // The question of two spaces is trimmed to nothing and left out, so the questionnaire is
        // an empty array. The language stands twice, beside the content and inside it.
        QTest::newRow("persona alone") << "Ana from the studio" << "  "
                                       << R"({"channel":"VOICE","vendor":"bolna","templateName":"call","language":"en","content":{"persona":"Ana from the studio","questionnaire":[],"callerInputsDefaults":{},"language":"en"},"variables":[]})";
        // An empty persona is still sent as "" and its key is not left out, while the question
        // loses its outer spaces.
        QTest::newRow("questions alone") << " " << " Which day? "
                                         << R"({"channel":"VOICE","vendor":"bolna","templateName":"call","language":"en","content":{"persona":"","questionnaire":["Which day?"],"callerInputsDefaults":{},"language":"en"},"variables":[]})";
    }
    void saves()
    {
        QFETCH(QString, persona);
        QFETCH(QString, question);
        QFETCH(QString, expected);
        VoiceFormRig r;
        r.m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), loopback::Reply::json(201, R"({"status":"success","data":{"id":"n"}})"));
        auto form = r.make();
        form->setName(QStringLiteral("call"));
        form->setPersona(persona);
        form->setQuestion(0, question);
        form->save();
        // The form closes only after the reply is in. Once that has been awaited, the request and
        // the toast exist and can be compared directly.
        QTRY_COMPARE(r.closed, 1);
        QCOMPARE(r.sent(), expected);
        QCOMPARE(r.toasts, QStringList{QStringLiteral("Template saved and ready to use.")});
    }

    void nothingToSay()
    {
        VoiceFormRig r;
        auto form = r.make();
        form->setName(QStringLiteral("call"));
        form->setPersona(QStringLiteral("   "));
        form->setQuestion(0, QStringLiteral("  "));
        form->save();
        // The toast is there as soon as save returns, because the check comes before any request.
        // Settling afterwards gives a stray request time to show up before they are counted.
        QCOMPARE(r.toasts, QStringList{QStringLiteral("Please describe the caller or add at least one question.")});
        QVERIFY(settle());
        QCOMPARE(r.m.server().requests().size(), 0);
    }

    void updateCarriesTheLanguageInside()
    {
        VoiceFormRig r;
        r.m.server().route(QStringLiteral("PUT"), QStringLiteral("/messaging/templates/v1"), loopback::Reply::json(200, R"({"status":"success","data":{"id":"v1"}})"));
        // The language is stored beside the content but goes back inside it. The update carries no
        // channel, vendor, name or outer language, and since no field is touched before the save,
        // the stored persona, question and details must come through unchanged.
        auto form = r.make(MessageTemplate::fromJson(
            J(R"({"id":"v1","templateName":"booking","language":"hi","content":{"persona":"Leo","questionnaire":["When?"],"callerInputsDefaults":{"studio":"Mitte"}}})"), QDateTime()));
        form->save();
        QTRY_COMPARE(r.closed, 1);
        QCOMPARE(r.sent(), QStringLiteral(R"({"content":{"persona":"Leo","questionnaire":["When?"],"callerInputsDefaults":{"studio":"Mitte"},"language":"hi"},"variables":[]})"));
    }

    void voiceShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void voiceShot()
    {
        QFETCH(bool, dark);
        VoiceFormRig r;
        // Three questions and two details give rows numbered from 0, so questionRow_2 and
        // detailRow_1 below are the last of each kind.
        auto form = r.make(MessageTemplate::fromJson(J(R"({"id":"v1","templateName":"booking_call","language":"en","content":{
            "persona":"Leo, the booking assistant of the studio","questionnaire":["When would you like to come?","How many people?","Any wishes for the table?"],
            "callerInputsDefaults":{"studio":"Berlin Mitte","hours":"9 to 18"}}})"), QDateTime()));
        KitHarness harness(r.m.rig.core());
        AppTheme::of(r.m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 1000, 1100);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/VoiceTemplateFormPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The controller is passed at creation so that it is set before the page's bindings first
        // run. The unique_ptr owns the page; setParentItem below only places it in the window and
        // does not take ownership.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(form.get())}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        QTRY_VERIFY(harness.item(QStringLiteral("questionRow_2")));
        QVERIFY(harness.item(QStringLiteral("detailRow_1")));
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("voice_template_form_dark.png") : QStringLiteral("voice_template_form_light.png"))
                     .isNull());
        // The page is destroyed while its controller and engine still live, and the errors are
        // read after that, so warnings raised during teardown count too.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(VoiceFormTest)
#include "voice_form_tests.moc"
