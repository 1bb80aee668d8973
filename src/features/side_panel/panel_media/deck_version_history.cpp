/*
 * Lists a deck's saved versions for a sheet and lets one be opened or made the latest. Setting a
 * caller starts a fetch, which fills the version list that rows() turns into maps and that both
 * row actions index into. Fetching and reverting are coroutines: after each wait they check that
 * the model still exists and the sheet is still shown before touching state. Opening and a
 * successful revert both mark the sheet dismissed and ask it to close before handing the deck to
 * the panel, so from there they work on local copies.
 */
#include "features/side_panel/panel_media/deck_version_history.h"

#include <QMetaEnum>

#include "app/toast_queue.h"
#include "utils/log_categories.h"
#include "net/error_translator.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"
#include "features/side_panel/panel_media/deck_header_actions.h"

#include <QVariantMap>

#include <algorithm>

DeckVersionHistory::DeckVersionHistory(QObject* parent)
    : QObject(parent)
{
}

void DeckVersionHistory::setCaller(DeckHeaderActions* caller)
{
    // Setting the same caller again does not fetch twice. A null caller is announced but starts no
    // fetch, and the rows already listed stay.
    if (m_caller == caller) return;
    m_caller = caller;
    Q_EMIT callerChanged();
    if (caller) fetch();
}

QString DeckVersionHistory::errorText() const
{
    return m_error.value_or(QStringLiteral("Couldn't load version history."));
}

QVariantList DeckVersionHistory::rows() const
{
    QVariantList out;
    // A fixed time set by setNow wins, then the clock of the listing panel, then the system time.
    // One value serves all rows, so their ages agree with each other.
    const QDateTime now = m_now ? *m_now : m_clock ? m_clock->now() : QDateTime::currentDateTime();
    for (qsizetype i = 0; i < m_versions.size(); ++i) {
        const DeckVersion& version = m_versions[i];
        // With no revert running, m_revertingId is empty and equals no id, so isReverting is false
        // in every row.
        out << QVariantMap{{QStringLiteral("artifactId"), version.artifactId},
                           {QStringLiteral("age"), formatRelativeTime(version.boundAt, now)},
                           {QStringLiteral("fileName"), version.fileName.value_or(QString())},
                           {QStringLiteral("isCurrent"), i == 0},
                           {QStringLiteral("isReverting"), m_revertingId == version.artifactId}};
    }
    return out;
}

void DeckVersionHistory::fetch()
{
    detach(runFetch(), QStringLiteral("[ArtifactPanel] deck versions"));
}

QCoro::Task<void> DeckVersionHistory::runFetch()
{
    DeckArtifact* deck = m_caller ? m_caller->deck() : nullptr;
    // Without a deck the state stays as it is and no signal goes out.
    if (!deck) co_return;
    if (ArtifactPanelController* panel = m_caller->panel()) m_clock = &panel->content().clock();
    // Marks this fetch as the latest. If fetch 1 is still waiting when fetch 2 starts, the counter
    // is 2, so the late answer of fetch 1 is dropped whether it succeeded or failed.
    const int generation = ++m_fetchGeneration;
    m_state = LoadState::Loading;
    Q_EMIT changed();
    QPointer<DeckVersionHistory> self(this);
    try {
        QCoro::Task<QList<DeckVersion>> listing = ArtifactIO::listDeckVersions(panelClient(m_caller ? m_caller->panel() : nullptr), deck->backendArtifactId());
        QList<DeckVersion> versions = co_await std::move(listing);
        // The self test must come first, since the other two read members of a model that may be
        // gone.
        if (!self || !isShown() || generation != m_fetchGeneration) co_return;
        // rows() marks index 0 as the current version, so the newest must come first: v1, v2, v3
        // becomes v3, v2, v1.
        std::reverse(versions.begin(), versions.end());
        m_versions = std::move(versions);
        m_error.reset();
        m_state = m_versions.isEmpty() ? LoadState::Empty : LoadState::Loaded;
    } catch (...) {
        if (!self || !isShown() || generation != m_fetchGeneration) co_return;
        // Only the error text and the state change here; versions from an earlier fetch stay in
        // the list.
        m_error = friendlyErrorMessage(std::current_exception());
        m_state = LoadState::Error;
    }
    qCDebug(lcUi).noquote() << QStringLiteral("[DeckVersionHistory] %1, %2 versions").arg(textForm(m_state)).arg(m_versions.size());
    Q_EMIT changed();
}

