/*
 * Turns a DecisionScopeSelection into rows, labels and a Save state for the view, and turns taps
 * back into edits of that selection. The constructor reads the tokens and starts the subject load;
 * each accepted edit emits changed(), so the view reads the derived lists again. submit() or
 * cancel() sets m_finished once, and from then on further taps and a late subject reply are
 * ignored.
 */
#include "features/decisions/decision_scope_picker.h"

#include "features/decisions/decision_display.h"
#include "repositories/subject_repository.h"
#include "utils/async.h"

#include <QPointer>
#include <QVariantMap>

namespace ds = decision_scope;

namespace {

struct ScopeModeText {
    const char* title;
    const char* description;
};
// The position in this array is the mode number: modes() hands it out and selectMode() casts it
// back. The order must match both Mode enums, or a tap would select a different mode than its
// title says.
const ScopeModeText kScopeModes[] = {
    {"Everywhere", "I'll check this against everything I see."},
    {"Message channels", "WhatsApp, Instagram DMs, Messenger."},
    {"Comments & replies", "X, LinkedIn, Facebook, Instagram."},
    {"What I track", "News, social platforms, and everything I watch."},
    {"Business tools", "Razorpay, Zoho, and the other apps you connect."},
    {"A person or topic", "Something specific I already track for you."},
};

QVariantMap scopeCheckRow(const QString& key, const QString& label, bool ticked)
{
    return QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("ticked"), ticked}};
}

// Unticking and ticking again moves the item to the end of the set, which changes the order of the
// written tokens but does not count as a change in submit().
void flipScopeItem(OrderedTextSet& set, const QString& value)
{
    if (set.contains(value)) set.remove(value);
    else set.add(value);
}

// Each chosen item's label, with a suffix; "all" when none or every one is chosen.
void describeChoices(QStringList& out, const OrderedTextSet& set, const QList<ds::VocabularyEntry>& vocabulary, const QString& all,
                     const QString& suffix)
{
    // An empty set means all here, because classify() fills in the full list only for the mode it
    // picks. A rule with pipeline:messaging and pipeline:engagement opens in messaging with no
    // engagement platform stored, yet it covers every one of them.
    if (set.isEmpty() || set.size() >= vocabulary.size()) {
        out.append(all);
        return;
    }
    for (const QString& slug : set.items()) out.append(ds::labelOf(vocabulary, slug) + suffix);
}

} // namespace

DecisionScopePicker::LoadSubjects DecisionScopePicker::subjectsOf(DioClient& http)
{
    // The repository is a local of the coroutine, so it lives until the awaited list has arrived.
    // http is held by reference and must outlive the load.
    return [&http]() -> QCoro::Task<QList<::Subject>> {
        SubjectRepository repository(http);
        auto task = repository.listSubjects();
        co_return co_await std::move(task);
    };
}

DecisionScopePicker::DecisionScopePicker(QStringList initialBoundTo, LoadSubjects load, QObject* parent)
    : QObject(parent)
    , m_initial(std::move(initialBoundTo))
{
    m_selection.classify(m_initial);
    // Calling an empty std::function throws, so a missing loader becomes one that yields no
    // subjects; loading then ends normally and noSubjects() turns true.
    if (!load) load = []() -> QCoro::Task<QList<::Subject>> { co_return QList<::Subject>{}; };
    detach(loadSubjects(std::move(load)), QStringLiteral("DecisionScopePicker subjects"));
}

QCoro::Task<void> DecisionScopePicker::loadSubjects(LoadSubjects load)
{
    // The picker may be destroyed while the load is awaited, so self is tested before any member
    // is read. load is a by-value parameter, which keeps the lambda and its captures alive until
    // the coroutine ends.
    QPointer<DecisionScopePicker> self(this);
    auto task = load();
    QList<::Subject> subjects = co_await std::move(task);
    if (!self || m_finished) co_return;
    m_subjects = std::move(subjects);
    m_loadingSubjects = false;
    Q_EMIT changed();
}

