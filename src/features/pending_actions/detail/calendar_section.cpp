/*
 * Turns calendar records into what the detail view shows: header, facts, proposal chip, draft
 * message and buttons. setRecord clears the state, picks one of three readers by action type and
 * emits changed when the reader is done. The readers append to shared lists and set only the
 * fields their form uses, so they rely on that clearing. Payload keys vary between records, and
 * the lookup helpers therefore try several places in order of preference.
 */
#include "calendar_section.h"

#include "pending_contents_format.h"

#include "models/pending_action.h"
#include "theme/ui/kit_enums.h"

using namespace pending_contents;

namespace {

// Skips empty values, so callers can pass each lookup straight in and the view gets no label
// without a value.
void addCalendarFact(QVariantList& facts, const QString& label, const QString& value)
{
    if (value.isEmpty()) return;
    facts << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QVariantList conflictEventFacts(const CalendarSection::ConflictEvent& e)
{
    QVariantList facts;
    addCalendarFact(facts, QStringLiteral("Organizer"), e.organizer);
    addCalendarFact(facts, QStringLiteral("When"), e.when);
    addCalendarFact(facts, QStringLiteral("Duration"), e.duration);
    return facts;
}

// Builds the map for one side of a conflict; readConflict uses it for both events, so the two
// cards carry the same keys.
QVariantMap conflictEventView(const CalendarSection::ConflictEvent& e, bool highlighted, const QString& chip, int tone)
{
    return {{QStringLiteral("title"), e.title},
            {QStringLiteral("facts"), conflictEventFacts(e)},
            {QStringLiteral("highlighted"), highlighted},
            {QStringLiteral("chipLabel"), chip},
            {QStringLiteral("tone"), tone}};
}

// Pairs the visible label with a fixed action name. The label may change with the record while the
// action stays the same, as with "Send decline" and "Accept", which both carry "approve".
QVariantMap calendarButton(const QString& label, const char* action, bool primary = false)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("action"), QString::fromLatin1(action)},
            {QStringLiteral("primary"), primary}};
}

// The first of these (map, key) places that holds a value other than null, as text.
QString calendarFirstAcross(std::initializer_list<std::pair<const Json*, const char*>> places, const QString& fallback = {})
{
    // Places are tried in the order given, and the map pointers must not be null, as they are
    // dereferenced unchecked.
    for (const auto& [map, key] : places) {
        // Only a missing or null value moves the search on; an empty string ends it, and the
        // fallback is then not used.
        if (const Json* v = json::findExact(*map, key); v && !v->is_null()) return json::toText(*v);
    }
    return fallback;
}

// Two spellings mean the same suggestion. The chip, the primary button and the choice of buttons
// all ask here, so a further spelling needs adding in this one place.
bool proposesNewTime(const QString& action)
{
    return action == QLatin1String("propose_alternative") || action == QLatin1String("propose_new_time");
}

} // namespace

CalendarSection::ConflictEvent CalendarSection::ConflictEvent::from(const Json& value, const QString& fallbackTitle)
{
    // Anything but an object is read as an empty one, which leaves the fallback title and empty
    // facts.
    const Json map = value.is_object() ? value : Json::object();
    return {firstText(map, {"title", "summary"}, fallbackTitle), firstText(map, {"organizer", "organizerEmail"}),
            firstText(map, {"startTime", "proposedTime", "when"}), firstText(map, {"duration", "durationLabel"})};
}

// Collects a title for each conflict that can be named. Objects with an empty title still count,
// as "(untitled)", while empty strings and other kinds of value are dropped. An array of {"title":
// "Standup"}, "" and 7 gives one title, so the chip names Standup instead of counting three
// events.
QStringList CalendarSection::conflictTitles(const Json* value)
{
    QStringList titles;
    if (!value || !value->is_array()) return titles;
    for (const Json& item : *value) {
        if (item.is_object()) {
            const QString title = pending_action::text(item, "title");
            titles << (title.isEmpty() ? QStringLiteral("(untitled)") : title);
        } else if (item.is_string() && !item.get<std::string>().empty()) {
            titles << QString::fromStdString(item.get<std::string>());
        }
    }
    return titles;
}

