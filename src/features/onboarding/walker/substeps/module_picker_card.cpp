/*
 * Turns a fetched catalogue into ticks, notes and sorted rows for QML, and turns Continue into
 * background requests plus one commit. A load runs in a detached coroutine that hands its reply to
 * apply(), which rebuilds entries, notes and picks together because all three are tied by entry
 * id. sections() derives the rows afresh from that state at each read, so a change to what the
 * rows show has to be followed by changed(). The tables at the top fix both the section order and
 * the wording of the notes, matched by exact word.
 */
#include "features/onboarding/walker/substeps/module_picker_card.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "features/onboarding/walker/onboarding_strips.h"

#include <QPointer>

#include <algorithm>

namespace {

// The outcome sections in display order; every other word lands under "MORE WAYS WE HELP".
constexpr std::pair<const char*, const char*> kPickerSections[] = {
    {"listening", "STAY ON TOP OF WHAT'S BEING SAID"},
    {"presence", "SHOW UP WHERE YOUR AUDIENCE LIVES"},
    {"operational", "WATCH WHAT'S HAPPENING ON THE GROUND"},
    {"business", "STAY ON TOP OF YOUR NUMBERS"},
};
// Doubles as the index of the catch-all section: with four rows the named sections are 0 to 3 and
// "MORE WAYS WE HELP" is 4.
constexpr int kPickerSectionCount = int(std::size(kPickerSections));

// The note of an assisted setup by category: {category, hint, lead}; the last row is the fallback.
struct AssistedCopy {
    // Null marks the fallback row, which matches whatever the caller passes.
    const char* category;
    const char* hint;
    const char* lead;
};
constexpr AssistedCopy kAssistedCopy[] = {
    {"erp", "Which accounting or ERP tool do you use? e.g. Zoho Books, QuickBooks, Tally.",
     "Your accounting or ERP tool needs a special setup. Tell us which one you use and our team will connect it for you."},
    {"crm", "Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce.",
     "Your customer database needs a special setup. Tell us which one you use and our team will connect it for you."},
    {"pos", "Which billing or POS system do you use?",
     "Your billing or POS system needs a special setup. Tell us which one you use and our team will connect it for you."},
    {"camera_iot",
     "Tell us what you'd like to keep an eye on, like footfall, staff activity, or specific behaviour to watch for.",
     "Cameras need a special setup. Our engineering team will reach out to help you get connected."},
    {nullptr, "Tell us which tool you use, or what you need.",
     "This needs a special setup. Tell us more and our team will reach out to connect it for you."},
};

// Scans top to bottom and stops at the first match, so the row with the null category must stay
// last: a row placed after it would not be reached. "pos" stops at the third row; an absent or
// unknown category falls through to the fallback.
const AssistedCopy& assistedCopyOf(const std::optional<QString>& category)
{
    for (const AssistedCopy& copy : kAssistedCopy) {
        if (!copy.category || (category && *category == QLatin1String(copy.category))) return copy;
    }
    // Not reached while the table ends in a null category; it still yields the last row if that
    // changes.
    return kAssistedCopy[std::size(kAssistedCopy) - 1];
}

// The comparison is exact and case-sensitive: "business" gives 3, while "Business", an unknown
// word or no word gives 4, the catch-all. Callers must check for that value before indexing
// kPickerSections.
int pickerSectionIndex(const std::optional<QString>& outcomeGroup)
{
    if (outcomeGroup) {
        for (int i = 0; i < kPickerSectionCount; ++i) {
            if (*outcomeGroup == QLatin1String(kPickerSections[i].first)) return i;
        }
    }
    return kPickerSectionCount;
}

// Defaults first, then the rest, coming-soon entries last (whether default or not).
int pickerRank(const CapabilityEntry& entry)
{
    if (entry.status == CapabilityStatus::comingSoon) return 2;
    return entry.defaultChecked ? 0 : 1;
}

} // namespace

QVariantList pamperingHookPillsOf(const Json* hooks)
{
    QList<PamperingHook> read;
    for (const Json& item : json::exact::mapItems(hooks)) {
        // The try sits inside the loop so that an unreadable hook costs only itself and the ones
        // after it are still read.
        try {
            read << PamperingHook::fromJson(item);
        } catch (const std::exception& e) {
            qCDebug(lcOnboarding).noquote() << "[PamperingHookStrip] hook skipped: " + QString::fromUtf8(e.what());
        }
    }
    return PamperingHookStrip::pills(read);
}

