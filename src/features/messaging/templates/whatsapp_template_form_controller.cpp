/*
 * Holds the state behind a WhatsApp template form and turns it into the JSON that a create or
 * update call sends. The constructor fills the fields from the template being edited, the setters
 * change them and signal the page, and the getters shape them into rows for QML. Example texts are
 * keyed by blank number and follow the body, so whatever changes the body must rebuild them. A
 * save validates first, then checks the examples, then runs a coroutine that builds the content,
 * awaits the client and reports by toast. Headers and buttons the form cannot edit travel through
 * as raw JSON.
 */
#include "features/messaging/templates/whatsapp_template_form_controller.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_blanks.h"
#include "features/messaging/templates/template_row_rules.h"
#include "features/messaging/templates/text_template_form_controller.h"
#include "utils/async.h"

#include <QPointer>
#include <algorithm>
#include <QVariantMap>

namespace {

using WaKind = WhatsAppTemplateFormController::ButtonKind;

// One row per button kind the form can edit. The key is what QML passes to addButton and reads
// back as "kind"; the wire name is the "type" in the template's JSON. A new kind also needs its
// own fields handled in setButtonField, validate and buildContent.
struct WaKindRow {
    WaKind kind;
    const char* key;
    const char* wire;
    const char* title;
    const char* icon;
};
// Row order is the order of the add-button menu. The kept kind has no row, and the lookups below
// rely on that.
constexpr WaKindRow kWaKinds[] = {
    {WaKind::quickReply, "quickReply", "QUICK_REPLY", "Quick reply", "messageSquare"},
    {WaKind::url, "url", "URL", "Link", "link"},
    {WaKind::phone, "phone", "PHONE_NUMBER", "Phone number", "phone"},
};

// Returns null for the kept kind. The buttons getter takes null to mean a locked card, so a caller
// must check the result or rule out kept first.
const WaKindRow* waKindRow(WaKind kind)
{
    for (const WaKindRow& row : kWaKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// A stored button's kind; a type the form cannot edit is kept as it came.
WaKind waKindOfWire(const QString& upperType)
{
    // The comparison is exact, so "URL" gives the url kind while "url" would fall through to kept.
    for (const WaKindRow& row : kWaKinds)
        if (upperType == QLatin1String(row.wire)) return row.kind;
    return WaKind::kept;
}

// The value is both what is stored in m_category and what is sent; label and helper are display
// text only.
struct WaCategoryRow {
    const char* value;
    const char* label;
    const char* helper;
};
constexpr WaCategoryRow kWaCategories[] = {
    {"MARKETING", "Marketing", "Promotions, offers, and updates"},
    {"UTILITY", "Utility", "Order confirmations, account alerts, and reminders"},
};

// Plain ASCII ranges, so capitals, spaces and accented letters all fail. Both setName and validate
// use this one rule and so cannot disagree.
bool waNameCharAllowed(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'; }

// JSON strings are std::string in UTF-8, which is what toStdString produces.
std::string waText(const QString& s) { return s.toStdString(); }

} // namespace

WhatsAppTemplateFormController::WhatsAppTemplateFormController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    // A new template skips this block and keeps the defaults of the member initialisers: "en",
    // "UTILITY", both switches off and no buttons.
    if (const auto& t = m_deps.editing) {
        m_name = t->templateName;
        m_language = t->language.isEmpty() ? QStringLiteral("en") : t->language;
        m_category = t->category && !t->category->isEmpty() ? *t->category : QStringLiteral("UTILITY");
        if (const TemplateComponent* b = t->content.body()) m_body = b->text.value_or(QString());
        if (const TemplateComponent* h = t->content.header()) {
            // A header without a format counts as text. Upper-casing makes "text" and "TEXT" take
            // the same path.
            const QString format = h->format.value_or(QStringLiteral("TEXT")).toUpper();
            if (format == QLatin1String("TEXT")) {
                m_header = h->text.value_or(QString());
                m_headerOn = !m_header.isEmpty();
            } else {
                // The whole component is held, not just its format, because buildContent sends it
                // back verbatim. m_headerOn stays false here, and setHeaderOn refuses to change it
                // while a kept header exists.
                m_keptHeader = h->raw;
            }
        }
        if (const TemplateComponent* f = t->content.footer()) {
            m_footer = f->text.value_or(QString());
            m_footerOn = !m_footer.isEmpty();
        }
        if (const TemplateComponent* group = t->content.buttonsComponent(); group && group->buttons) {
            // Every stored button is taken, even beyond kMaxButtons; the limit only stops new ones
            // from being added.
            for (const TemplateButton& stored : *group->buttons) {
                Button b;
                b.kind = waKindOfWire(stored.type);
                b.label = stored.text;
                b.url = stored.url.value_or(QString());
                b.phone = stored.phoneNumber.value_or(QString());
                // The form has one example field per button, so just the first stored example is
                // loaded.
                if (stored.example && !stored.example->isEmpty()) b.example = stored.example->first();
                b.raw = stored.raw;
                m_buttons << b;
            }
        }
    }
    // Has to come after the body is loaded, since the blanks are read from m_body. Each one starts
    // with an empty example text, which save requires to be filled.
    rebuildExamples();
}

bool WhatsAppTemplateFormController::approvedEdit() const
{
    return m_deps.editing && m_deps.editing->status == MessageTemplateStatus::approved;
}

// A stored format of "IMAGE" gives "This template's image header stays as it is." A format that is
// missing, not a string or outside the three named kinds gives the general sentence.
QString WhatsAppTemplateFormController::keptHeaderNote() const
{
    if (!m_keptHeader) return {};
    // The raw JSON is checked for shape before it is read, since at() and get() throw on a missing
    // key or a wrong type.
    const Json* format = m_keptHeader->is_object() && m_keptHeader->contains("format") ? &m_keptHeader->at("format") : nullptr;
    const QString kind = format && format->is_string() ? QString::fromStdString(format->get<std::string>()).toLower() : QString();
    if (kind == QLatin1String("image") || kind == QLatin1String("video") || kind == QLatin1String("document"))
        return QStringLiteral("This template's %1 header stays as it is.").arg(kind);
    return QStringLiteral("This template's header stays as it is.");
}

QString WhatsAppTemplateFormController::languageLabel() const { return template_rows::languageLabel(m_language); }

QVariantList WhatsAppTemplateFormController::languageOptions() const
{
    QVariantList rows;
    for (const auto& [code, label] : template_rows::languages())
        rows << QVariantMap{{QStringLiteral("value"), code}, {QStringLiteral("label"), label},
                            {QStringLiteral("icon"), QStringLiteral("globe")}, {QStringLiteral("selected"), code == m_language}};
    return rows;
}

QString WhatsAppTemplateFormController::categoryLabel() const
{
    for (const WaCategoryRow& row : kWaCategories)
        if (m_category == QLatin1String(row.value)) return QString::fromLatin1(row.label);
    // A category the menu does not list (such as "AUTHENTICATION") is kept and named.
    MessageTemplate named;
    named.category = m_category;
    return named.categoryDisplayName();
}

// Empty for a category outside the table, so such a category has a label but no helper line.
QString WhatsAppTemplateFormController::categoryHelper() const
{
    for (const WaCategoryRow& row : kWaCategories)
        if (m_category == QLatin1String(row.value)) return QString::fromLatin1(row.helper);
    return {};
}

QVariantList WhatsAppTemplateFormController::categoryOptions() const
{
    QVariantList rows;
    for (const WaCategoryRow& row : kWaCategories)
        rows << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(row.value)},
                            {QStringLiteral("label"), QString::fromLatin1(row.label)},
                            {QStringLiteral("icon"), QStringLiteral("flag")},
                            {QStringLiteral("selected"), m_category == QLatin1String(row.value)}};
    return rows;
}

