/*
 * Runs the memory page and its two sheets, one for editing or forgetting a rule and one for its
 * past versions. The page holds a single inventory, which each successful load replaces; the rows
 * it hands out carry a section and row number, and openRow and openHistory turn these back into a
 * note. A sheet is a child of the page and stays until sheetClosed, which loads again if the rule
 * was changed. Every coroutine here watches its object through a QPointer, and the loads also
 * compare a generation number, since the object or the question may have changed during the await.
 */
#include "features/memory/memory_page_controller.h"

#include "features/home/tiles/home_review_models.h"

#include "utils/async.h"

#include <QLocale>
#include <QRegularExpression>

namespace memory_page {
// English month names whatever the system's language, and the day in local time: 23:30 UTC on 4
// March reads "5 Mar" at UTC+1.
QString shortDay(const QDateTime& at)
{
    return QLocale(QLocale::English).toString(at.toLocalTime(), QStringLiteral("d MMM"));
}

// The current version is decided first, so its end date, if it has one, is never shown. A past
// version from 3 March to 9 April reads "3 Mar – 9 Apr"; with one end missing it becomes "until 9
// Apr" or "since 3 Mar", and with neither the text is empty.
QString formatSpan(const MemoryHistoryEntry& entry)
{
    if (entry.current) return entry.validFrom ? QStringLiteral("since ") + shortDay(*entry.validFrom) + QStringLiteral(" · current")
                                              : QStringLiteral("current");
    if (entry.validFrom && entry.validUntil) return shortDay(*entry.validFrom) + QStringLiteral(" – ") + shortDay(*entry.validUntil);
    if (entry.validUntil) return QStringLiteral("until ") + shortDay(*entry.validUntil);
    if (entry.validFrom) return QStringLiteral("since ") + shortDay(*entry.validFrom);
    return {};
}

// Each run of whitespace, line breaks included, becomes one space. The ends are not trimmed:
// "a\n\n b " gives "a b ".
QString oneLine(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString out = text;
    return out.replace(blanks, QStringLiteral(" "));
}
} // namespace memory_page

// --- The rule sheet ---