// Maps a suggested action to its chip text and tone. The comparison is exact, so readRsvp and
// readConflict put the action in lower case first. An action not known here is shown as it came,
// in the neutral tone.
QPair<QString, int> CalendarSection::suggestedActionChip(const QString& action)
{
    if (action == QLatin1String("accept")) return {QStringLiteral("Accept"), ElegantTone::Success};
    if (action == QLatin1String("decline")) return {QStringLiteral("Decline"), ElegantTone::Warning};
    if (proposesNewTime(action)) return {QStringLiteral("Propose a different time"), ElegantTone::Info};
    if (action == QLatin1String("keep_new") || action == QLatin1String("keep_new_decline_existing"))
        return {QStringLiteral("Keep the new invite, decline the existing one"), ElegantTone::Info};
    if (action == QLatin1String("keep_existing") || action == QLatin1String("keep_existing_decline_new"))
        return {QStringLiteral("Keep the existing event, decline the new invite"), ElegantTone::Neutral};
    if (action == QLatin1String("tentative")) return {QStringLiteral("Tentatively accept"), ElegantTone::Neutral};
    if (action.isEmpty()) return {QStringLiteral("Awaiting your call"), ElegantTone::Neutral};
    return {action, ElegantTone::Neutral};
}

// Replaces the content with that of a new record. Whether the user is a leader is not part of the
// record and survives the call.
void CalendarSection::setRecord(const Json& record)
{
    const Json p = readRecord(record);
    // The readers append facts and buttons, so without this a second record would show its buttons
    // after those of the first. The alternative time and conflict chip are set by the invite
    // reader alone, and would otherwise linger on other forms.
    m_facts.clear();
    m_buttons.clear();
    m_conflictChip.clear();
    m_eventTitle.clear();
    m_alternative.clear();
    m_advisoryLabel.clear();
    m_newEvent.clear();
    m_existingEvent.clear();
    m_advisory = false;
    m_reasoning = pending_action::text(p, "reasoning");
    m_bullets = asStringList(json::findExact(p, "reasoningBullets"));

    const QString type = pending_action::actionType(record);
    if (type == QLatin1String("CALENDAR_RSVP") || type == QLatin1String("CALENDAR_PROPOSE_NEW_TIME")) {
        readRsvp(p, type);
    } else if (type == QLatin1String("CALENDAR_CONFLICT")) {
        readConflict(p);
    } else {
        // Creating, updating and deleting land here, and so does a type this section does not
        // know, which gets general wording.
        readAction(p, type);
    }
    // One signal after the reader has finished, so that bindings do not see a half-filled section.
    Q_EMIT changed();
}

void CalendarSection::setLeader(bool leader)
{
    // Setting the same value again emits nothing, which spares the view a needless refresh.
    if (m_leader == leader) return;
    m_leader = leader;
    Q_EMIT changed();
}

// The stock sentence stands in only when the record brings neither reasoning text nor bullets; a
// single bullet is enough to hide it.
QString CalendarSection::fallbackSentence() const
{
    return m_reasoning.isEmpty() && m_bullets.isEmpty() ? m_fallback : QString();
}