// QMap iterates by ascending key, so the fields appear in number order wherever the blanks stand
// in the body. Blank 2 is labelled "Blank {{2}} example".
QVariantList WhatsAppTemplateFormController::blanks() const
{
    QVariantList rows;
    for (auto it = m_examples.cbegin(); it != m_examples.cend(); ++it)
        rows << QVariantMap{{QStringLiteral("number"), it.key()},
                            {QStringLiteral("label"), QStringLiteral("Blank {{%1}} example").arg(it.key())},
                            {QStringLiteral("text"), it.value()}};
    return rows;
}

QVariantList WhatsAppTemplateFormController::buttons() const
{
    QVariantList rows;
    for (const Button& b : m_buttons) {
        const WaKindRow* row = waKindRow(b.kind);
        // Only a kept button uses the raw type, as its title when it has no label. Buttons added
        // in the form have an empty object here, so the checks yield an empty string.
        const QString type = b.raw.is_object() && b.raw.contains("type") && b.raw.at("type").is_string()
            ? QString::fromStdString(b.raw.at("type").get<std::string>())
            : QString();
        rows << QVariantMap{
            {QStringLiteral("kind"), row ? QString::fromLatin1(row->key) : QStringLiteral("kept")},
            {QStringLiteral("title"), row ? QString::fromLatin1(row->title) : (b.label.isEmpty() ? type : b.label)},
            {QStringLiteral("icon"), row ? QString::fromLatin1(row->icon) : QStringLiteral("lock")},
            {QStringLiteral("note"), row ? QString() : QStringLiteral("This button stays as it is.")},
            {QStringLiteral("label"), b.label},
            {QStringLiteral("url"), b.url},
            {QStringLiteral("phone"), b.phone},
            {QStringLiteral("example"), b.example},
            {QStringLiteral("labelError"), b.labelError},
            {QStringLiteral("urlError"), b.urlError},
            {QStringLiteral("exampleError"), b.exampleError},
            {QStringLiteral("phoneError"), b.phoneError},
        };
    }
    return rows;
}