void DeckVersionHistory::openVersion(int row)
{
    if (row < 0 || row >= m_versions.size() || m_revertingId || !m_caller || !isShown()) return;
    // A copy, because the link and id are still needed after closeRequested, when the sheet and
    // this model may be gone.
    const DeckVersion version = m_versions[row];
    if (!version.downloadUrl || version.downloadUrl->isEmpty()) {
        if (ArtifactPanelController* panel = m_caller->panel()) {
            panel->tell(QStringLiteral("Couldn't open this version"), QStringLiteral("No link is available for it right now."), ToastVariant::error);
        }
        return;
    }
    const QPointer<ArtifactPanelController> panel = m_caller->panel();
    const QString title = m_caller->title();
    // Set before the signal, so a fetch still waiting sees the sheet as closed and changes
    // nothing.
    m_dismissed = true;
    Q_EMIT closeRequested();
    if (!panel) return;
    panel->beginLoading(title);
    panel->openUrlDetached(*version.downloadUrl,
                           ArtifactPanelContent::UrlOpen{.format = DocumentFormat::deck, .title = title, .backendArtifactId = version.artifactId},
                           QStringLiteral("[ArtifactPanel] deck version"));
}

void DeckVersionHistory::revertToVersion(int row)
{
    if (row < 0 || row >= m_versions.size() || m_revertingId || !isShown()) return;
    detach(runRevert(m_versions[row]), QStringLiteral("[ArtifactPanel] deck revert"));
}

QCoro::Task<void> DeckVersionHistory::runRevert(DeckVersion version)
{
    DeckArtifact* deck = m_caller ? m_caller->deck() : nullptr;
    // Checked again here because this coroutine can also be called directly, without
    // revertToVersion.
    if (m_revertingId || !deck) co_return;
    m_revertingId = version.artifactId;
    Q_EMIT changed();
    QPointer<DeckVersionHistory> self(this);
    QPointer<DeckHeaderActions> caller = m_caller;
    // Read before the wait, as the caller may no longer exist when a title is needed.
    const QString fallbackTitle = caller->title();
    DeckSaveResult result;
    // The exception is kept for later so that success and failure share the code that frees the
    // rows.
    std::exception_ptr failure;
    try {
        QCoro::Task<DeckSaveResult> reverting = ArtifactIO::revertDeck(panelClient(m_caller ? m_caller->panel() : nullptr), deck->backendArtifactId(), version.artifactId);
        result = co_await std::move(reverting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // The rows are usable again (a dismissed sheet shows none of it).
    m_revertingId.reset();
    Q_EMIT changed();
    // A sheet dismissed during the revert shows no toast and opens nothing, even though the server
    // may have made the new version.
    if (!isShown()) co_return;
    if (failure) {
        if (caller && caller->panel()) caller->panel()->tell(QStringLiteral("Could not revert"), friendlyErrorMessage(failure), ToastVariant::error);
        co_return;
    }
    // From here on the sheet is closing: only what was copied out of it is used.
    m_dismissed = true;
    Q_EMIT self->closeRequested();
    if (!caller || !caller->panel()) co_return;
    QPointer<ArtifactPanelController> panel = caller->panel();
    // A result named "Plan.pptx" opens under that name; an empty name falls back to the title read
    // before the revert.
    const QString title = result.fileName.isEmpty() ? fallbackTitle : result.fileName;
    panel->beginLoading(title);
    try {
        QCoro::Task<void> opening = panel->openFromUrl(result.downloadUrl, ArtifactPanelContent::UrlOpen{
                                                                               .format = DocumentFormat::deck,
                                                                               .title = title,
                                                                               .backendArtifactId = result.fileId,
                                                                               .contentHash = result.fingerprint,
                                                                           });
        co_await std::move(opening);
        // The success toast waits until the reverted deck has opened, and needs both the caller
        // and the panel to be there still.
        if (caller && panel) panel->tell(QStringLiteral("Reverted"), QStringLiteral("This is now the latest version."), ToastVariant::success);
    } catch (...) {
        // The panel shows the failure as its error.
        if (panel) panel->cancelLoading(friendlyErrorMessage(std::current_exception()));
    }
}

QString DeckVersionHistory::textForm(LoadState state)
{
    // valueToKey gives null for a value outside the enum, which leaves just the prefix.
    // LoadState::Empty gives "_LoadState.empty".
    const char* key = QMetaEnum::fromType<LoadState>().valueToKey(static_cast<int>(state));
    return QStringLiteral("_LoadState.") + QString::fromLatin1(key ? key : "").toLower();
}
