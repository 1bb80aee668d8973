/*
 * Decides what the reasoning box shows and hands it to QML. The free functions turn thinking
 * rounds and a few flags into a summary line and timeline rows, keeping no state of their own
 * apart from constant tables. ReasoningBoxModel holds the inputs: a setter that changes one emits
 * inputChanged, which runs rebuild. That reads the status, parses the metadata, settles the view,
 * derives the rows from it and then emits viewChanged. Changes in the chat service take a shorter
 * way through refreshStatus, which rebuilds only for a new status text.
 */
#include "features/chat/reasoning/reasoning_timeline.h"

#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"


#include <QHash>

#include <cmath>

namespace reasoning_timeline {

namespace {
const QString kDot = QStringLiteral(" · ");

// Only exactly 1 takes the singular, so zero reads "0 tasks".
QString countedNoun(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : many);
}

bool isBlankText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }
} // namespace

// Trimming first keeps leading empty lines from giving an empty result, and the second trim drops
// spaces before the break: "\n\nPlan \nmore" gives "Plan".
QString firstLine(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype at = trimmed.indexOf(QLatin1Char('\n'));
    return at < 0 ? trimmed : trimmed.left(at).trimmed();
}

// One matching step is enough to word the whole batch as a search. Words are found anywhere in the
// lowercased name, so "web_search" counts; the message is read only when the step has no tool
// name.
bool batchIsSourceSearch(const QList<ThinkingStep>& steps)
{
    static const QStringList words{QStringLiteral("search"), QStringLiteral("news"), QStringLiteral("fetch"), QStringLiteral("read")};
    for (const ThinkingStep& step : steps) {
        const QString name = step.toolName.value_or(step.message).toLower();
        for (const QString& word : words) {
            if (name.contains(word)) return true;
        }
    }
    return false;
}

// The number counts steps, whatever sources each of them read. Durations are added up with a
// missing one as 0, so 1200, none and 3000 give 4.2s; a total of 0 leaves the time out.
QString settledBatchLabel(const QList<ThinkingStep>& steps)
{
    const qsizetype n = steps.size();
    QString label = batchIsSourceSearch(steps) ? QStringLiteral("Searched ") + countedNoun(n, "source", "sources")
                                               : QStringLiteral("Ran ") + countedNoun(n, "task", "tasks");
    qint64 total = 0;
    for (const ThinkingStep& step : steps) total += step.durationMs.value_or(0);
    if (total > 0) label += kDot + formatDurationMs(total);
    return label;
}

// A step counts as done once it is no longer in flight, so a failed one moves the count forward
// too.
QString liveBatchLabel(const QList<ThinkingStep>& steps)
{
    const qsizetype n = steps.size();
    qsizetype done = 0;
    for (const ThinkingStep& step : steps) done += isInFlight(step) ? 0 : 1;
    const QString head = batchIsSourceSearch(steps) ? QStringLiteral("Checking ") + countedNoun(n, "source", "sources")
                                                    : QStringLiteral("Working on ") + countedNoun(n, "task", "tasks");
    return head + kDot + QString::number(done) + QLatin1Char('/') + QString::number(n);
}

QString formatDurationMs(qint64 ms)
{
    // The band is chosen on the exact value, the text rounded afterwards (9960 reads 10.0s).
    if (ms < 1000) return QString::number(ms) + QStringLiteral("ms");
    if (ms < 10000) return QString::number(double(ms) / 1000.0, 'f', 1) + QLatin1Char('s');
    if (ms < 60000) return QString::number(std::llround(double(ms) / 1000.0)) + QLatin1Char('s');
    // Rounding to whole seconds comes before the split into minutes: 119600 ms becomes 120 s and
    // reads "2m", where rounding the remainder afterwards would give "1m 60s". 65400 ms becomes 65
    // s and reads "1m 5s".
    const qint64 seconds = std::llround(double(ms) / 1000.0);
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (rest == 0) return QString::number(minutes) + QLatin1Char('m');
    return QString::number(minutes) + QStringLiteral("m ") + QString::number(rest) + QLatin1Char('s');
}

bool isInFlight(const ThinkingStep& step) { return !step.status || *step.status == QLatin1String("executing"); }

// A recorded duration counts even when it is 0, while an empty digest string counts as no digest.
bool hasDigest(const ThinkingStep& step)
{
    return (step.argsDigest && !step.argsDigest->isEmpty()) || (step.resultDigest && !step.resultDigest->isEmpty())
           || step.durationMs.has_value() || !step.progressSources.isEmpty();
}

