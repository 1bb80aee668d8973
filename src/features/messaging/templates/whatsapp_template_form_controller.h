#pragma once

// The WhatsApp template form ("/configurations/whatsapp-templates/edit"): a new template sent to
// WhatsApp's review, or the one the list handed in, sent back to review. The body's numbered
// blanks each get an example field; header, footer and up to three buttons are optional. The
// name and language stay as created and an approved template keeps its category. What the form
// cannot edit (a header that is no text, a button of a kind it does not know) is sent back
// exactly as it came, so an edit never drops a picture or alters a button unseen.

#include "features/messaging/templates/message_template.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MessageTemplateClient;

class WhatsAppTemplateFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(bool approvedEdit READ approvedEdit CONSTANT)
    Q_PROPERTY(bool languageLocked READ languageLocked CONSTANT)
    Q_PROPERTY(bool categoryLocked READ categoryLocked CONSTANT)
    Q_PROPERTY(QString keptHeaderNote READ keptHeaderNote CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QVariantList languageOptions READ languageOptions NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(QString categoryHelper READ categoryHelper NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(bool headerOn READ headerOn NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(bool footerOn READ footerOn NOTIFY changed)
    Q_PROPERTY(QString footerText READ footerText NOTIFY changed)
    Q_PROPERTY(QVariantList blanks READ blanks NOTIFY blanksChanged)
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
    Q_PROPERTY(bool canAddButton READ canAddButton NOTIFY buttonsChanged)
    Q_PROPERTY(QVariantList buttonKinds READ buttonKinds CONSTANT)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString bodyError READ bodyError NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
public:
    static constexpr int kMaxButtons = 3;
    static constexpr int kHeaderFooterLimit = 60;
    static constexpr int kButtonLabelLimit = 20;

    enum class ButtonKind { quickReply, url, phone, kept };
    struct Button {
        ButtonKind kind = ButtonKind::quickReply;
        QString label;
        QString url;
        QString phone;
        QString example;
        Json raw = Json::object(); // a kept button, sent as received
        QString labelError;
        QString urlError;
        QString exampleError;
        QString phoneError;
    };

    struct Deps {
        MessageTemplateClient& client;
        std::optional<MessageTemplate> editing;
        std::function<void(const QString& text, bool ok)> toast;
        std::function<void()> close; // the page closes (the list then loads again)
    };
    explicit WhatsAppTemplateFormController(Deps deps, QObject* parent = nullptr);

    bool isNew() const { return !m_deps.editing.has_value(); }
    QString title() const { return isNew() ? QStringLiteral("New template") : QStringLiteral("Edit template"); }
    QString saveLabel() const { return isNew() ? QStringLiteral("Submit for review") : QStringLiteral("Save changes"); }
    bool approvedEdit() const;
    bool languageLocked() const { return !isNew(); }
    bool categoryLocked() const { return approvedEdit(); }
    // The note shown in place of the header switch when the header is kept as received; empty
    // when the header is text (or there is none).
    QString keptHeaderNote() const;
    QString name() const { return m_name; }
    QString language() const { return m_language; }
    QString languageLabel() const;
    QVariantList languageOptions() const;
    QString category() const { return m_category; }
    QString categoryLabel() const;
    QString categoryHelper() const;
    QVariantList categoryOptions() const;
    QString body() const { return m_body; }
    bool headerOn() const { return m_headerOn; }
    QString headerText() const { return m_header; }
    bool footerOn() const { return m_footerOn; }
    QString footerText() const { return m_footer; }
    // {number, label, text} per blank of the body, ascending.
    QVariantList blanks() const;
    // {kind, title, icon, label, url, phone, example, note, errors...} per button, in screen order.
    QVariantList buttons() const;
    bool canAddButton() const { return m_buttons.size() < kMaxButtons; }
    QVariantList buttonKinds() const;
    QString nameError() const { return m_nameError; }
    QString bodyError() const { return m_bodyError; }
    bool saving() const { return m_saving; }

    // Keeps a to z, 0 to 9 and "_" of what is typed or pasted; nameReplaced tells the field when
    // something was dropped. A template's name stays as created.
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE void setCategory(const QString& value);
    Q_INVOKABLE void setBody(const QString& text);
    Q_INVOKABLE void setHeaderOn(bool on);
    Q_INVOKABLE void setHeaderText(const QString& text);
    Q_INVOKABLE void setFooterOn(bool on);
    Q_INVOKABLE void setFooterText(const QString& text);
    Q_INVOKABLE void setBlankExample(int number, const QString& text);
    // "Add a blank" into the body at the selection (negative: at the end); the caret after it.
    Q_INVOKABLE int addBlank(int selectionStart, int selectionEnd);
    // "quickReply", "url" or "phone"; nothing once three buttons exist.
    Q_INVOKABLE void addButton(const QString& kind);
    Q_INVOKABLE void removeButton(int index);
    // field: "label", "url", "phone" or "example".
    Q_INVOKABLE void setButtonField(int index, const QString& field, const QString& value);
    Q_INVOKABLE void save();

    // The content a save sends: header, body with its examples, footer, then the buttons with
    // quick replies first.
    Json buildContent() const;
    QString blankExample(qint64 number) const { return m_examples.value(number); }
    const QList<Button>& buttonEntries() const { return m_buttons; }

Q_SIGNALS:
    void changed();
    void blanksChanged();
    void buttonsChanged();
    void nameReplaced(const QString& text);
    void bodyReplaced(const QString& text, int caret);

private:
    void rebuildExamples();
    bool validate();
    QCoro::Task<void> runSave();

    Deps m_deps;
    QString m_name;
    QString m_language = QStringLiteral("en");
    QString m_category = QStringLiteral("UTILITY");
    QString m_body;
    bool m_headerOn = false;
    QString m_header;
    bool m_footerOn = false;
    QString m_footer;
    std::optional<Json> m_keptHeader; // a header that is no text, as received
    QList<Button> m_buttons;
    QMap<qint64, QString> m_examples; // blank number -> example
    QString m_nameError;
    QString m_bodyError;
    bool m_saving = false;
};