// The hook pills are read from m_descriptor, not from the parameter, which has been moved from by
// then. This relies on m_descriptor being declared before m_hookPills. Nothing is fetched here:
// the card shows Loading until load() is called and ends.
ModulePickerCardState::ModulePickerCardState(OnboardingWalkerApi api, SubstepDescriptor descriptor,
                                             SubstepCommit onCommit, QObject* parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_descriptor(std::move(descriptor))
    , m_onCommit(std::move(onCommit))
    , m_hookPills(pamperingHookPillsOf(json::exact::listIf(m_descriptor.config, "pamperingHooks")))
{
}

ModulePickerCardState::View ModulePickerCardState::view() const
{
    // Loading wins over an earlier failure, and Ready means that the last load delivered a
    // catalogue.
    if (m_loading) return View::Loading;
    return m_failed ? View::Error : View::Ready;
}

QString ModulePickerCardState::sectionTitleOf(const std::optional<QString>& outcomeGroup)
{
    const int index = pickerSectionIndex(outcomeGroup);
    return QString::fromLatin1(index < kPickerSectionCount ? kPickerSections[index].second : kMoreWays);
}

QString ModulePickerCardState::noteLeadOf(const std::optional<QString>& category)
{
    return QString::fromUtf8(assistedCopyOf(category).lead);
}

QString ModulePickerCardState::noteHintOf(const std::optional<QString>& category)
{
    return QString::fromUtf8(assistedCopyOf(category).hint);
}

void ModulePickerCardState::load()
{
    // Each load takes a new number. If load 2 starts while load 1 is waiting, the reply to load 1
    // finds 2 instead of 1 and stops.
    const int generation = ++m_generation;
    m_loading = true;
    m_failed = false;
    Q_EMIT changed();
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its own frame, whereas captures would die with the temporary lambda at its
    // first suspension.
    detach(
        [](QPointer<ModulePickerCardState> self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            // Stays empty when the request throws, and so serves as the failure flag below.
            std::optional<ModulePickerCatalog> catalog;
            try {
                auto generating = api.generateModulePicker();
                catalog = co_await std::move(generating);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[ModulePickerCard] load failed: " + QString::fromUtf8(e.what());
            }
            // Must come before any use of self: the card may have been deleted during the wait.
            if (!self || self->m_generation != generation) co_return;
            self->m_loading = false;
            // A failed reload leaves the old entries, picks and notes in place behind the error
            // view; the next successful one replaces them.
            self->m_failed = !catalog;
            if (catalog) self->apply(*catalog);
            Q_EMIT self->changed();
        }(QPointer<ModulePickerCardState>(this), generation, m_api),
        QStringLiteral("[ModulePickerCard] load"));
}

// Replaces everything that depends on the catalogue. m_expanded is left alone, so a row the user
// opened stays open after a reload if its id comes back.
void ModulePickerCardState::apply(const ModulePickerCatalog& catalog)
{
    m_entries.clear();
    for (const ModulePickerCatalogEntry& entry : catalog.entries) m_entries << CapabilityEntry::fromWire(entry);
    // Notes typed before a reload are lost, with the ticks.
    m_notes.clear();
    for (const CapabilityEntry& entry : m_entries) {
        // The empty note creates the key that setNote() looks for; an entry without a key takes no
        // note.
        if (entry.requiresAssistedSetup) m_notes.insert(entry.id, QString());
    }
    m_picked.clear();
    for (const CapabilityEntry& entry : m_entries) {
        // The check keeps an id from being stored twice. togglePick() removes a single copy, so a
        // duplicate would survive an untick.
        if (entry.defaultChecked && !m_picked.contains(entry.id)) m_picked << entry.id;
    }
}

// The pointer leads into m_entries and is valid only until apply() rebuilds the list. With
// duplicate ids the first entry wins; an unknown id gives null.
const CapabilityEntry* ModulePickerCardState::entryOf(const QString& id) const
{
    for (const CapabilityEntry& entry : m_entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

QVariantList ModulePickerCardState::sections() const
{
    // One list per named section plus one for the catch-all. They hold pointers into m_entries,
    // which does not change during this call.
    QList<const CapabilityEntry*> lists[kPickerSectionCount + 1];
    for (const CapabilityEntry& entry : m_entries) {
        // An entry the user may not pick is hidden, unless it is coming soon: that one is shown as
        // an announcement.
        if (!entry.isUserPickable && entry.status != CapabilityStatus::comingSoon) continue;
        lists[pickerSectionIndex(entry.outcomeGroup)] << &entry;
    }
    QVariantList out;
    for (int s = 0; s <= kPickerSectionCount; ++s) {
        auto& list = lists[s];
        if (list.isEmpty()) continue;
        // The sort must be stable to keep the catalogue's order within a rank. With A plain, B
        // default, C coming soon and D default, the rows come out as B, D, A, C.
        std::stable_sort(list.begin(), list.end(),
                         [](const CapabilityEntry* a, const CapabilityEntry* b) { return pickerRank(*a) < pickerRank(*b); });
        QVariantList rows;
        for (int i = 0; i < list.size(); ++i) {
            const CapabilityEntry& entry = *list[i];
            const bool disabled = entry.isDisabled();
            const bool picked = m_picked.contains(entry.id);
            ModuleRowTag::Value tag = ModuleRowTag::None;
            // Assisted setup is tested first, so an entry that is both assisted and disabled
            // carries the SetupNeeded tag.
            if (entry.requiresAssistedSetup) tag = ModuleRowTag::SetupNeeded;
            else if (disabled) tag = ModuleRowTag::ComingSoon;
            // The alternate flag is true at positions 1, 3 and so on, counted after sorting and
            // afresh in each section.
            rows << QVariantMap{
                {QStringLiteral("id"), entry.id},
                {QStringLiteral("displayName"), entry.displayName},
                {QStringLiteral("description"), entry.description},
                {QStringLiteral("ticked"), picked && !disabled},
                {QStringLiteral("disabled"), disabled},
                {QStringLiteral("tag"), int(tag)},
                {QStringLiteral("expanded"), m_expanded.contains(entry.id)},
                {QStringLiteral("noteShown"), picked && entry.requiresAssistedSetup},
                {QStringLiteral("noteLead"), noteLeadOf(entry.assistedCategory)},
                {QStringLiteral("noteHint"), noteHintOf(entry.assistedCategory)},
                {QStringLiteral("note"), m_notes.value(entry.id)},
                {QStringLiteral("alternate"), i % 2 == 1},
            };
        }
        out << QVariantMap{{QStringLiteral("title"), QString::fromLatin1(s < kPickerSectionCount ? kPickerSections[s].second : kMoreWays)},
                           {QStringLiteral("rows"), rows}};
    }
    return out;
}

void ModulePickerCardState::setInputBlocked(bool blocked)
{
    if (blocked == m_blocked) return;
    m_blocked = blocked;
    Q_EMIT changed();
}

// Ticking appends, so the order is that of the latest ticks: tick A, tick B, untick A, tick A
// gives B, A. The commit sends the ids in this order.
void ModulePickerCardState::togglePick(const QString& id)
{
    const CapabilityEntry* entry = entryOf(id);
    if (m_blocked || !entry || entry->isDisabled()) return;
    if (!m_picked.removeOne(id)) m_picked << id;
    Q_EMIT changed();
}

void ModulePickerCardState::toggleExpand(const QString& id)
{
    if (m_blocked) return;
    if (!m_expanded.removeOne(id)) m_expanded << id;
    Q_EMIT changed();
}

void ModulePickerCardState::setNote(const QString& id, const QString& text)
{
    // Ids without a key, meaning entries that are not assisted, are ignored here, so m_notes does
    // not grow beyond what apply() set up.
    if (m_notes.contains(id)) m_notes[id] = text;
}

// Splits the picks in two: with A, B (assisted, "crm") and C ticked, it files a request for B and
// commits A and C. If all the ticks are assisted, the committed list is empty. The Ready check
// matters because picks from an earlier catalogue remain in m_picked during a reload or after a
// failed one.
void ModulePickerCardState::continuePressed()
{
    if (m_blocked || m_picked.isEmpty() || view() != View::Ready) return;
    QStringList picked;
    for (const QString& id : std::as_const(m_picked)) {
        const CapabilityEntry* entry = entryOf(id);
        if (!entry || !entry->requiresAssistedSetup) {
            picked << id;
            continue;
        }
        if (!entry->assistedCategory) continue;
        const QString note = m_notes.value(id).trimmed();
        // Filed in the background: its failure does not hold up the commit.
        detach(
            [](OnboardingWalkerApi api, QString category, std::optional<QString> note) -> QCoro::Task<void> {
                try {
                    auto request = api.requestAssistedConnect(std::move(category), std::move(note));
                    co_await std::move(request);
                } catch (const std::exception& e) {
                    qCDebug(lcOnboarding).noquote()
                        << "[ModulePickerCard] assisted-connect failed: " + QString::fromUtf8(e.what());
                }
            }(m_api, *entry->assistedCategory, note.isEmpty() ? std::nullopt : std::optional<QString>(note)),
            QStringLiteral("[ModulePickerCard] assisted-connect"));
    }
    // Runs after the loop, so the requests have been started, though not necessarily finished,
    // when the host receives the result.
    if (m_onCommit) m_onCommit(SubstepResult{Json{{"picked", json::fromStringList(picked)}}});
}