QString iconGlyph(const QString& key)
{
    static const QHash<QString, char32_t> glyphs{
        {QStringLiteral("thinking"), 0xE412}, {QStringLiteral("calendar"), 0xE063}, {QStringLiteral("search"), 0xE151},
        {QStringLiteral("analytics"), 0xE2A3}, {QStringLiteral("social"), 0xE0EF}, {QStringLiteral("task"), 0xE4C3},
        {QStringLiteral("profile"), 0xE461}, {QStringLiteral("contact"), 0xE116}, {QStringLiteral("team"), 0xE1A4},
        {QStringLiteral("news"), 0xE348}, {QStringLiteral("post"), 0xE152}, {QStringLiteral("settings"), 0xE154},
    };
    const char32_t code = glyphs.value(key, 0xE154);
    // The length is passed because code is a single character with no terminator after it.
    return QString::fromUcs4(&code, 1);
}

// Only the latest round speaks for the turn, and its steps take precedence over its reasoning. A
// single step shows its own message, several show the batch label, and a round without steps shows
// the first line of its reasoning. The status message, or "Thinking" when it is empty, stands in
// when there is nothing else.
QString liveStatusText(const QList<ThinkingRound>& rounds, const QString& statusMessage)
{
    const QString fallback = statusMessage.isEmpty() ? QStringLiteral("Thinking") : statusMessage;
    if (rounds.isEmpty()) return fallback;
    const ThinkingRound& last = rounds.last();
    if (last.steps.size() == 1) return last.steps.first().message;
    if (last.steps.size() >= 2) {
        for (const ThinkingStep& step : last.steps) {
            // One running step keeps the whole batch in its live wording; the settled label needs
            // them all finished.
            if (isInFlight(step)) return liveBatchLabel(last.steps);
        }
        return settledBatchLabel(last.steps);
    }
    if (!isBlankText(last.reasoning)) return firstLine(*last.reasoning);
    return fallback;
}

// Joins the parts that exist in a fixed order: duration, steps over all rounds, sources. Rounds of
// 3 and 1 steps with 2 sources and no duration give "4 steps · 2 sources".
QString settledLine(const BoxInput& input)
{
    QStringList parts;
    if (input.durationLabel) parts << *input.durationLabel;
    qsizetype steps = 0;
    for (const ThinkingRound& round : input.rounds) steps += round.steps.size();
    if (steps > 0) parts << countedNoun(steps, "step", "steps");
    if (input.sourceCount > 0) parts << countedNoun(input.sourceCount, "source", "sources");
    return parts.isEmpty() ? QStringLiteral("Thought for a moment") : parts.join(kDot);
}

// Chooses between no box, a bare status line and a summary. The summary can be opened only when
// some round has reasoning text or steps, so an openable box has at least one row.
BoxView boxView(const BoxInput& input)
{
    BoxView view;
    // The first reply text or a duration label ends the live state, even while the turn is still
    // streaming.
    view.live = input.isStreaming && !input.hasContent && !input.durationLabel;
    bool timeline = false;
    for (const ThinkingRound& round : input.rounds) timeline = timeline || !isBlankText(round.reasoning) || !round.steps.isEmpty();
    const bool status = !input.statusMessage.isEmpty();
    // A live box is never hidden: with neither timeline nor status it passes both tests and
    // becomes a summary that reads "Thinking" and does not open.
    if (!view.live && !input.durationLabel && !timeline && !status) return view;
    if (!timeline && status) {
        view.kind = BoxView::statusLine;
        view.line = view.live ? input.statusMessage : input.durationLabel.value_or(QStringLiteral("Thought for a moment"));
        return view;
    }
    view.kind = BoxView::summary;
    view.line = view.live ? liveStatusText(input.rounds, input.statusMessage) : settledLine(input);
    view.openable = timeline;
    return view;
}

