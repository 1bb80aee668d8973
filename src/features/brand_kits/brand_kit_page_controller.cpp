/*
 * Runs the brand kit page: it holds the fetched kits in m_kits and the open forms in m_editors,
 * keyed by kit id or by kNewKey, and turns user actions into repository calls. Saves, removals and
 * default changes run as detached coroutines that look their target up by key, call the server,
 * then patch or reload the list and show a toast. Questions to the user come in pairs: a method
 * stores what is being asked and emits a signal, and the matching answer method takes the stored
 * value and acts. Since the page can be destroyed during an await, the coroutines check a QPointer
 * to the controller before touching members again.
 */
#include "features/brand_kits/brand_kit_page_controller.h"

#include "app/toast_queue.h"
#include "repositories/brand_kit_repository.h"
#include "services/record_fetch.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <algorithm>

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Signing out and a team switch leave whatever is open.
bool brandKitLeaveUnguarded(const Router::LeaveRequest& request)
{
    const QString& to = request.location;
    return to.startsWith(QLatin1String("/login")) || to.startsWith(QLatin1String("/switching"));
}

} // namespace

BrandKitPageController::BrandKitPageController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_needs(std::move(needs))
{
}

// Editors are made without a parent, so they are deleted here. An entry whose QPointer has already
// gone null is harmless, as deleting null does nothing.
BrandKitPageController::~BrandKitPageController()
{
    if (m_needs.router) m_needs.router->clearLeaveGuard(this);
    for (auto& [key, editor] : m_editors) delete editor.data();
}

QVariantList BrandKitPageController::cards() const
{
    QVariantList out;
    for (const BrandKit& kit : m_kits) {
        // Null for a closed card, which makes "expanded" false and "editor" a null object.
        BrandKitEditor* open = editor(kit.id);
        out.append(QVariantMap{{QStringLiteral("id"), kit.id},
                               {QStringLiteral("name"), kit.name},
                               {QStringLiteral("isDefault"), kit.isDefault},
                               {QStringLiteral("expanded"), open != nullptr},
                               {QStringLiteral("editor"), QVariant::fromValue(static_cast<QObject*>(open))}});
    }
    return out;
}

// Also finds the new-kit form when given kNewKey. A linear search is used because m_editors is a
// vector that keeps opening order, which saveAllThenLeave relies on.
BrandKitEditor* BrandKitPageController::editor(const QString& id) const
{
    for (const auto& [key, editor] : m_editors)
        if (key == id) return editor;
    return nullptr;
}

bool BrandKitPageController::hasUnsavedEdits() const
{
    return std::any_of(m_editors.begin(), m_editors.end(), [](const auto& entry) { return entry.second && entry.second->dirty(); });
}

std::optional<BrandKit> BrandKitPageController::kitOf(const QString& id) const
{
    for (const BrandKit& kit : m_kits)
        if (kit.id == id) return kit;
    return std::nullopt;
}

void BrandKitPageController::start()
{
    // A second call must neither register the guard again nor start another load.
    if (m_started) return;
    m_started = true;
    if (Router* r = m_needs.router) {
        const QPointer<BrandKitPageController> self(this);
        // Returning true lets the navigation go on and false holds it. The guard captures a
        // QPointer, so a call after the page is gone lets the user through.
        r->setLocationGuard(this, QString::fromLatin1(kLocation), [self](const Router::LeaveRequest& request) {
            if (!self || brandKitLeaveUnguarded(request)) return true;
            return self->handleLeave(request);
        });
    }
    detach(load(false), QStringLiteral("[BrandKitPage] load"));
}

void BrandKitPageController::refresh() { detach(load(false), QStringLiteral("[BrandKitPage] load")); }

void BrandKitPageController::sortKits()
{
    // Default kits come first, then the latest updatedAt. For example, a default kit from January
    // precedes kits from March and February, in that order. The stable sort keeps the fetched
    // order for equal kits.
    std::stable_sort(m_kits.begin(), m_kits.end(), [](const BrandKit& a, const BrandKit& b) {
        if (a.isDefault != b.isDefault) return a.isDefault;
        return a.updatedAt > b.updatedAt;
    });
}

