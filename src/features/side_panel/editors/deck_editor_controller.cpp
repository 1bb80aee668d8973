/*
 * Runs a deck's editing page from load to leaving. The view reports viewCreated(), then
 * loadStopped() or loadFailed(); a finished load starts the change check, which can only raise
 * m_dirty, and m_dirty decides whether a save runs and whether leaving asks first. A save reads
 * the document out of the page, sends it with the deck's hash and then has the page take it as its
 * new baseline. A stale hash becomes a question that may lead to reloadFromServer().
 * m_loadGeneration ties each check to its load, and the deck, page and router are held weakly
 * because they can go during a wait.
 */
#include "features/side_panel/editors/deck_editor_controller.h"

#include "app/save_file_request.h"
#include "app/toast_queue.h"
#include "features/side_panel/editors/deck_editor_keys.h"
#include "routing/router.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/document_service.h"
#include "features/side_panel/bridges/dovrin_clipboard_adapter.h"
#include "features/side_panel/bridges/dovrin_doc_bridge.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "features/side_panel/panel_media/deck_page.h"

#include <nlohmann/json.hpp>

namespace deck_editor {
QString chromeCss()
{
    // The hiding rules need !important to win over the page's own display rules. The icon rule
    // goes without: a style rule already beats the width and height attributes of an svg element.
    return QStringLiteral("#dovrin-splash{display:none!important}"
                          ".ed-logo,.ed-split,.ed-btn-share{display:none!important}"
                          "svg[width=\"16\"][stroke=\"currentColor\"]{width:20px;height:20px}");
}
} // namespace deck_editor