// Lists the rows in round order, a round's reasoning before its steps. The live argument has to be
// the one boxView decided, because it controls which rows animate.
QList<Entry> entries(const QList<ThinkingRound>& rounds, bool live)
{
    QList<Entry> out;
    const bool several = rounds.size() > 1;
    for (const ThinkingRound& round : rounds) {
        // Keys use the round's own index and not its place in the list, so a row keeps its
        // identity across rebuilds as long as that index stays the same.
        const QString prefix = QStringLiteral("round_") + QString::number(round.roundIndex);
        if (const QString text = round.reasoning.value_or(QString()).trimmed(); !text.isEmpty()) {
            out.append({Entry::reasoning, prefix + QStringLiteral("_reasoning"), QStringLiteral("thinking"), text, {}, live});
        }
        if (round.steps.isEmpty()) continue;
        // Steps are folded into one row only when there are several rounds and this one has more
        // than one step. A lone round with five steps lists five rows.
        if (several && round.steps.size() > 1) {
            out.append({Entry::batch, prefix + QStringLiteral("_batch"), QStringLiteral("settings"), {}, round.steps, live});
            continue;
        }
        for (const ThinkingStep& step : round.steps) {
            // In a live box a finished step still animates if it took 800 ms or more; one that
            // took 799 ms does not.
            const bool slowOrRunning = isInFlight(step) || step.durationMs.value_or(0) >= 800;
            out.append({Entry::soloStep, prefix + QStringLiteral("_step_") + step.toolCallId.value_or(step.message),
                        step.icon && !step.icon->isEmpty() ? *step.icon : QStringLiteral("settings"), {}, {step},
                        live && slowOrRunning});
        }
    }
    return out;
}

} // namespace reasoning_timeline

namespace rt = reasoning_timeline;

ReasoningBoxModel::ReasoningBoxModel(QObject* parent)
    : QObject(parent)
{
    // Connected before anyone else can listen, and called directly on the same thread, so a setter
    // returns with the view already rebuilt. Nothing is built at construction: the box stays
    // hidden until an input changes.
    connect(this, &ReasoningBoxModel::inputChanged, this, &ReasoningBoxModel::rebuild);
}

void ReasoningBoxModel::setMetadataJson(const QString& value)
{
    if (value == m_metadataJson) return;
    m_metadataJson = value;
    Q_EMIT inputChanged();
}

void ReasoningBoxModel::setHasContent(bool value)
{
    if (value == m_hasContent) return;
    m_hasContent = value;
    Q_EMIT inputChanged();
}

void ReasoningBoxModel::setPending(bool value)
{
    if (value == m_pending) return;
    m_pending = value;
    Q_EMIT inputChanged();
}

void ReasoningBoxModel::setChat(QObject* chat)
{
    if (chat == m_chat) return;
    // Without this the previous controller would go on triggering refreshes in this box.
    if (m_chat) disconnect(m_chat, nullptr, this, nullptr);
    m_chat = chat;
    // An object of another type, or null, is stored but gives no connection, and currentStatus
    // then returns an empty text.
    if (auto* service = qobject_cast<ChatService*>(chat)) {
        connect(service, &ChatService::changed, this, &ReasoningBoxModel::refreshStatus);
    }
    Q_EMIT inputChanged();
}

void ReasoningBoxModel::setRow(int row)
{
    if (row == m_row) return;
    m_row = row;
    Q_EMIT inputChanged();
}

// With five rows in the transcript only row 4 can show the status, and only while pending. The
// guarded pointer turns null when the controller is destroyed, which ends here in an empty text.
QString ReasoningBoxModel::currentStatus() const
{
    const auto* service = qobject_cast<const ChatService*>(m_chat.data());
    if (!service || !m_pending || m_row != service->transcriptModel()->count() - 1) return QString();
    return service->workflowStatusText();
}

void ReasoningBoxModel::refreshStatus()
{
    // The controller announces every change of every row; only a new status line matters here.
    if (currentStatus() != m_statusMessage) rebuild();
}

QString ReasoningBoxModel::shape() const
{
    switch (m_view.kind) {
    case rt::BoxView::statusLine: return QStringLiteral("status");
    case rt::BoxView::summary: return QStringLiteral("summary");
    case rt::BoxView::nothing: break;
    }
    return QStringLiteral("none");
}