// Fetches the list and replaces m_kits. A silent load skips the loading state, for reloads that
// follow a change the user has already seen. Errors are caught here and end up in m_error, so
// callers that await it get no exception.
QCoro::Task<void> BrandKitPageController::load(bool silent)
{
    const QPointer<BrandKitPageController> self(this);
    // Only the newest load may write its result. If a refresh makes the counter 2 while load 1 is
    // still waiting, load 1 comes back with 1, sees 2 and drops its answer, and load 2 ends the
    // loading state.
    const quint64 mine = ++m_loadGeneration;
    if (!silent) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    BrandKitRepository& repository = m_needs.kits;
    std::optional<QList<BrandKit>> kits;
    QString failure;
    try {
        auto listing = repository.list();
        kits = co_await std::move(listing);
    } catch (const std::exception& error) {
        failure = record_fetch::describe(error);
    }
    // The self test must come first, because m_loadGeneration is itself a member of the object
    // that may be gone.
    if (!self || mine != m_loadGeneration) co_return;
    if (kits) {
        m_kits = *kits;
        sortKits();
        // Open editors survive the reload with what was typed in them; just the default flag is
        // offered to them.
        for (const BrandKit& kit : m_kits)
            if (BrandKitEditor* open = editor(kit.id)) open->adoptServerDefault(kit.isDefault);
        if (!silent) m_error.clear();
    } else {
        qCDebug(lcUi).noquote() << QStringLiteral("[BrandKitPage] load failed: ") + failure;
        // m_kits is left as it was, so a failed refresh keeps the earlier cards on the page.
        m_error = QString::fromLatin1(kLoadFailed);
    }
    m_loading = false;
    Q_EMIT changed();
}

BrandKitEditor* BrandKitPageController::makeEditor(const std::optional<BrandKit>& kit)
{
    BrandKitEditor::Needs needs;
    // The lambda holds the repository and not the controller, so it does not depend on this object
    // being alive. The repository must outlive the editors.
    needs.upload = [&kits = m_needs.kits](QString name, QString path, QString mime) { return kits.uploadFile(name, path, mime); };
    needs.pick = m_needs.pick;
    needs.toasts = &m_needs.toasts;
    // The new form is enabled without a check here because openNewForm has already required
    // canManage.
    auto* made = kit ? new BrandKitEditor(std::move(needs), *kit, m_needs.canManage) : new BrandKitEditor(std::move(needs), true);
    // The page's own flags (dirty for leaving) follow the editor's edits.
    connect(made, &BrandKitEditor::changed, this, &BrandKitPageController::changed);
    return made;
}

void BrandKitPageController::toggleExpand(const QString& id)
{
    if (editor(id)) {
        collapse(id, true);
        return;
    }
    const std::optional<BrandKit> kit = kitOf(id);
    // An id that a reload has dropped from the list opens nothing.
    if (!kit) return;
    m_editors.emplace_back(id, makeEditor(kit));
    Q_EMIT changed();
}

void BrandKitPageController::edit(const QString& id)
{
    if (!editor(id)) toggleExpand(id);
}

void BrandKitPageController::openNewForm()
{
    if (m_newEditor || !m_needs.canManage) return;
    m_newEditor = makeEditor(std::nullopt);
    // The form is listed under kNewKey as well as in m_newEditor, so the unsaved-edits check,
    // saving and closing treat it like any open card.
    m_editors.emplace_back(QString::fromLatin1(kNewKey), m_newEditor);
    Q_EMIT changed();
}

void BrandKitPageController::closeNewForm() { close(QString::fromLatin1(kNewKey)); }

void BrandKitPageController::cancelEdit(const QString& id)
{
    if (id == QLatin1String(kNewKey)) closeNewForm();
    else collapse(id, false);
}

// Closes without asking, and does nothing for a key that is not open, so a repeated close is
// harmless. The entry leaves m_editors before the editor is deleted and changed() is sent last, so
// listeners reading cards() find the card closed.
void BrandKitPageController::close(const QString& id)
{
    const auto it = std::find_if(m_editors.begin(), m_editors.end(), [&id](const auto& entry) { return entry.first == id; });
    if (it == m_editors.end()) return;
    BrandKitEditor* gone = it->second;
    m_editors.erase(it);
    if (gone == m_newEditor) m_newEditor = nullptr;
    delete gone; // an upload still on its way finds it gone and changes nothing
    Q_EMIT changed();
}

void BrandKitPageController::collapse(const QString& id, bool ask)
{
    BrandKitEditor* open = editor(id);
    if (!open) return;
    if (ask && open->dirty()) {
        // One collapse question at a time: a second dirty card asked to close is ignored until the
        // first is answered.
        if (m_askingCollapse) return;
        m_askingCollapse = id;
        Q_EMIT collapseQuestionRequested();
        return;
    }
    close(id);
}

void BrandKitPageController::answerCollapse(int choice)
{
    if (!m_askingCollapse) return;
    // The stored id is cleared before acting, so a repeated answer finds nothing and a new
    // question can be asked.
    const QString id = *std::exchange(m_askingCollapse, std::nullopt);
    if (choice == UnsavedChangesChoice::Discard) close(id);
    else if (choice == UnsavedChangesChoice::Save) detach(saveThenClose(id), QStringLiteral("[BrandKitPage] save"));
}