QVariantList DecisionScopePicker::modes() const
{
    QVariantList out;
    int index = 0;
    for (const ScopeModeText& m : kScopeModes) {
        out.append(QVariantMap{{QStringLiteral("mode"), index},
                               {QStringLiteral("title"), QString::fromUtf8(m.title)},
                               {QStringLiteral("description"), QString::fromUtf8(m.description)},
                               {QStringLiteral("selected"), index == modeInt()}});
        ++index;
    }
    return out;
}

QVariantList DecisionScopePicker::checkRows() const
{
    QVariantList out;
    const DecisionScopeSelection& s = m_selection;
    const auto rowsOf = [&out](const QList<ds::VocabularyEntry>& vocabulary, const OrderedTextSet& set) {
        for (const ds::VocabularyEntry& e : vocabulary) out.append(scopeCheckRow(e.slug, e.label, set.contains(e.slug)));
    };
    switch (s.mode) {
    case DecisionScopeSelection::Mode::everywhere: break;
    case DecisionScopeSelection::Mode::messaging: rowsOf(ds::messageChannels(), s.messagingChannels); break;
    case DecisionScopeSelection::Mode::engagement: rowsOf(ds::engagementPlatforms(), s.engagementPlatforms); break;
    case DecisionScopeSelection::Mode::tracking:
        out.append(scopeCheckRow(kEverythingKey, QStringLiteral("Everything I watch"), s.trackingEverything));
        // The single sources are listed only while the everything row is off; toggle() refuses
        // their keys in the other case too.
        if (!s.trackingEverything) {
            for (const ds::VocabularyEntry& e : ds::trackedPipelines())
                out.append(scopeCheckRow(e.slug, pipelineDisplayName(e.slug), s.trackingPipelines.contains(e.slug)));
        }
        break;
    case DecisionScopeSelection::Mode::business: rowsOf(ds::businessTools(), s.businessVendors); break;
    case DecisionScopeSelection::Mode::subject:
        // Rows exist only for loaded subjects. An id the rule holds without a loaded subject has
        // no row, but it still counts in canSave() and is still written on save.
        for (const ::Subject& subject : m_subjects) {
            out.append(scopeCheckRow(subject.id, subject.name.isEmpty() ? QStringLiteral("Unnamed") : subject.name,
                                     s.subjectIds.contains(subject.id)));
        }
        break;
    }
    return out;
}

QStringList DecisionScopePicker::droppedCategoryLabels() const
{
    using M = DecisionScopeSelection::Mode;
    const DecisionScopeSelection& s = m_selection;
    QStringList out;
    // A save writes only the chosen mode's tokens, so each category read from the rule that is not
    // the current mode is reported as dropped. With pipeline:messaging and subject:7 the picker
    // opens in messaging and reports "1 person or topic"; after switching to the subject mode it
    // reports "All message channels" instead.
    if (s.initialHasMessaging && s.mode != M::messaging)
        describeChoices(out, s.messagingChannels, ds::messageChannels(), QStringLiteral("All message channels"), QStringLiteral(" messages"));
    if (s.initialHasEngagement && s.mode != M::engagement)
        describeChoices(out, s.engagementPlatforms, ds::engagementPlatforms(), QStringLiteral("Every platform I reply on"),
                        QStringLiteral(" replies"));
    if (s.initialHasTracking && s.mode != M::tracking) {
        if (s.trackingEverything) out.append(QStringLiteral("Everything I watch"));
        else
            for (const QString& p : s.trackingPipelines.items()) out.append(pipelineDisplayName(p));
    }
    // Business tools are named one by one even when all are chosen, as they have no pipeline token
    // that stands for the whole group.
    if (s.initialHasBusiness && s.mode != M::business) {
        for (const QString& slug : s.businessVendors.items()) out.append(ds::labelOf(ds::businessTools(), slug));
    }
    if (s.initialHasSubject && s.mode != M::subject) {
        const qsizetype n = s.subjectIds.size();
        out.append(n == 1 ? QStringLiteral("1 person or topic") : QString::number(n) + QStringLiteral(" people or topics"));
    }
    return out;
}