QVariantList WhatsAppTemplateFormController::buttonKinds() const
{
    QVariantList rows;
    for (const WaKindRow& row : kWaKinds)
        rows << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(row.key)},
                            {QStringLiteral("label"), QString::fromLatin1(row.title)},
                            {QStringLiteral("icon"), QString::fromLatin1(row.icon)}};
    return rows;
}

// Typing "Order Ready_1" leaves "rdeready_1": the capitals and the space are dropped, not
// converted.
void WhatsAppTemplateFormController::setName(const QString& text)
{
    if (!isNew()) return;
    QString kept;
    for (const QChar c : text)
        if (waNameCharAllowed(c)) kept += c;
    // Emitted before the equality check. If the name is "ab" and the field now shows "abC", the
    // kept text is still "ab", yet the field must be told to drop the "C".
    if (kept != text) Q_EMIT nameReplaced(kept);
    if (m_name == kept) return;
    m_name = kept;
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setLanguage(const QString& code)
{
    if (languageLocked()) return;
    const QString next = code.isEmpty() ? QStringLiteral("en") : code;
    if (m_language == next) return;
    m_language = next;
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setCategory(const QString& value)
{
    if (categoryLocked()) return;
    const QString next = value.isEmpty() ? QStringLiteral("UTILITY") : value;
    if (m_category == next) return;
    m_category = next;
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setBody(const QString& text)
{
    if (m_body == text) return;
    m_body = text;
    // Runs before changed is emitted, so listeners find the examples already matching the new
    // body.
    rebuildExamples();
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setHeaderOn(bool on)
{
    // A kept header takes the place of a text header, so the switch has no effect while one is
    // present. Switching off leaves the text in m_header, ready for switching on again.
    if (m_keptHeader || m_headerOn == on) return;
    m_headerOn = on;
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setHeaderText(const QString& text)
{
    // Counts UTF-16 units, as QString does; anything past 60 is cut off.
    const QString next = text.left(kHeaderFooterLimit);
    if (m_header == next) return;
    m_header = next;
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setFooterOn(bool on)
{
    if (m_footerOn == on) return;
    m_footerOn = on;
    Q_EMIT changed();
}

void WhatsAppTemplateFormController::setFooterText(const QString& text)
{
    const QString next = text.left(kHeaderFooterLimit);
    if (m_footer == next) return;
    m_footer = next;
    Q_EMIT changed();
}

// No signal is sent, as with the button fields: the text came from the field that already shows
// it.
void WhatsAppTemplateFormController::setBlankExample(int number, const QString& text)
{
    // Only a blank of the body has a field; the text stays with it while the blank does.
    auto it = m_examples.find(number);
    if (it != m_examples.end()) *it = text;
}

// Matches the example map to the blanks now in the body. Going from blanks 1 and 2 to blanks 1 and
// 3 keeps the text of 1, drops that of 2 and gives 3 an empty one. A dropped text does not return
// when its blank does.
void WhatsAppTemplateFormController::rebuildExamples()
{
    const QList<qint64> numbers = template_blanks::extractPlaceholderIndices(m_body);
    QMap<qint64, QString> next;
    // Inserting by key merges a blank used twice into one field, and value() gives an empty string
    // for a number not seen before.
    for (const qint64 n : numbers) next.insert(n, m_examples.value(n));
    if (next.keys() == m_examples.keys()) return; // the same blanks: their texts stay as they are
    m_examples = std::move(next);
    Q_EMIT blanksChanged();
}

// The body is changed here rather than in the text field, so bodyReplaced hands the field its new
// text and caret position.
int WhatsAppTemplateFormController::addBlank(int selectionStart, int selectionEnd)
{
    const template_blanks::Inserted next = template_blanks::insertBlank(m_body, selectionStart, selectionEnd);
    m_body = next.text;
    rebuildExamples();
    Q_EMIT bodyReplaced(next.text, next.caret);
    Q_EMIT changed();
    return next.caret;
}

void WhatsAppTemplateFormController::addButton(const QString& kind)
{
    // Kept buttons count towards the limit too.
    if (!canAddButton()) return;
    for (const WaKindRow& row : kWaKinds) {
        // A key without a table row, "kept" included, matches nothing and adds no button.
        if (kind != QLatin1String(row.key)) continue;
        Button b;
        b.kind = row.kind;
        m_buttons << b;
        Q_EMIT buttonsChanged();
        return;
    }
}

void WhatsAppTemplateFormController::removeButton(int index)
{
    if (index < 0 || index >= m_buttons.size()) return;
    m_buttons.removeAt(index);
    Q_EMIT buttonsChanged();
}

void WhatsAppTemplateFormController::setButtonField(int index, const QString& field, const QString& value)
{
    // Guards the index access below; a row number from QML may be negative or past the end.
    if (index < 0 || index >= m_buttons.size()) return;
    Button& b = m_buttons[index];
    if (b.kind == ButtonKind::kept) return; // sent as received
    // No change signal: the card's field holds the text, and a new list would remake the cards.
    if (field == QLatin1String("label")) b.label = value.left(kButtonLabelLimit);
    else if (field == QLatin1String("url")) b.url = value;
    else if (field == QLatin1String("phone")) b.phone = value;
    else if (field == QLatin1String("example")) b.example = value;
}

// Reads the current fields without validating them; save runs its checks first. Texts are trimmed
// here, so the fields keep the spaces the user typed.
Json WhatsAppTemplateFormController::buildContent() const
{
    Json components = Json::array();
    if (m_keptHeader) {
        // A kept header wins over any text header, so at most one HEADER component is sent.
        components.push_back(*m_keptHeader);
    } else if (m_headerOn && !m_header.trimmed().isEmpty()) {
        components.push_back(Json{{"type", "HEADER"}, {"format", "TEXT"}, {"text", waText(m_header.trimmed())}});
    }
    const QString body = m_body.trimmed();
    Json bodyComponent{{"type", "BODY"}, {"text", waText(body)}};
    // Uses the same trimmed body as the check in save, so after that check no sample is empty.
    const QList<qint64> numbers = template_blanks::extractPlaceholderIndices(body);
    if (!numbers.isEmpty()) {
        Json samples = Json::array();
        for (const qint64 n : numbers) samples.push_back(waText(m_examples.value(n).trimmed()));
        // The samples sit in an array inside an array: examples "Ann" and "Monday" become [["Ann",
        // "Monday"]].
        bodyComponent["example"] = Json{{"body_text", Json::array({samples})}};
    }
    components.push_back(bodyComponent);
    if (m_footerOn && !m_footer.trimmed().isEmpty())
        components.push_back(Json{{"type", "FOOTER"}, {"text", waText(m_footer.trimmed())}});
    if (!m_buttons.isEmpty()) {
        Json list = Json::array();
        auto write = [](const Button& b) {
            // Must come first: a kept button has no table row, so the lookup on the next line
            // would dereference null.
            if (b.kind == ButtonKind::kept) return b.raw;
            Json out{{"type", waKindRow(b.kind)->wire}, {"text", waText(b.label.trimmed())}};
            if (b.kind == ButtonKind::url) {
                out["url"] = waText(b.url.trimmed());
                if (!b.example.trimmed().isEmpty()) out["example"] = Json::array({waText(b.example.trimmed())});
            } else if (b.kind == ButtonKind::phone) {
                out["phone_number"] = waText(b.phone.trimmed());
            }
            return out;
        };
        // WhatsApp wants the quick replies together, ahead of the other buttons.
        for (const Button& b : m_buttons)
            if (b.kind == ButtonKind::quickReply) list.push_back(write(b));
        // Order within each group is preserved. Link, reply A, phone, reply B on screen are sent
        // as reply A, reply B, link, phone. Kept buttons go in this second group.
        for (const Button& b : m_buttons)
            if (b.kind != ButtonKind::quickReply) list.push_back(write(b));
        components.push_back(Json{{"type", "BUTTONS"}, {"buttons", list}});
    }
    return Json{{"components", components}};
}

// Sets every error before returning, so the page shows all problems at once. Both signals go out
// on success as well, which clears messages from an earlier attempt.
bool WhatsAppTemplateFormController::validate()
{
    bool ok = true;
    m_nameError.clear();
    // An existing template's name cannot be changed in the form, so it is not checked.
    if (isNew()) {
        const QString name = m_name.trimmed();
        if (name.isEmpty()) m_nameError = QStringLiteral("Please enter a name");
        else if (!std::all_of(name.begin(), name.end(), waNameCharAllowed))
            m_nameError = QStringLiteral("Use only lowercase letters, numbers and underscores");
        ok = ok && m_nameError.isEmpty();
    }
    m_bodyError = m_body.trimmed().isEmpty() ? QStringLiteral("Please add body text") : QString();
    ok = ok && m_bodyError.isEmpty();
    for (Button& b : m_buttons) {
        // Old messages are cleared before the kept check, so no button carries an error over from
        // the last run.
        b.labelError = b.urlError = b.exampleError = b.phoneError = QString();
        if (b.kind == ButtonKind::kept) continue;
        if (b.label.trimmed().isEmpty()) b.labelError = QStringLiteral("Please add a label for this button");
        if (b.kind == ButtonKind::url) {
            if (b.url.trimmed().isEmpty()) b.urlError = QStringLiteral("Please add the link this button opens");
            // A link holding "{{" has a variable part and needs a sample; a fixed link passes with
            // the example left empty.
            if (b.url.contains(QLatin1String("{{")) && b.example.trimmed().isEmpty())
                b.exampleError = QStringLiteral("WhatsApp needs an example link when the URL has a blank");
        }
        if (b.kind == ButtonKind::phone && b.phone.trimmed().isEmpty())
            b.phoneError = QStringLiteral("Please add the phone number this button calls");
        ok = ok && b.labelError.isEmpty() && b.urlError.isEmpty() && b.exampleError.isEmpty() && b.phoneError.isEmpty();
    }
    Q_EMIT changed();
    Q_EMIT buttonsChanged();
    return ok;
}

void WhatsAppTemplateFormController::save()
{
    // Ignores a second press while a save is running, so one form does not send two requests at
    // once.
    if (m_saving) return;
    if (!validate()) return;
    const QString body = m_body.trimmed();
    if (body.isEmpty()) {
        if (m_deps.toast) m_deps.toast(QStringLiteral("Please add some body text for the template."), false);
        return;
    }
    // Stops at the first blank without an example, so the user is told about one blank at a time.
    // Spaces alone count as empty.
    for (const qint64 n : template_blanks::extractPlaceholderIndices(body)) {
        if (!m_examples.value(n).trimmed().isEmpty()) continue;
        if (m_deps.toast)
            m_deps.toast(QStringLiteral("WhatsApp needs an example for each blank. Please fill in blank %1.").arg(n), false);
        return;
    }
    // Set before the coroutine starts. If runSave finished at once, setting it afterwards would
    // leave the form stuck as saving.
    m_saving = true;
    Q_EMIT changed();
    detach(runSave(), QStringLiteral("[WhatsAppTemplateForm] save"));
}

QCoro::Task<void> WhatsAppTemplateFormController::runSave()
{
    // The page may close while the reply is pending. The QPointer turns null when the controller
    // is destroyed, which is checked before any member is touched again.
    QPointer<WhatsAppTemplateFormController> self(this);
    MessageTemplateClient::WhatsAppFields fields;
    // The content is taken before the await, so edits made while the request runs do not change
    // what is sent.
    fields.content = buildContent();
    // The blank numbers go along as strings, such as "1" and "2".
    for (const qint64 n : template_blanks::extractPlaceholderIndices(m_body.trimmed())) fields.variables << QString::number(n);
    // An approved template keeps its category: WhatsApp would refuse the change.
    if (isNew() || !approvedEdit()) fields.category = m_category;
    const bool creating = isNew();
    // The call is made first and awaited after: a co_await inside a conditional expression is
    // miscompiled by the compiler in use.
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> call = [&] {
        if (creating) return m_deps.client.createTemplate(m_name.trimmed(), m_language, fields);
        return m_deps.client.updateTemplate(m_deps.editing->id, fields);
    }();
    const ClientReply<std::optional<MessageTemplate>> reply = co_await std::move(call);
    if (!self) co_return;
    // Reset for success and failure alike, so a failed save can be tried again with the fields
    // intact.
    m_saving = false;
    Q_EMIT changed();
    if (reply.ok()) {
        if (m_deps.toast)
            m_deps.toast(creating ? QStringLiteral("Template submitted to WhatsApp for review.")
                                  : QStringLiteral("Template updated and sent back to WhatsApp for review."),
                         true);
        // Comes last because closing may destroy this controller; no member is used after it.
        if (m_deps.close) m_deps.close();
    } else if (m_deps.toast) {
        // A failure leaves the page open and shows the text that the text template form makes from
        // the reply's message.
        m_deps.toast(TextTemplateFormController::failureText(reply.message), false);
    }
}