// Fills the form for an event to create, change or cancel. The three flags exclude each other, and
// with none of them set the wording for updates serves as default title, beside a plain "Approve"
// button.
void CalendarSection::readAction(const Json& p, const QString& type)
{
    m_kind = QStringLiteral("action");
    const Json event = mapAt(p, "eventData");
    const bool create = type == QLatin1String("CALENDAR_CREATE");
    const bool update = type == QLatin1String("CALENDAR_UPDATE");
    const bool remove = type == QLatin1String("CALENDAR_DELETE");
    const QString defaultTitle = create ? QStringLiteral("New event") : remove ? QStringLiteral("Cancel event") : QStringLiteral("Update event");
    // The event's own data wins over the payload's title here; readRsvp looks the other way round.
    m_eventTitle = calendarFirstAcross({{&event, "title"}, {&event, "summary"}, {&p, "title"}}, defaultTitle);
    const QString when = calendarFirstAcross({{&event, "startTime"}, {&p, "proposedTime"}});
    const QString duration = calendarFirstAcross({{&event, "duration"}, {&p, "durationLabel"}});
    addCalendarFact(m_facts, QStringLiteral("When"), when);
    addCalendarFact(m_facts, QStringLiteral("Duration"), duration);
    addCalendarFact(m_facts, QStringLiteral("Where"), firstText(event, {"location"}));
    addCalendarFact(m_facts, QStringLiteral("Attendees"), asStringList(json::findExact(event, "attendees")).join(QStringLiteral(", ")));
    m_draftMessage = firstText(p, {"draftMessage"});

    QString primary;
    if (create) {
        m_headerTitle = QStringLiteral("I drafted a new event");
        m_headerIcon = QStringLiteral("plus");
        primary = QStringLiteral("Create this event");
    } else if (update) {
        m_headerTitle = QStringLiteral("I drafted an update");
        m_headerIcon = QStringLiteral("clock");
        primary = QStringLiteral("Update this event");
    } else if (remove) {
        m_headerTitle = QStringLiteral("I drafted a cancellation");
        m_headerIcon = QStringLiteral("trash");
        primary = QStringLiteral("Cancel this event");
    } else {
        m_headerTitle = QStringLiteral("Calendar action");
        m_headerIcon = QStringLiteral("calendar");
        primary = QStringLiteral("Approve");
    }
    // This field is not among those setRecord clears, so it is emptied here to drop the subtitle
    // of an earlier invite or conflict.
    m_headerSubtitle.clear();
    m_fallback = remove ? QStringLiteral("This event hasn't been earning its slot — I drafted a cancellation.")
                        : QStringLiteral("I drafted this based on your recent calendar pattern — review before sending.");
    // Only this form turns the advisory on; the other two keep the false that setRecord put there.
    m_advisory = true;
    m_advisoryLabel = remove ? QStringLiteral("Now") : QStringLiteral("Today");
    // The proposal text repeats the primary button's label, so what is proposed and what the
    // button says stay the same.
    m_proposalText = primary;
    m_proposalTone = remove ? ElegantTone::Warning : ElegantTone::Neutral;
    m_buttons << calendarButton(QStringLiteral("Skip"), "decline") << calendarButton(QStringLiteral("Edit on calendar"), "edit")
              << calendarButton(primary, "approve", true);
}

// Fills the form for an invite. The record's type picks the header title only; the chip and the
// buttons follow the suggested action.
void CalendarSection::readRsvp(const Json& p, const QString& type)
{
    m_kind = QStringLiteral("rsvp");
    const Json event = mapAt(p, "eventData");
    m_eventTitle = calendarFirstAcross({{&p, "title"}, {&event, "title"}, {&event, "summary"}}, QStringLiteral("Calendar invite"));
    const QString organizer = calendarFirstAcross({{&p, "organizer"}, {&p, "organizerEmail"}, {&event, "organizer"}});
    addCalendarFact(m_facts, QStringLiteral("Organizer"), organizer);
    addCalendarFact(m_facts, QStringLiteral("When"), calendarFirstAcross({{&p, "proposedTime"}, {&p, "startTime"}, {&event, "startTime"}}));
    addCalendarFact(m_facts, QStringLiteral("Duration"), calendarFirstAcross({{&p, "durationLabel"}, {&p, "duration"}, {&event, "duration"}}));
    // One conflict is named in the chip, several are counted, and with none the chip stays empty
    // from setRecord.
    const QStringList conflicts = conflictTitles(json::findExact(p, "conflictsWith"));
    if (conflicts.size() == 1) m_conflictChip = QStringLiteral("Conflicts with: ") + conflicts.first();
    else if (conflicts.size() > 1) m_conflictChip = QStringLiteral("Conflicts with ") + QString::number(conflicts.size()) + QStringLiteral(" events");
    // Lower case is needed for the exact comparisons that follow; "DECLINE" would otherwise match
    // nothing and get the "Accept" button.
    const QString action = firstText(p, {"suggestedAction"}, QStringLiteral("accept")).toLower();
    m_draftMessage = firstText(p, {"draftMessage", "draftReplyText"});
    m_alternative = firstText(p, {"proposedAlternativeTime", "alternativeTime"});

    const bool newTime = type == QLatin1String("CALENDAR_PROPOSE_NEW_TIME");
    m_headerTitle = newTime ? QStringLiteral("Propose a different time") : QStringLiteral("Respond to an invite");
    m_headerIcon = QStringLiteral("calendar");
    m_headerSubtitle = organizer;
    m_fallback = QStringLiteral("I drafted a response — review it below before sending.");
    const auto [chip, tone] = suggestedActionChip(action);
    m_proposalText = chip;
    m_proposalTone = tone;

    // The primary button carries out the drafted answer, whatever it is. For "decline" it reads
    // "Send decline" and still sends "approve", since the user approves the draft.
    const QString primary = proposesNewTime(action)           ? QStringLiteral("Send proposal")
                          : action == QLatin1String("decline") ? QStringLiteral("Send decline")
                                                               : QStringLiteral("Accept");
    m_buttons << calendarButton(QStringLiteral("Decline"), "decline");
    // When the draft already proposes a new time, the primary button covers that, and a second
    // button for it would be a duplicate. "accept" thus gives three buttons, "propose_new_time"
    // two.
    if (!proposesNewTime(action)) m_buttons << calendarButton(QStringLiteral("Propose new time"), "propose");
    m_buttons << calendarButton(primary, "approve", true);
}