MemoryRuleSheet::MemoryRuleSheet(MemoryClient api, MemoryNote note, QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_note(std::move(note))
    , m_title(m_note.title)
    , m_content(m_note.content)
{
}

void MemoryRuleSheet::setTitleText(const QString& text)
{
    // Unchanged text emits nothing, so a field that writes back the value it has just read does
    // not start another round of updates.
    if (text == m_title) return;
    m_title = text;
    Q_EMIT changed();
}

void MemoryRuleSheet::setContentText(const QString& text)
{
    if (text == m_content) return;
    m_content = text;
    Q_EMIT changed();
}

void MemoryRuleSheet::save()
{
    // One flag guards both saving and forgetting, so neither can start while the other is running.
    if (m_busy) return;
    detach(run(false), QStringLiteral("MemoryPage.saveRule"));
}

void MemoryRuleSheet::forget()
{
    if (m_busy) return;
    detach(run(true), QStringLiteral("MemoryPage.forgetRule"));
}

QCoro::Task<void> MemoryRuleSheet::run(bool forgetting)
{
    // The sheet can be closed, and so deleted, while the request is under way.
    const QPointer<MemoryRuleSheet> self(this);
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    bool failed = false;
    try {
        if (forgetting) co_await m_api.deleteNote(m_note.id);
        else co_await m_api.updatePlaybook(m_note.id, m_content.trimmed(), m_title.trimmed());
    } catch (...) {
        // Only noted here: the members must not be touched until the check below has shown that
        // the sheet still exists.
        failed = true;
    }
    if (!self) co_return;
    if (!failed) {
        // On success m_busy stays set, so the sheet sends nothing more before it is closed; only a
        // failure clears it for another try.
        Q_EMIT done();
        co_return;
    }
    m_busy = false;
    m_error = forgetting ? QStringLiteral("I couldn't forget it just now — try again?")
                         : QStringLiteral("I couldn't save your edits — try again?");
    Q_EMIT changed();
}

// --- The history sheet ---

MemoryHistorySheet::MemoryHistorySheet(MemoryClient api, QString noteId, QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_noteId(std::move(noteId))
{
    load();
}

QVariantList MemoryHistorySheet::versions() const
{
    QVariantList out;
    for (const MemoryHistoryEntry& entry : m_entries)
        out << QVariant::fromValue(MemoryVersionView{entry.title, entry.content, entry.current, memory_page::formatSpan(entry)});
    return out;
}

void MemoryHistorySheet::load() { detach(run(), QStringLiteral("MemoryPage.history")); }

QCoro::Task<void> MemoryHistorySheet::run()
{
    const QPointer<MemoryHistorySheet> self(this);
    // A second load() while one is running raises the number, which makes the earlier reply stale.
    const int generation = ++m_generation;
    m_state = State::Loading;
    Q_EMIT changed();
    QList<MemoryHistoryEntry> entries;
    bool failed = false;
    try {
        entries = co_await m_api.getHistory(m_noteId);
    } catch (...) {
        failed = true;
    }
    if (!self || generation != m_generation) co_return;
    // A failed load also drops the versions an earlier one had brought, so the error never stands
    // beside an old list.
    m_entries = failed ? QList<MemoryHistoryEntry>() : entries;
    m_state = failed ? State::Error : entries.isEmpty() ? State::Empty : State::Entries;
    Q_EMIT changed();
}

// --- The page ---

MemoryPageController::MemoryPageController(AppServices& services, MemoryClient api, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_api(api)
{
    // The first load has no search.
    detach(load(std::nullopt), QStringLiteral("MemoryPage.load"));
}

MemoryPageController::~MemoryPageController() = default;

MemoryReviewSheetController* MemoryPageController::reviewSheet()
{
    if (!m_reviewSheet) m_reviewSheet = std::make_unique<MemoryReviewSheetController>(m_services);
    return m_reviewSheet.get();
}

MemoryPageController::View MemoryPageController::view() const
{
    // The error comes before the inventory, so a failed reload hides content that is still held.
    // The next load clears the error first, and the old content shows again while it runs.
    if (!m_error.isEmpty()) return View::Error;
    if (!m_inventory) return View::Placeholders;
    return View::Content;
}

bool MemoryPageController::showsSearch() const
{
    // An empty inventory hides the search field only when the text is blank; otherwise the user
    // could not clear a search that found nothing.
    return m_inventory && (!m_inventory->isEmpty() || !m_search.trimmed().isEmpty());
}

MemoryPageController::Body MemoryPageController::body() const
{
    if (m_inventory && m_inventory->isEmpty())
        return m_search.trimmed().isEmpty() ? Body::NothingGathered : Body::NothingMatches;
    return Body::Sections;
}

// The pointer leads into m_inventory and is good only until a load replaces it. A number outside
// the enum matches no case and gives null.
const MemorySection* MemoryPageController::section(int section) const
{
    if (!m_inventory) return nullptr;
    switch (Section(section)) {
    case Section::PendingReview: return &m_inventory->pendingReview;
    case Section::Playbook: return &m_inventory->playbook;
    case Section::TopicBriefs: return &m_inventory->topicBriefs;
    case Section::DailyBriefs: return &m_inventory->dailyBriefs;
    }
    return nullptr;
}

const MemoryNote* MemoryPageController::note(int sectionIndex, int row) const
{
    const MemorySection* s = section(sectionIndex);
    return s && row >= 0 && row < s->items.size() ? &s->items.at(row) : nullptr;
}

QVariantList MemoryPageController::sections() const
{
    // Both lists are indexed by the number that section() casts to Section, so their order must
    // follow that enum.
    static const QStringList headings{QStringLiteral("Caught from chat"), QStringLiteral("Rules I keep"), QStringLiteral("Topic briefs"),
                                      QStringLiteral("Daily briefs")};
    static const QStringList lines{QStringLiteral("Things I overheard. Confirm to keep or discard."),
                                   QStringLiteral("Operating rules, preferences, and facts you've told me."),
                                   QStringLiteral("My daily read on the concerns you've set up."),
                                   QStringLiteral("My daily read on the things you watch.")};
    QVariantList out;
    if (!m_inventory || body() != Body::Sections) return out;
    for (int s = 0; s < 4; ++s) {
        const MemorySection* items = section(s);
        // An empty section is left out, but the others keep their own number: with the second one
        // empty, the views carry 0, 2 and 3. That number, not the position in the list, is what
        // leads back to the note.
        if (!items || items->isEmpty()) continue;
        MemorySectionView view{headings.at(s), lines.at(s), {}, s};
        for (int r = 0; r < items->items.size(); ++r) {
            const MemoryNote& n = items->items.at(r);
            MemoryRowView row;
            row.noteId = n.id;
            row.title = n.title;
            row.content = memory_page::oneLine(n.content);
            // Only a rule has a history to open.
            if (Section(s) == Section::Playbook && n.hasHistory)
                row.chip = QStringLiteral("Updated ") + memory_page::shortDay(n.validFrom.value_or(n.updatedAt));
            row.section = s;
            row.row = r;
            view.rows << QVariant::fromValue(row);
        }
        out << QVariant::fromValue(view);
    }
    return out;
}

void MemoryPageController::setSearchText(const QString& text)
{
    // Typing only stores the text; no request is sent until reload() runs, which trims it.
    if (text == m_search) return;
    m_search = text;
    Q_EMIT changed();
}

void MemoryPageController::reload() { detach(load(m_search.trimmed()), QStringLiteral("MemoryPage.load")); }

QCoro::Task<void> MemoryPageController::load(std::optional<QString> search)
{
    const QPointer<MemoryPageController> self(this);
    // An older load's answer never replaces a newer one's.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    std::optional<MemoryInventory> inventory;
    try {
        inventory = co_await m_api.getInventory(search.value_or(QString()));
    } catch (...) {
        inventory.reset();
    }
    // A stale load leaves without touching m_loading, which belongs to the newer load still
    // running.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    // On failure the previous inventory is kept, ready for the next try.
    if (inventory) m_inventory = std::move(inventory);
    else m_error = QStringLiteral("I could not load your memory just now.");
    Q_EMIT changed();
}

void MemoryPageController::openRow(int sectionIndex, int row)
{
    const MemoryNote* n = note(sectionIndex, row);
    // One sheet at a time: while either is open, taps on any row are ignored, briefs and captures
    // included.
    if (!n || m_ruleSheet || m_historySheet) return;
    switch (Section(sectionIndex)) {
    case Section::Playbook: {
        m_ruleChanged = false;
        // The sheet takes its own copy of the note, so a load that replaces the inventory does not
        // disturb an edit in progress.
        m_ruleSheet = new MemoryRuleSheet(m_api, *n, this);
        connect(m_ruleSheet, &MemoryRuleSheet::done, this, [this] {
            // Only remembered here; the sheet object lives on until sheetClosed, which does the
            // reloading.
            m_ruleChanged = true;
            Q_EMIT sheetsChanged();
        });
        Q_EMIT sheetsChanged();
        return;
    }
    case Section::TopicBriefs:
    case Section::DailyBriefs: Q_EMIT briefRequested(n->title, n->content); return;
    case Section::PendingReview:
        Q_EMIT reviewRequested({{QStringLiteral("id"), n->id}, {QStringLiteral("title"), n->title}, {QStringLiteral("memoryText"), n->content}});
        return;
    }
}

void MemoryPageController::openHistory(int sectionIndex, int row)
{
    const MemoryNote* n = note(sectionIndex, row);
    // The same condition that gives a row its "Updated" chip, checked again because the numbers
    // come from outside.
    if (!n || Section(sectionIndex) != Section::Playbook || !n->hasHistory || m_ruleSheet || m_historySheet) return;
    m_historySheet = new MemoryHistorySheet(m_api, n->id, this);
    Q_EMIT sheetsChanged();
}

void MemoryPageController::sheetClosed()
{
    // Read before the pointers and the flag are cleared below, or the reload would be lost.
    const bool changedRule = m_ruleSheet && m_ruleChanged;
    // Deletion waits for the event loop, since the call may come from within the sheet's own
    // signal. The pointers are nulled and announced first, so listeners let go of the sheet while
    // it still exists.
    if (m_ruleSheet) m_ruleSheet->deleteLater();
    if (m_historySheet) m_historySheet->deleteLater();
    m_ruleSheet = nullptr;
    m_historySheet = nullptr;
    m_ruleChanged = false;
    Q_EMIT sheetsChanged();
    if (changedRule) reload();
}

// Loads with the current search text, as after a changed rule.
void MemoryPageController::captureDecided() { reload(); }