// The id is taken by value because the coroutine goes on after the caller's reference may have
// ended.
QCoro::Task<void> BrandKitPageController::saveThenClose(QString id)
{
    const QPointer<BrandKitPageController> self(this);
    auto saving = saveKit(id);
    const bool saved = co_await std::move(saving);
    // A failed save keeps the card open with its edits (its toast says why).
    if (self && saved) self->close(id);
}

void BrandKitPageController::save(const QString& key)
{
    if (key != QLatin1String(kNewKey) && !m_needs.canManage) return;
    detach(saveOne(key), QStringLiteral("[BrandKitPage] save"));
}

QCoro::Task<void> BrandKitPageController::saveOne(QString key)
{
    auto saving = saveKit(std::move(key));
    co_await std::move(saving);
}

// Shared by the Save button, closing with "Save" and leaving with "Save". It returns false when
// the editor is not open, is already saving, has no listed kit or has no name, and when the
// request fails.
QCoro::Task<bool> BrandKitPageController::saveKit(QString key)
{
    const QPointer<BrandKitPageController> self(this);
    // The card can be closed while the request runs, so the editor is tested again after the
    // await.
    const QPointer<BrandKitEditor> open = editor(key);
    if (!open || open->saving()) co_return false;
    const bool isNew = key == QLatin1String(kNewKey);
    // A copy, because a reload may replace m_kits during the await while kit->id is still needed.
    const std::optional<BrandKit> kit = isNew ? std::nullopt : kitOf(key);
    if (!isNew && !kit) co_return false;
    ToastQueue& toasts = m_needs.toasts;
    BrandKitFields fields = open->fieldsToSave();
    if (fields.name->isEmpty()) {
        toasts.show(QString::fromLatin1(kNameMissing), {}, ToastVariant::error);
        co_return false;
    }
    // Set after the checks above, so that their early returns do not leave the editor marked as
    // saving. It is cleared below on success and failure alike.
    open->setSaving(true);
    BrandKitRepository& repository = m_needs.kits;
    std::optional<BrandKit> saved;
    try {
        if (isNew) {
            const QString name = *fields.name;
            auto creating = repository.create(name, fields);
            saved = co_await std::move(creating);
        } else {
            auto updating = repository.update(kit->id, fields);
            saved = co_await std::move(updating);
        }
    } catch (const std::exception&) {
    }
    if (open) open->setSaving(false);
    // With the page gone, the caller still learns whether the server took the kit, but no toast is
    // shown.
    if (!self) co_return saved.has_value();
    if (!saved) {
        toasts.show(QString::fromLatin1(kSaveFailed), {}, ToastVariant::error);
        co_return false;
    }
    if (isNew) {
        // The form closes first, then the created kit goes to the top so it shows at once. The
        // silent reload afterwards puts it in its sorted place.
        close(key);
        m_kits.prepend(*saved);
        Q_EMIT changed();
        detach(load(true), QStringLiteral("[BrandKitPage] load"));
        toasts.show(quoted(saved->name) + QStringLiteral(" created."), {}, ToastVariant::success);
        co_return true;
    }
    for (BrandKit& listed : m_kits)
        if (listed.id == kit->id) listed = *saved;
    if (open) open->markSaved(*saved);
    Q_EMIT changed();
    // A saved default moves to the front and may change the flag of other kits, so the list is
    // fetched again.
    if (saved->isDefault) detach(load(true), QStringLiteral("[BrandKitPage] load"));
    toasts.show(quoted(saved->name) + QStringLiteral(" saved."), {}, ToastVariant::success);
    co_return true;
}

void BrandKitPageController::setDefault(const QString& id)
{
    if (!m_needs.canManage) return;
    if (const std::optional<BrandKit> kit = kitOf(id)) detach(runSetDefault(*kit), QStringLiteral("[BrandKitPage] set default"));
}

