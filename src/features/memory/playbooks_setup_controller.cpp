/*
 * Loads the playbook notes, groups them into buckets, and turns buckets, search, category and open
 * sections into what the page shows. Loads, filters, toggles and finished edits change the members
 * and emit `changed`, whose first listener rebuilds the row list; typing in the editor emits
 * `editChanged` alone and leaves the rows be. Loading, saving and deleting are coroutines that may
 * resume after the page is gone, so each checks that the controller still lives before it touches
 * a member.
 */
#include "features/memory/playbooks_setup_controller.h"

#include "app/toast_queue.h"
#include "features/memory/playbook_chapters.h"
#include "features/notes/note_client.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"

#include <QPointer>

#include <algorithm>

namespace {
// Has to be one of `bucketKeys`, because the page walks those keys and a bucket outside them would
// not be shown.
const QString kGeneralBucket = QStringLiteral("__playbook:general__");
} // namespace

namespace playbooks_setup {
QStringList bucketKeys()
{
    // This order is the order of the sections on the page, and it also decides which section the
    // first load opens.
    return {QStringLiteral("growth"), QStringLiteral("restaurant"), QStringLiteral("retail"), QStringLiteral("poultry"),
            QStringLiteral("politics"), kGeneralBucket};
}

QString sectionTitle(const QString& key)
{
    // General is answered first, since the capitalising branch below would show its raw key.
    if (key == kGeneralBucket) return QStringLiteral("General");
    if (bucketKeys().contains(key) && !key.isEmpty()) return key.left(1).toUpper() + key.mid(1);
    return key;
}

QString bucketFor(const PlaybookNoteEntry& entry)
{
    const std::optional<QString> category = entry.lineOfWorkCategory();
    // A missing category and one outside the fixed keys both land in the general bucket, so no
    // rule drops off the page.
    return category && bucketKeys().contains(*category) ? *category : kGeneralBucket;
}

QString platformLabel(const QString& tag)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")}, {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},   {QStringLiteral("x"), QStringLiteral("X")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")}, {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},     {QStringLiteral("tiktok"), QStringLiteral("TikTok")},
        {QStringLiteral("threads"), QStringLiteral("Threads")},   {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
        {QStringLiteral("pinterest"), QStringLiteral("Pinterest")}, {QStringLiteral("snapchat"), QStringLiteral("Snapchat")},
        {QStringLiteral("news"), QStringLiteral("News")}};
    if (const auto found = labels.constFind(tag); found != labels.constEnd()) return *found;
    // A tag without an entry still gets a readable label: "blog" becomes "Blog".
    return tag.isEmpty() ? QString() : tag.left(1).toUpper() + tag.mid(1);
}

QString shortDate(const QDateTime& at)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = at.date();
    // An invalid date has month 0, which would index the table at -1; the clamp keeps the read
    // inside it. The names come from the table, so the system locale does not change them.
    return QString::number(day.day()) + QLatin1Char(' ') + QLatin1String(months[std::clamp(day.month(), 1, 12) - 1]) + QLatin1Char(' ')
        + QString::number(day.year());
}

QString validityLine(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until)
{
    if (from && until) return QStringLiteral("Valid from ") + shortDate(*from) + QStringLiteral(" until ") + shortDate(*until);
    if (from) return QStringLiteral("Valid from ") + shortDate(*from);
    if (until) return QStringLiteral("Valid until ") + shortDate(*until);
    return {};
}
} // namespace playbooks_setup

namespace {
QString playbookShownText(const QString& content)
{
    const QString text = content.trimmed();
    return text.isEmpty() ? QStringLiteral("(no content)") : text;
}
} // namespace