// Flattens a step into plain values for QML. Absent optional fields become empty strings, so a
// delegate can read each key without testing for it.
QVariantMap ReasoningBoxModel::stepMap(const ThinkingStep& step)
{
    QVariantList sources;
    for (const Json& source : step.progressSources) {
        // Sources are loose JSON: an entry that is no object, a missing key and a value that is no
        // string all read as empty instead of throwing.
        const auto text = [&source](const char* key) {
            const Json* v = source.is_object() && source.contains(key) ? &source.at(key) : nullptr;
            return v && v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString();
        };
        // A source without a state counts as fetching and so as running. A state that is neither
        // in the running list nor "failed" is shown as done.
        const QString state = text("state").isEmpty() ? QStringLiteral("fetching") : text("state");
        static const QStringList running{QStringLiteral("fetching"), QStringLiteral("querying"), QStringLiteral("planning"),
                                         QStringLiteral("sending"), QStringLiteral("analyzing")};
        const QString title = text("title");
        sources << QVariantMap{{QStringLiteral("text"), title.isEmpty() ? text("label") : text("label") + QLatin1Char(' ') + title},
                               {QStringLiteral("state"), int(running.contains(state)              ? StepState::Running
                                                             : state == QLatin1String("failed") ? StepState::Failed
                                                                                                : StepState::Done)},
                               {QStringLiteral("failed"), state == QLatin1String("failed")}};
    }
    const QString status = step.status.value_or(QString());
    return {
        {QStringLiteral("message"), step.message},
        {QStringLiteral("glyph"), rt::iconGlyph(step.icon.value_or(QStringLiteral("settings")))},
        {QStringLiteral("key"), step.toolCallId.value_or(step.message)},
        {QStringLiteral("state"), int(status.isEmpty() || status == QLatin1String("executing") ? StepState::Running
                                      : status == QLatin1String("error")                         ? StepState::Failed
                                                                                                 : StepState::Done)},
        {QStringLiteral("inFlight"), rt::isInFlight(step)},
        {QStringLiteral("hasDigest"), rt::hasDigest(step)},
        {QStringLiteral("argsDigest"), step.argsDigest.value_or(QString())},
        {QStringLiteral("resultDigest"), step.resultDigest.value_or(QString())},
        {QStringLiteral("durationText"), step.durationMs ? QStringLiteral("Took ") + rt::formatDurationMs(*step.durationMs) : QString()},
        {QStringLiteral("sources"), sources},
    };
}

// Builds everything anew from the stored inputs, so no earlier view state can leak into the
// result. The order matters: the status and the metadata feed the input, the input gives the view,
// and the rows need the view's live flag.
void ReasoningBoxModel::rebuild()
{
    m_statusMessage = currentStatus();
    Message message;
    // Text that does not parse, or is no JSON object, leaves the metadata unset.
    if (const auto parsed = json::parse(m_metadataJson.toUtf8()); parsed && parsed->is_object()) message.metadata = *parsed;
    const bool aboveInterrupt = message.metadata && message.metadata->value("type", Json()) == Json("interrupt");

    rt::BoxInput input;
    input.rounds = message.thinkingRounds();
    input.durationLabel = message.thinkingDurationLabel();
    if (aboveInterrupt) {
        // A message of type "interrupt" is always treated as settled: the streaming flag stays
        // false and the status empty, so only its rounds and duration label can shape the box, and
        // sources are not counted.
        input.hasContent = true;
    } else {
        input.sourceCount = int(message.toolProgressSources().size());
        input.statusMessage = m_statusMessage;
        input.isStreaming = m_pending;
        input.hasContent = m_hasContent;
    }
    m_view = rt::boxView(input);

    m_entries.clear();
    const QList<rt::Entry> rows = rt::entries(input.rounds, m_view.live);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const rt::Entry& entry = rows[i];
        QVariantList steps;
        for (const ThinkingStep& step : entry.steps) steps << stepMap(step);
        QVariantMap map{{QStringLiteral("kind"), int(entry.kind == rt::Entry::reasoning ? EntryKind::Reasoning
                                                     : entry.kind == rt::Entry::batch   ? EntryKind::Batch
                                                                                        : EntryKind::Step)},
                        {QStringLiteral("key"), entry.key},
                        {QStringLiteral("glyph"), rt::iconGlyph(entry.icon)},
                        {QStringLiteral("text"), entry.text},
                        {QStringLiteral("firstLine"), rt::firstLine(entry.text)},
                        {QStringLiteral("animate"), entry.animate},
                        {QStringLiteral("last"), i == rows.size() - 1},
                        {QStringLiteral("steps"), steps}};
        if (entry.kind == rt::Entry::batch) {
            bool anyInFlight = false;
            for (const ThinkingStep& step : entry.steps) anyInFlight = anyInFlight || rt::isInFlight(step);
            // Both labels are supplied whatever the state, and this flag tells them apart. It
            // turns false when the box settles, even if a step never received a final status.
            map.insert(QStringLiteral("batchLive"), m_view.live && anyInFlight);
            map.insert(QStringLiteral("liveLabel"), rt::liveBatchLabel(entry.steps));
            map.insert(QStringLiteral("settledLabel"), rt::settledBatchLabel(entry.steps));
        }
        m_entries << map;
    }
    // Emitted once, after both the view and the rows are in place, so a reader never sees a new
    // line beside old rows.
    Q_EMIT viewChanged();
}