QString DecisionScopePicker::dropWarning() const
{
    const QStringList labels = droppedCategoryLabels();
    if (labels.isEmpty()) return {};
    return QStringLiteral("Saving will remove: ") + labels.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// An empty choice would be saved as something wider. Messaging without channels would write the
// bare pipeline token, which classify() reads back as all channels, and a business or subject
// scope without items would leave no scope token, which reads as everywhere.
bool DecisionScopePicker::canSave() const
{
    const DecisionScopeSelection& s = m_selection;
    switch (s.mode) {
    case DecisionScopeSelection::Mode::everywhere: return true;
    case DecisionScopeSelection::Mode::messaging: return !s.messagingChannels.isEmpty();
    case DecisionScopeSelection::Mode::engagement: return !s.engagementPlatforms.isEmpty();
    case DecisionScopeSelection::Mode::tracking: return s.trackingEverything || !s.trackingPipelines.isEmpty();
    case DecisionScopeSelection::Mode::business: return !s.businessVendors.isEmpty();
    case DecisionScopeSelection::Mode::subject: return !s.subjectIds.isEmpty();
    }
    return false;
}

void DecisionScopePicker::selectMode(int mode)
{
    // The number arrives as a plain int from QML, so its range is checked before the cast.
    // Choosing the current mode again emits nothing.
    if (mode < Everywhere || mode > Subject || mode == modeInt() || m_finished) return;
    m_selection.mode = static_cast<DecisionScopeSelection::Mode>(mode);
    Q_EMIT changed();
}

void DecisionScopePicker::toggle(const QString& key)
{
    if (m_finished) return;
    DecisionScopeSelection& s = m_selection;
    switch (s.mode) {
    case DecisionScopeSelection::Mode::everywhere: return;
    case DecisionScopeSelection::Mode::messaging:
        // Only keys from the vocabulary get in, so an unknown key cannot end up as a provider
        // token in the saved rule.
        if (!ds::isMessageChannel(key)) return;
        flipScopeItem(s.messagingChannels, key);
        break;
    case DecisionScopeSelection::Mode::engagement:
        if (!ds::isEngagementPlatform(key)) return;
        flipScopeItem(s.engagementPlatforms, key);
        break;
    case DecisionScopeSelection::Mode::tracking:
        if (key == kEverythingKey) {
            s.trackingEverything = !s.trackingEverything;
            // Turning everything on forgets the single picks. Turning it off again therefore
            // leaves nothing ticked, and canSave() stays false until a source is chosen.
            if (s.trackingEverything) s.trackingPipelines.clear();
        } else if (!s.trackingEverything && ds::isTrackedPipeline(key)) {
            flipScopeItem(s.trackingPipelines, key);
        } else {
            return;
        }
        break;
    case DecisionScopeSelection::Mode::business:
        if (!ds::businessVendorSlugs().contains(key)) return;
        flipScopeItem(s.businessVendors, key);
        break;
    case DecisionScopeSelection::Mode::subject:
        // Ids come from the loaded rows; one the rule held but no row shows stays as it is.
        flipScopeItem(s.subjectIds, key);
        break;
    }
    Q_EMIT changed();
}

void DecisionScopePicker::setTrackingKeep(bool keep)
{
    if (m_finished || m_selection.trackingKeep == keep) return;
    m_selection.trackingKeep = keep;
    Q_EMIT changed();
}

void DecisionScopePicker::submit()
{
    if (m_finished || !canSave()) return;
    const QStringList tokens = m_selection.computeBoundTo();
    // Compared with the tokens as first read, so an untouched picker can still give a result:
    // pipeline:messaging with subject:7 submits as pipeline:messaging alone. The result and
    // m_finished are set before the signal, so a handler of finished() reads the final answer.
    if (!DecisionScopeSelection::boundToSetEquals(tokens, m_initial)) m_result = tokens;
    m_finished = true;
    Q_EMIT finished();
}

// Leaves m_result empty, so a listener sees the same answer as for an unchanged scope.
void DecisionScopePicker::cancel()
{
    if (m_finished) return;
    m_finished = true;
    Q_EMIT finished();
}