// The revision is read through `m_deps`, not `deps`, which has been moved from by then. This
// relies on `m_deps` being declared before `m_goalsRevision`, since members are initialised in
// declaration order.
PlaybooksSetupController::PlaybooksSetupController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_goalsRevision(m_deps.refresh.goalsRevision())
    , m_rows(std::make_unique<PlaybookSetupRows>())
{
    // Before any view reads the change: the list is current when the page's bindings look.
    connect(this, &PlaybooksSetupController::changed, this, &PlaybooksSetupController::syncRows);
    // The bus signals for other changes too, so the revision is compared and the reload runs just
    // when it moved.
    connect(&m_deps.refresh, &EntityRefreshBus::changed, this, [this] {
        if (m_deps.refresh.goalsRevision() == m_goalsRevision) return;
        m_goalsRevision = m_deps.refresh.goalsRevision();
        detach(load(true), QStringLiteral("PlaybooksSetupPage.load"));
    });
    detach(load(false), QStringLiteral("PlaybooksSetupPage.load"));
}

PlaybooksSetupController::~PlaybooksSetupController() = default;

PageView::State PlaybooksSetupController::view() const
{
    // Loading hides an earlier error, and an error hides whatever the buckets still hold.
    // Emptiness ignores the filters: a search that finds nothing leaves the page Ready, and
    // `noMatch` tells the view about it.
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

bool PlaybooksSetupController::isEmpty() const
{
    // The lists are checked and not the hash, because removing a bucket's last rule leaves an
    // empty list under its key.
    for (const QList<PlaybookNoteEntry>& list : m_buckets)
        if (!list.isEmpty()) return false;
    return true;
}

bool PlaybooksSetupController::isFiltering() const { return !m_category.isEmpty() || !m_search.trimmed().isEmpty(); }

QList<PlaybookNoteEntry> PlaybooksSetupController::visibleEntries(const QString& key) const
{
    // A chosen category hides the other buckets whole; the search then narrows what is left.
    // Callers skip a section when this comes back empty.
    if (!m_category.isEmpty() && m_category != key) return {};
    const QList<PlaybookNoteEntry> all = m_buckets.value(key);
    const QString query = m_search.trimmed().toLower();
    if (query.isEmpty()) return all;
    QList<PlaybookNoteEntry> out;
    for (const PlaybookNoteEntry& e : all)
        if (matches(e, query)) out.append(e);
    return out;
}

bool PlaybooksSetupController::matches(const PlaybookNoteEntry& entry, const QString& query) const
{
    // `query` must already be in lower case, as `visibleEntries` makes it. The prepared texts
    // spare lowering every note on each keystroke; an entry without them is lowered on the spot.
    const auto found = m_prepared.constFind(entry.note.id);
    if (found == m_prepared.constEnd()) return entry.note.title.toLower().contains(query) || entry.note.content.toLower().contains(query);
    return found->title.contains(query) || found->content.contains(query);
}

void PlaybooksSetupController::prepare(const PlaybookNoteEntry& entry)
{
    // Inserting replaces the earlier entry, so calling this again after a save is enough to
    // refresh it. Keeping the shown text here also lets successive row views share one buffer,
    // which makes comparing them cheap.
    m_prepared.insert(entry.note.id, Prepared{entry.note.title.toLower(), entry.note.content.toLower(),
                                              playbookShownText(entry.note.content), playbook_chapters::hasChapters(entry.note.content)});
}

bool PlaybooksSetupController::noMatch() const
{
    // A page without rules is Empty and not a failed search, so the two messages do not appear
    // together.
    if (isEmpty()) return false;
    for (const QString& key : playbooks_setup::bucketKeys())
        if (!visibleEntries(key).isEmpty()) return false;
    return true;
}

QVariantList PlaybooksSetupController::sections() const
{
    QVariantList out;
    for (const QString& key : playbooks_setup::bucketKeys()) {
        const QList<PlaybookNoteEntry> entries = visibleEntries(key);
        if (entries.isEmpty()) continue;
        PlaybookSectionView section;
        section.key = key;
        section.title = playbooks_setup::sectionTitle(key);
        section.count = int(entries.size());
        // A filter opens each section that has matches without writing to `m_expanded`, so
        // clearing it brings back the sections as the user left them. `syncRows` follows the same
        // rule.
        section.expanded = isFiltering() || m_expanded.contains(key);
        for (const PlaybookNoteEntry& e : entries) section.rows << QVariant::fromValue(rowViewOf(e));
        out << QVariant::fromValue(section);
    }
    return out;
}

PlaybookRowView PlaybooksSetupController::rowViewOf(const PlaybookNoteEntry& e) const
{
    PlaybookRowView row;
    row.noteId = e.note.id;
    const auto found = m_prepared.constFind(e.note.id);
    const bool prepared = found != m_prepared.constEnd();
    row.chaptered = prepared ? found->chaptered : playbook_chapters::hasChapters(e.note.content);
    row.content = e.note.content;
    row.text = prepared ? found->shownText : playbookShownText(e.note.content);
    if (e.isTemporary()) row.validity = playbooks_setup::validityLine(e.from, e.until);
    for (const QString& p : e.platforms()) row.platforms << playbooks_setup::platformLabel(p);
    // The id decides whether there is a subject at all; a missing or blank name falls back to a
    // general label.
    if (e.subjectId && !e.subjectId->isEmpty())
        row.subjectLabel = e.subjectName && !e.subjectName->trimmed().isEmpty() ? e.subjectName->trimmed()
                                                                               : QStringLiteral("Linked to a person or topic");
    // Being part of the row's equality, this flag makes the row refresh when its editor opens or
    // closes.
    row.editing = m_editing == e.note.id;
    return row;
}

void PlaybooksSetupController::syncRows()
{
    QList<PlaybookSetupItem> next;
    // While loading or after an error the list is brought down to no rows. A silent load leaves
    // `m_loading` alone, so the rows stay in place until its result arrives.
    if (!m_loading && m_error.isEmpty()) {
        for (const QString& key : playbooks_setup::bucketKeys()) {
            const QList<PlaybookNoteEntry> entries = visibleEntries(key);
            if (entries.isEmpty()) continue;
            PlaybookSetupItem header;
            // The prefixes keep a section and a note with the same key from sharing an id, which
            // `apply` uses as the row's identity.
            header.id = QStringLiteral("section:") + key;
            header.header = true;
            header.section.key = key;
            header.section.title = playbooks_setup::sectionTitle(key);
            header.section.count = int(entries.size());
            header.section.expanded = isFiltering() || m_expanded.contains(key);
            // A closed section ends at its own header. An open one with two rules gives header
            // false, rule false, rule true, the last set after the loop.
            header.lastInSection = !header.section.expanded;
            next.append(header);
            if (!header.section.expanded) continue;
            for (const PlaybookNoteEntry& e : entries) {
                PlaybookSetupItem item;
                item.id = QStringLiteral("rule:") + e.note.id;
                item.section.key = key;
                item.row = rowViewOf(e);
                next.append(item);
            }
            // The last item is surely a rule here, since sections without entries were skipped
            // above.
            next.last().lastInSection = true;
        }
    }
    m_rows->apply(std::move(next));
}

QString PlaybooksSetupController::categoryLabel() const
{
    return m_category.isEmpty() ? QStringLiteral("All categories") : playbooks_setup::sectionTitle(m_category);
}

QVariantList PlaybooksSetupController::categoryItems() const
{
    QVariantList items{QVariantMap{{"value", QString()}, {"label", QStringLiteral("All categories")}, {"selected", m_category.isEmpty()}}};
    for (const QString& key : playbooks_setup::bucketKeys())
        items << QVariantMap{{"value", key}, {"label", playbooks_setup::sectionTitle(key)}, {"selected", m_category == key}};
    return items;
}

void PlaybooksSetupController::setEditText(const QString& text)
{
    // Setting the same text emits nothing, so a field that writes back what it was just given does
    // not start another round.
    if (text == m_editText) return;
    m_editText = text;
    Q_EMIT editChanged();
}

void PlaybooksSetupController::reload() { detach(load(false), QStringLiteral("PlaybooksSetupPage.load")); }

void PlaybooksSetupController::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    Q_EMIT changed();
}