DeckEditorController::DeckEditorController(DioClient& http, Clock& clock, ToastQueue& toasts, Router* router, std::shared_ptr<SaveFileDialog> saveDialog, QString location,
                                           QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_router(router)
    , m_location(std::move(location))
    , m_saveDialog(std::move(saveDialog))
{
    // The callbacks below hold this guarded pointer instead of the bare object, so one that is
    // called late finds null and does nothing.
    QPointer<DeckEditorController> self(this);
    DeckEditorKeyForwarder::Host host;
    host.mounted = [self] { return !self.isNull(); };
    // An open dialog counts as having no page, which leaves copy and paste keys to the dialog.
    host.hasPage = [self] { return self && self->page() && !self->m_dialogOpen; };
    host.routeCurrent = [self] {
        if (!self) return false;
        Router* router = self->m_router.data();
        // Without a router or a location there is no route to compare, so the page counts as
        // current.
        return !router || self->m_location.isEmpty() || router->currentLocation() == self->m_location;
    };
    host.send = [self](const QString& expression) {
        if (WebViewController* page = self ? self->page() : nullptr) page->runJavaScript(expression, {});
    };
    m_keys = std::make_unique<DeckEditorKeyForwarder>(std::move(host));
    // Key forwarding is already set up at this point and works without a router; only the leave
    // guard needs one.
    if (!m_router || m_location.isEmpty()) return;
    // A step back with unsaved changes asks first.
    m_router->setLeaveGuard(this, m_location, [self] {
        // True lets the step back go on. With unsaved changes back() only puts the question, and
        // the refusal keeps the page until answerLeave() decides.
        if (!self || !self->m_dirty) return true;
        self->back();
        return false;
    });
}

DeckEditorController::~DeckEditorController()
{
    if (m_router) m_router->clearLeaveGuard(this);
}

void DeckEditorController::setRouteArguments(const QVariantMap& arguments)
{
    m_arguments = arguments;
    const QVariant extra = arguments.value(QStringLiteral("artifact"));
    DeckArtifact* deck = extra.value<DeckArtifact*>();
    // The route may carry the deck as its own pointer type or as a plain QObject pointer; anything
    // else ends as null and clears the deck.
    if (!deck) deck = qobject_cast<DeckArtifact*>(extra.value<QObject*>());
    setDeck(deck);
}

void DeckEditorController::setDeck(DeckArtifact* deck)
{
    if (m_deck == deck) return;
    if (m_deck) disconnect(m_deck, nullptr, this, nullptr);
    m_deck = deck;
    // Copied once here: a later change of the deck announces the properties again but leaves this
    // link as it is.
    m_pageUrl = m_deck ? m_deck->downloadUrl() : QString();
    if (m_deck) connect(m_deck, &Artifact::changed, this, &DeckEditorController::deckChanged);
    Q_EMIT deckChanged();
}

QString DeckEditorController::title() const
{
    return m_deck ? m_deck->title().value_or(QString()) : QString();
}

QVariantList DeckEditorController::userScripts()
{
    QVariantList scripts = DovrinChromeCss::userScripts(deck_editor::chromeCss());
    scripts << DovrinClipboardAdapter::userScript();
    return scripts;
}

DeckEditorController::ViewState DeckEditorController::viewState() const
{
    if (m_loadFailed) return ViewState::Failed;
    return m_loading ? ViewState::Loading : ViewState::Ready;
}

void DeckEditorController::setDialogOpen(bool open)
{
    if (m_dialogOpen == open) return;
    m_dialogOpen = open;
    Q_EMIT stateChanged();
}

QVariantList DeckEditorController::exportTargets()
{
    const auto row = [](ExportTarget target, const char* label) {
        return QVariantMap{{QStringLiteral("value"), static_cast<int>(target)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("icon"), QStringLiteral("file")}};
    };
    return {row(ExportTarget::Pptx, "PowerPoint (.pptx)"), row(ExportTarget::Pdf, "PDF (.pdf)")};
}

WebViewController* DeckEditorController::page() const
{
    // Looked up from the guarded QObject on each call, so callers get null once the view has
    // destroyed its page. Ask again after a wait instead of keeping the pointer.
    return m_pageObject ? dynamic_cast<WebViewController*>(m_pageObject.data()) : nullptr;
}

void DeckEditorController::viewCreated(QObject* pageObject)
{
    auto* page = dynamic_cast<WebViewController*>(pageObject);
    // Without a deck there is no origin to register the clipboard for, so the page is not recorded
    // either.
    if (!page || !m_deck) return;
    m_pageObject = pageObject;
    // The clipboard answers only on the deck page's own origin.
    DovrinClipboardAdapter::registerHandlers(*page, QUrl(m_deck->downloadUrl()));
}

void DeckEditorController::loadStopped()
{
    m_loading = false;
    m_loadFailed = false;
    Q_EMIT stateChanged();
    // The new number also ends the check loop of the load before.
    detach(afterLoad(++m_loadGeneration), QStringLiteral("[DeckEditor] change check"));
}

QCoro::Task<void> DeckEditorController::afterLoad(int generation)
{
    QPointer<DeckEditorController> self(this);
    // The first check after a load records the page's baseline.
    QCoro::Task<void> first = checkDirtyOnce();
    co_await std::move(first);
    while (self && self->m_loadGeneration == generation) {
        // The first wait starts when the baseline check has answered; from then on a check is
        // started every 2 s, however long the one before takes.
        QCoro::Task<void> wait = self->m_clock.delay(kCheckEvery, self.data());
        co_await std::move(wait);
        if (!self || self->m_loadGeneration != generation) co_return;
        // The ticks do not wait for each other.
        detach(self->checkDirtyOnce(), QStringLiteral("[DeckEditor] change check"));
    }
}

QCoro::Task<void> DeckEditorController::checkDirtyOnce()
{
    // A raised flag leaves nothing to find out, and during a save the page's baseline is about to
    // move.
    if (m_dirty || m_saving) co_return;
    WebViewController* page = this->page();
    if (!page) co_return;
    QPointer<DeckEditorController> self(this);
    const int generation = m_loadGeneration;
    QCoro::Task<std::optional<bool>> checking = DovrinDocBridge::checkDirty(page);
    const std::optional<bool> changed = co_await std::move(checking);
    // A false or absent answer never clears the flag; an answer of a page since reloaded counts not.
    if (!self || self->m_loadGeneration != generation || !changed.value_or(false)) co_return;
    // Two overlapping checks can both find the change; the second stops here, so stateChanged goes
    // out once.
    if (self->m_dirty) co_return;
    self->m_dirty = true;
    Q_EMIT self->stateChanged();
}

void DeckEditorController::loadFailed(int httpStatus)
{
    qCInfo(lcUi).noquote() << "[DeckEditor] the deck page failed to load, status" << httpStatus;
    m_loading = false;
    m_loadFailed = true;
    // Ends the check loop of the page loaded before, and makes its late answers count for nothing.
    ++m_loadGeneration;
    Q_EMIT stateChanged();
}

void DeckEditorController::retryLoad()
{
    m_loading = true;
    m_loadFailed = false;
    // A save may have given the deck a newer link since the page opened; it is taken up before the
    // reload.
    if (m_deck && m_pageUrl != m_deck->downloadUrl()) {
        m_pageUrl = m_deck->downloadUrl();
        Q_EMIT deckChanged();
    }
    Q_EMIT stateChanged();
    if (WebViewController* page = this->page()) page->reload();
}

void DeckEditorController::setSaving(bool on)
{
    if (m_saving == on) return;
    m_saving = on;
    Q_EMIT stateChanged();
}

void DeckEditorController::save()
{
    detach(runSave(), QStringLiteral("[DeckEditor] save"));
}

QCoro::Task<void> DeckEditorController::runSave()
{
    WebViewController* page = this->page();
    // A second press during a save and a save without changes both end here, without a toast.
    if (m_saving || !m_dirty || !page || !m_deck) co_return;
    setSaving(true);
    QPointer<DeckEditorController> self(this);
    // Held apart from m_deck, so the result reaches the deck that was saved even if the editor
    // goes or gets another deck meanwhile.
    const QPointer<DeckArtifact> deck = m_deck;
    const QString deckId = deck->backendArtifactId();
    try {
        QCoro::Task<std::optional<QString>> reading = DovrinDocBridge::readDocForSave(page);
        const std::optional<QString> text = co_await std::move(reading);
        if (!self) co_return;
        Json document;
        try {
            if (text) document = Json::parse(text->toStdString());
        } catch (const std::exception&) {
            document = Json();
        }
        // Missing text, text that does not parse and valid JSON of another kind, such as [1,2],
        // all end in the same message, and nothing is sent.
        if (!document.is_object()) throw ArtifactStateError(QString::fromLatin1(kUnreadable));
        if (!deck) throw ArtifactStateError(QString::fromLatin1(kUnreadable));
        // Read after the wait for the page, so the save is checked against the newest hash the
        // deck knows.
        const std::optional<QString> expected = deck->contentHash();
        QCoro::Task<DeckSaveResult> saving = ArtifactIO::saveDeck(m_http, std::move(document), expected, deckId);
        const DeckSaveResult result = co_await std::move(saving);
        // The save happened: the deck learns its new version even when the editor has gone.
        if (deck) deck->updateAfterSave(result.fingerprint, result.downloadUrl);
        if (!self) co_return;
        // The page is asked for again because the view may have gone during the save. The commit
        // must be done before setSaving(false) lets checks run, or the next one would compare with
        // the old baseline and raise the flag again.
        if (WebViewController* now = self->page()) {
            QCoro::Task<void> committing = DovrinDocBridge::commitSavedBaseline(now);
            co_await std::move(committing);
            if (!self) co_return;
        }
        self->m_dirty = false;
        self->m_toasts.show(QStringLiteral("Saved"), {}, ToastVariant::success);
    } catch (const StaleDocumentException& stale) {
        // m_dirty and the deck's hash stay as they were, so declining the reload keeps the edits
        // and the next save is checked again.
        if (self) Q_EMIT self->conflictAsked(QStringLiteral("This presentation changed"), stale.message());
    } catch (...) {
        if (self) self->m_toasts.show(QStringLiteral("Could not save"), deck_page::deckErrorMessage(std::current_exception()), ToastVariant::error);
    }
    if (self) self->setSaving(false);
}

void DeckEditorController::answerConflict(const QVariant& reload)
{
    // An empty answer reads as false, so closing the question without a choice keeps the page.
    if (reload.toBool()) detach(reloadFromServer(), QStringLiteral("[DeckEditor] reload"));
}

QCoro::Task<void> DeckEditorController::reloadFromServer()
{
    if (!m_deck) co_return;
    QPointer<DeckEditorController> self(this);
    const QPointer<DeckArtifact> deck = m_deck;
    // Kept for the failed read below, which has to bring the flag back.
    const bool wasDirty = m_dirty;
    m_loading = true;
    m_loadFailed = false;
    m_dirty = false;
    // Moved before the wait, so a check still out for the edited page cannot raise the flag that
    // was just cleared.
    const int generation = ++m_loadGeneration;
    Q_EMIT stateChanged();
    // The next save is checked against the stored deck as it is now, read from its record.
    DocumentService documents(m_http);
    QCoro::Task<record_fetch::Read<Document>> reading = documents.readDocumentById(deck->backendArtifactId());
    const record_fetch::Read<Document> read = co_await std::move(reading);
    if (read.outcome == record_fetch::ReadOutcome::failed) {
        // The latest version is unknown: the deck keeps the hash it was loaded with, so the next
        // save is still checked and cannot overwrite the other version; the page and its edits
        // stay as they were, and the question comes back for another try.
        if (!self) co_return;
        // If another load began during the read, the flags belong to it and are left alone; the
        // question is asked in both cases.
        if (self->m_loadGeneration == generation) {
            self->m_loading = false;
            self->m_dirty = wasDirty;
            Q_EMIT self->stateChanged();
            // The page is not reloaded here, so no loadStopped() will follow; the loop ended by
            // the new generation has to be started again by hand.
            detach(self->afterLoad(++self->m_loadGeneration), QStringLiteral("[DeckEditor] change check"));
        }
        Q_EMIT self->conflictAsked(QStringLiteral("This presentation changed"), QString::fromLatin1(kLatestUnreadable));
        co_return;
    }
    // Only a deck without a record (or a record without a hash) saves without one.
    if (deck) {
        // The old hash goes first, so a missing or empty one in the record leaves none behind.
        // updateAfterSave() then sets only the hash, as the deck's own link is handed back to it.
        deck->forgetFingerprint();
        if (read.record && read.record->contentHash && !read.record->contentHash->isEmpty())
            deck->updateAfterSave(*read.record->contentHash, deck->downloadUrl());
    }
    if (!self) co_return;
    // m_loading stays true until the page reports loadStopped() or loadFailed().
    if (WebViewController* page = self->page()) page->reload();
}

void DeckEditorController::exportAs(ExportTarget target)
{
    const QString format = target == ExportTarget::Pdf ? QStringLiteral("pdf") : QStringLiteral("pptx");
    detach(runExport(format), QStringLiteral("[DeckEditor] export"));
}

QCoro::Task<void> DeckEditorController::runExport(QString format)
{
    // The flag stays up until the save dialog has closed, so a second export cannot start behind
    // it.
    if (m_exporting || !m_deck) co_return;
    m_exporting = true;
    Q_EMIT stateChanged();
    QPointer<DeckEditorController> self(this);
    const QString deckId = m_deck->backendArtifactId();
    const QString title = this->title();
    // This share keeps the dialog alive while it is open, even if the editor goes.
    const std::shared_ptr<SaveFileDialog> dialog = m_saveDialog;
    try {
        QCoro::Task<DeckExportResult> exporting = ArtifactIO::exportDeck(m_http, deckId, format);
        const DeckExportResult result = co_await std::move(exporting);
        if (!self) co_return;
        // Failures are shown by the handlers below, so the fetch is asked not to show a toast of
        // its own.
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_http, result.downloadUrl, FetchOptions{.skipAuth = true, .suppressErrorToast = true});
        const QByteArray bytes = co_await std::move(fetching);
        if (!self) co_return;
        const DocumentFormat target = format == QLatin1String("pdf") ? DocumentFormat::pdf : DocumentFormat::pptx;
        // The server's file name wins; an empty one is replaced by a name built from the title the
        // deck had when the export began.
        const QString name = result.fileName.isEmpty() ? ArtifactIO::documentFilename(title, target) : result.fileName;
        std::optional<QString> path;
        if (dialog) {
            QCoro::Task<std::optional<QString>> offering = ArtifactIO::saveBytesAs(*dialog, bytes, name, target);
            path = co_await std::move(offering);
        }
        // No path means that there was no dialog or nothing was saved, and that ends without a
        // toast.
        if (self && path) self->m_toasts.show(QStringLiteral("Saved"), {}, ToastVariant::success);
    } catch (const DeckExportUnavailableException& unavailable) {
        if (self) self->m_toasts.show(QStringLiteral("PDF export isn't ready yet"), unavailable.message(), ToastVariant::error);
    } catch (...) {
        if (self) self->m_toasts.show(QStringLiteral("Could not export"), deck_page::deckErrorMessage(std::current_exception()), ToastVariant::error);
    }
    if (!self) co_return;
    self->m_exporting = false;
    Q_EMIT self->stateChanged();
}