QCoro::Task<void> BrandKitPageController::runSetDefault(BrandKit kit)
{
    const QPointer<BrandKitPageController> self(this);
    ToastQueue& toasts = m_needs.toasts;
    // Only the default flag is set, so unsaved text in an open editor of this kit is not sent. The
    // reload below hands that editor the new flag.
    BrandKitFields fields;
    fields.isDefault = true;
    bool ok = false;
    try {
        auto updating = m_needs.kits.update(kit.id, fields);
        co_await std::move(updating);
        ok = true;
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    if (!ok) {
        toasts.show(QString::fromLatin1(kDefaultFailed), {}, ToastVariant::error);
        co_return;
    }
    auto reloading = load(true);
    co_await std::move(reloading);
    if (!self) co_return;
    toasts.show(quoted(kit.name) + QStringLiteral(" is now your default brand kit."), {}, ToastVariant::success);
}

void BrandKitPageController::deleteKit(const QString& id)
{
    if (!m_needs.canManage || m_askingDelete) return;
    const std::optional<BrandKit> kit = kitOf(id);
    if (!kit) return;
    m_askingDelete = id;
    Q_EMIT deleteQuestionRequested(QStringLiteral("Remove this brand kit?"),
                                   quoted(kit->name)
                                       + QStringLiteral(" and all its settings will be removed. Any files you uploaded stay in your file library."));
}

void BrandKitPageController::answerDelete(bool confirmed)
{
    if (!m_askingDelete) return;
    const QString id = *std::exchange(m_askingDelete, std::nullopt);
    if (!confirmed) return;
    // Looked up again, since a reload may have dropped the kit while the question was open.
    if (const std::optional<BrandKit> kit = kitOf(id)) detach(runDelete(*kit), QStringLiteral("[BrandKitPage] remove"));
}

QCoro::Task<void> BrandKitPageController::runDelete(BrandKit kit)
{
    const QPointer<BrandKitPageController> self(this);
    ToastQueue& toasts = m_needs.toasts;
    auto removing = m_needs.kits.remove(kit.id);
    const bool removed = co_await std::move(removing);
    if (!self) co_return;
    if (!removed) {
        toasts.show(QString::fromLatin1(kRemoveFailed), {}, ToastVariant::error);
        co_return;
    }
    // Unsaved edits go with the kit. The reload does not close editors of vanished kits, so
    // without this the form would stay in m_editors and could still count as unsaved.
    close(kit.id);
    auto reloading = load(true);
    co_await std::move(reloading);
    if (!self) co_return;
    toasts.show(quoted(kit.name) + QStringLiteral(" removed."), {}, ToastVariant::success);
}

// Returns true when leaving may go ahead now; otherwise it stores the request and asks. m_leaving
// lets the page's own navigation through the guard, which would otherwise ask again after
// "Discard". While a request is pending, later ones are refused and the first destination is kept.
bool BrandKitPageController::handleLeave(const Router::LeaveRequest& request)
{
    if (m_leaving || !hasUnsavedEdits()) return true;
    if (m_pendingLeave) return false; // the question is already up, or its saves run
    m_pendingLeave = request;
    Q_EMIT leaveQuestionRequested();
    return false;
}

void BrandKitPageController::back()
{
    // The request has an empty location, which leave() later takes as a step back.
    if (handleLeave(Router::LeaveRequest{})) navigateBack();
}

void BrandKitPageController::answerLeave(int choice)
{
    if (!m_pendingLeave) return;
    if (choice == UnsavedChangesChoice::Save) {
        // m_pendingLeave stays set while the saves run, so another attempt to leave is refused
        // without a second question.
        detach(saveAllThenLeave(*m_pendingLeave), QStringLiteral("[BrandKitPage] save before leaving"));
        return;
    }
    const Router::LeaveRequest request = *std::exchange(m_pendingLeave, std::nullopt);
    if (choice == UnsavedChangesChoice::Discard) leave(request);
}

QCoro::Task<void> BrandKitPageController::saveAllThenLeave(Router::LeaveRequest request)
{
    const QPointer<BrandKitPageController> self(this);
    // A snapshot in opening order: each save may close its card and change the list.
    std::vector<QString> keys;
    for (const auto& [key, editor] : m_editors)
        if (editor && editor->dirty()) keys.push_back(key);
    bool allSaved = true;
    for (const QString& key : keys) {
        if (!self) co_return;
        // A kit no longer in the list cannot be saved and does not hold the user back.
        if (key != QLatin1String(kNewKey) && !self->kitOf(key)) continue;
        auto saving = self->saveKit(key);
        const bool saved = co_await std::move(saving);
        // The remaining editors are still saved after a failure. With two dirty cards where the
        // first fails and the second succeeds, the second is stored, allSaved is false and the
        // page stays.
        allSaved = allSaved && saved;
    }
    if (!self) co_return;
    m_pendingLeave.reset();
    // A failed save stays, with its editor open and its toast shown.
    if (allSaved) leave(request);
}

void BrandKitPageController::leave(const Router::LeaveRequest& request)
{
    // Navigation can destroy this page, so the flag is reset only if the object still exists.
    const QPointer<BrandKitPageController> self(this);
    m_leaving = true;
    if (request.kind == Router::LeaveRequest::Kind::stepBack || request.location.isEmpty()) navigateBack();
    else if (Router* r = m_needs.router) r->follow(request);
    if (self) m_leaving = false;
}

void BrandKitPageController::navigateBack()
{
    Router* r = m_needs.router;
    if (!r) return;
    const QPointer<BrandKitPageController> self(this);
    m_leaving = true;
    // With nothing to pop, the profile page is the place to go back to.
    if (r->canPop()) r->pop();
    else r->go(QStringLiteral("/profile"));
    if (self) m_leaving = false;
}