void PlaybooksSetupController::setCategory(const QString& key)
{
    // An unknown key counts as no filter, where keeping it would hide every section.
    m_category = playbooks_setup::bucketKeys().contains(key) ? key : QString();
    Q_EMIT changed();
}

void PlaybooksSetupController::toggleSection(const QString& key)
{
    // `remove` reports whether the key was there, so one call both closes an open section and
    // finds out that a closed one must be opened.
    if (!m_expanded.remove(key)) m_expanded.insert(key);
    Q_EMIT changed();
}

QCoro::Task<void> PlaybooksSetupController::load(bool silent)
{
    const QPointer<PlaybooksSetupController> self(this);
    // Each load takes a new number and the latest one wins. If load 1 still waits when a goals
    // change starts load 2, load 1 resumes with 1 against 2 and its older result is dropped.
    const int generation = ++m_generation;
    if (!silent) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    QList<PlaybookNoteEntry> entries;
    bool failed = false;
    try {
        entries = co_await m_deps.notes.listPlaybookNotes();
    } catch (...) {
        // The failure is just noted here; members may be written after the check below and not
        // before.
        failed = true;
    }
    // The pointer is tested first, since reading `m_generation` of a destroyed controller would be
    // invalid.
    if (!self || generation != m_generation) co_return;
    if (failed) {
        m_error = QStringLiteral("Failed to load. Pull to retry.");
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    QHash<QString, QList<PlaybookNoteEntry>> buckets;
    for (const PlaybookNoteEntry& e : entries) buckets[playbooks_setup::bucketFor(e)].append(e);
    // Newest first, with ties left in the order they were received. An unstable sort could swap
    // equal dates between loads, and a changed order makes the row list reset.
    for (QList<PlaybookNoteEntry>& list : buckets)
        std::stable_sort(list.begin(), list.end(), [](const PlaybookNoteEntry& a, const PlaybookNoteEntry& b) {
            return a.note.updatedAt > b.note.updatedAt;
        });
    // Opens one section, once, on the first load that brings any rule; later loads leave alone
    // what the user closed. With rules just in retail and general, retail opens, as it comes first
    // in the key order.
    if (!m_autoExpanded && !buckets.isEmpty()) {
        m_autoExpanded = true;
        QString first = kGeneralBucket;
        for (const QString& key : playbooks_setup::bucketKeys())
            if (!buckets.value(key).isEmpty()) {
                first = key;
                break;
            }
        m_expanded.insert(first);
    }
    // The editor and its text stay across a silent reload.
    m_buckets = buckets;
    // Cleared before refilling, so the texts of rules that are gone do not pile up.
    m_prepared.clear();
    for (const PlaybookNoteEntry& e : entries) prepare(e);
    // A silent load clears this as well, because it may have overtaken a visible one whose own
    // result is then dropped.
    m_loading = false;
    Q_EMIT changed();
}

// The pointer leads into `m_buckets` and holds until those lists next change, so it must not be
// kept across a suspension. `save` and `remove` take the entry by value for that reason.
const PlaybookNoteEntry* PlaybooksSetupController::entryOf(const QString& noteId) const
{
    for (const QList<PlaybookNoteEntry>& list : m_buckets)
        for (const PlaybookNoteEntry& e : list)
            if (e.note.id == noteId) return &e;
    return nullptr;
}

void PlaybooksSetupController::startEditing(const QString& noteId)
{
    const PlaybookNoteEntry* entry = entryOf(noteId);
    // No other rule can be opened during a save, because the save closes the editor when it ends
    // and would discard the new text.
    if (!entry || m_saving) return;
    m_editing = noteId;
    m_editText = entry->note.content;
    // Two signals are needed: the first for the editor's text, the second for the `editing` flag
    // of the rows.
    Q_EMIT editChanged();
    Q_EMIT changed();
}

void PlaybooksSetupController::cancelEditing()
{
    m_editing.clear();
    m_editText.clear();
    Q_EMIT editChanged();
    Q_EMIT changed();
}

void PlaybooksSetupController::saveEdit()
{
    // Null when no rule is being edited, or when a reload dropped the rule while its editor was
    // open.
    const PlaybookNoteEntry* entry = entryOf(m_editing);
    if (!entry || m_saving) return;
    const QString text = m_editText.trimmed();
    // Nothing to send for an empty or unchanged text.
    if (text.isEmpty() || text == entry->note.content.trimmed()) {
        cancelEditing();
        return;
    }
    detach(save(*entry, text), QStringLiteral("PlaybooksSetupPage.save"));
}

QCoro::Task<void> PlaybooksSetupController::save(PlaybookNoteEntry entry, QString text)
{
    const QPointer<PlaybooksSetupController> self(this);
    // Set before the first suspension, so a second tap on save finds it and returns.
    m_saving = true;
    Q_EMIT editChanged();
    std::optional<Note> saved;
    try {
        saved = co_await m_deps.notes.updateNote(entry.note.id, entry.note.title, text, entry.note.tags, entry.note.isPrivate);
    } catch (...) {
        saved.reset();
    }
    if (!self) co_return;
    m_saving = false;
    if (!saved) {
        // The editor and its text stay after a failure, so the user can try again without
        // retyping.
        Q_EMIT editChanged();
        m_deps.toasts.show(QStringLiteral("Could not save the playbook. Try again."), {}, ToastVariant::error);
        co_return;
    }
    // In place, in its bucket, with its subject and dates: the next load regroups.
    QList<PlaybookNoteEntry>& list = m_buckets[playbooks_setup::bucketFor(entry)];
    for (PlaybookNoteEntry& e : list)
        if (e.note.id == entry.note.id) {
            // The note is replaced before `prepare` reads it; the other order would leave the
            // search and the shown text on the old content.
            e.note = *saved;
            prepare(e);
        }
    m_editing.clear();
    m_editText.clear();
    Q_EMIT editChanged();
    Q_EMIT changed();
    m_deps.toasts.show(QStringLiteral("Playbook updated."));
}

void PlaybooksSetupController::deleteConfirmed(const QString& noteId)
{
    if (const PlaybookNoteEntry* entry = entryOf(noteId)) detach(remove(*entry), QStringLiteral("PlaybooksSetupPage.delete"));
}

QCoro::Task<void> PlaybooksSetupController::remove(PlaybookNoteEntry entry)
{
    const QPointer<PlaybooksSetupController> self(this);
    bool removed = false;
    try {
        removed = co_await m_deps.notes.deleteNote(entry.note.id);
    } catch (...) {
        removed = false;
    }
    if (!self) co_return;
    if (!removed) {
        m_deps.toasts.show(QStringLiteral("Could not remove the playbook. Try again."), {}, ToastVariant::error);
        co_return;
    }
    QList<PlaybookNoteEntry>& list = m_buckets[playbooks_setup::bucketFor(entry)];
    // An emptied list stays in the hash, and its section disappears because it has no visible
    // entries.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const PlaybookNoteEntry& e) { return e.note.id == entry.note.id; }), list.end());
    // Just the removed rule's editor closes; text being typed for another rule is kept.
    if (m_editing == entry.note.id) {
        m_editing.clear();
        m_editText.clear();
        Q_EMIT editChanged();
    }
    Q_EMIT changed();
    m_deps.toasts.show(QStringLiteral("Playbook removed."));
}

void PlaybooksSetupController::openLibrary()
{
    // The callback is optional, and calling an empty `std::function` throws.
    if (m_deps.push) m_deps.push(QStringLiteral("/profile/playbooks/library"));
}

void PlaybooksSetupController::newPlaybook() { m_deps.composer.focus(QStringLiteral("I have a playbook: ")); }