// Fills the form that sets two events side by side. It leaves the facts and the event title empty,
// because each event view carries its own.
void CalendarSection::readConflict(const Json& p)
{
    m_kind = QStringLiteral("conflict");
    const QString newTitle = firstText(p, {"title", "newEventTitle"}, QStringLiteral("Calendar conflict"));
    const Json* newEventValue = json::findExact(p, "newEvent");
    // Without a nested event the payload itself is read as the new event, so flat records work
    // too. A nested event that is present but not an object falls back to the title alone.
    const ConflictEvent fresh = ConflictEvent::from(newEventValue && !newEventValue->is_null() ? *newEventValue : p, newTitle);

    // Stays empty when neither source below fits; its card then has an empty title and no facts.
    ConflictEvent existing;
    const Json* existingValue = json::findExact(p, "existingEvent");
    const Json* conflicts = json::findExact(p, "conflictsWith");
    if (existingValue && existingValue->is_object()) {
        existing = ConflictEvent::from(*existingValue);
    } else if (conflicts && conflicts->is_array() && !conflicts->empty()) {
        const Json& first = conflicts->front();
        if (first.is_object()) {
            existing = {firstText(first, {"title"}, QStringLiteral("Existing event")), firstText(first, {"organizer"}),
                        firstText(first, {"startTime", "startDate", "when"}), firstText(first, {"duration", "durationLabel"})};
        } else {
            // A conflict given as plain text has nothing but its title.
            existing.title = json::toText(first);
        }
    }
    const QString action = firstText(p, {"suggestedAction"}, QStringLiteral("keep_new")).toLower();
    m_draftMessage = firstText(p, {"draftMessage"});

    m_headerTitle = QStringLiteral("Resolve a calendar conflict");
    m_headerIcon = QStringLiteral("warning");
    m_headerSubtitle = fresh.organizer;
    // At most one of the two flags is true. Any other action, such as "tentative", highlights
    // neither card.
    const bool keepNew = action == QLatin1String("keep_new") || action == QLatin1String("keep_new_decline_existing");
    const bool keepExisting = action == QLatin1String("keep_existing") || action == QLatin1String("keep_existing_decline_new");
    m_newEvent = conflictEventView(fresh, keepNew, QStringLiteral("The new invite"), ElegantTone::Info);
    m_existingEvent = conflictEventView(existing, keepExisting, QStringLiteral("Already on your calendar"), ElegantTone::Neutral);
    m_fallback = QStringLiteral("Both events want the same window — pick which one stays.");
    const auto [chip, tone] = suggestedActionChip(action);
    m_proposalText = chip;
    m_proposalTone = tone;
    // Resolving sends "approve" whichever event is kept; the choice itself is shown by the
    // highlighted card and the proposal chip.
    m_buttons << calendarButton(QStringLiteral("Decline both"), "decline")
              << calendarButton(QStringLiteral("Resolve as drafted"), "approve", true);
}