void DeckEditorController::back()
{
    if (!m_dirty) {
        leave();
        return;
    }
    Q_EMIT leaveAsked(QString::fromLatin1(kLeaveMessage));
}

void DeckEditorController::answerLeave(const QVariant& choice)
{
    // toInt() would turn an empty answer into 0, which could pass for a real choice.
    if (!choice.isValid() || choice.isNull()) return;
    switch (choice.toInt()) {
    case UnsavedChangesChoice::Save: detach(saveThenLeave(), QStringLiteral("[DeckEditor] save and leave")); break;
    case UnsavedChangesChoice::Discard: leave(); break;
    default: break;
    }
}

QCoro::Task<void> DeckEditorController::saveThenLeave()
{
    QPointer<DeckEditorController> self(this);
    QCoro::Task<void> saving = runSave();
    co_await std::move(saving);
    // A failed or conflicting save keeps the editor open.
    if (self && !self->m_dirty) self->leave();
}

void DeckEditorController::leave()
{
    // Fetched before left() goes out, so the steps after the signal do not read a member of an
    // editor that a listener may have destroyed.
    Router* router = m_router.data();
    Q_EMIT left();
    if (router) {
        // The guard has to go before the pop: after Discard m_dirty is still set, and the guard
        // would refuse the step and ask again.
        router->clearLeaveGuard(this);
        router->pop();
    }
}
