// The bound documents of each conversation and the opens that start from them.

#include "state/artifact_panel_controller.h"

#include "models/document_format.h"
#include "net/dio_client.h"
#include "net/error_translator.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace {

const char* const kStillProcessing = "This document is still processing. Try again in a moment.";

// The arguments are taken by value because this coroutine runs detached and can outlast the
// caller's references. An error ends here in the log, so the local removal stands even when the
// server call fails.
QCoro::Task<void> forgetBindingLogged(ArtifactPanelController::BindingForgetter forget, QString conversationId,
                                      QString artifactId)
{
    try {
        co_await forget(std::move(conversationId), std::move(artifactId));
    } catch (...) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactIO] unbindArtifact failed (non-fatal): ")
                                       + describeException(std::current_exception());
    }
}

} // namespace

void ArtifactPanelController::announceBound(const QString& conversationId)
{
    // The revision moves before either signal, so a handler of boundChanged already reads the new
    // number.
    ++m_boundRevision;
    Q_EMIT boundChanged(conversationId);
    Q_EMIT boundRevisionChanged();
}

QVariantList ArtifactPanelController::boundRows(const QString& conversationId) const
{
    QVariantList rows;
    for (const BoundArtifact& a : m_bindings.value(conversationId)) {
        rows.append(QVariantMap{
            {QStringLiteral("artifactId"), a.artifactId},
            {QStringLiteral("fileName"), a.fileName},
            {QStringLiteral("kind"), a.kind},
            {QStringLiteral("icon"), document_format::iconForKind(a.kind)},
            {QStringLiteral("detail"), a.kind + QStringLiteral(" · ") + bound_artifact_role::toWire(a.role).toLower()},
        });
    }
    return rows;
}

void ArtifactPanelController::bindToConversation(const QString& conversationId, const QList<BoundArtifact>& artifacts)
{
    // Tested before the lookup below, because operator[] would insert an empty list for a
    // conversation that has none.
    if (conversationId.isEmpty() || artifacts.isEmpty()) return;
    QList<BoundArtifact>& list = m_bindings[conversationId];
    bool changedAny = false;
    for (const BoundArtifact& artifact : artifacts) {
        // Equality finds the entry and sameFields tells whether its content differs. Replacing in
        // place keeps the binding order, and an artifact repeated in the input updates the entry
        // its first copy made.
        const qsizetype at = list.indexOf(artifact);
        if (at < 0) {
            list.append(artifact);
            changedAny = true;
        } else if (!list[at].sameFields(artifact)) {
            list[at] = artifact;
            changedAny = true;
        }
    }
    // One announcement covers the whole batch; binding the same unchanged artifacts again
    // announces nothing.
    if (changedAny) announceBound(conversationId);
}

void ArtifactPanelController::unbindFromConversation(const QString& conversationId, const QString& artifactId)
{
    const auto it = m_bindings.find(conversationId);
    if (it == m_bindings.end()) return;
    const qsizetype removed = it->removeIf([&](const BoundArtifact& a) { return a.artifactId == artifactId; });
    // An id that was not bound ends here, so the server is not asked to forget it.
    if (removed == 0) return;
    announceBound(conversationId);
    if (m_forgetBinding) detach(forgetBindingLogged(m_forgetBinding, conversationId, artifactId), QStringLiteral("[ArtifactIO] unbind"));
}

QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, std::optional<QString> format, std::optional<QString> title,
                                                       std::optional<QString> backendArtifactId,
                                                       std::optional<QString> openedFromConversationId)
{
    // Without a title the last path segment is used: a URL ending in "/a/report.csv?x=1" shows as
    // "report.csv".
    const QString shownTitle = title.value_or(QUrl(url).fileName());
    // openBoundArtifact has already begun the loading when it calls this. Beginning again would
    // advance the generation, and that caller's own check would then take this open for a newer
    // one.
    if (!m_loading) beginLoading(shownTitle);
    if (!format || format->isEmpty()) format = formatOf(QString(), url);
    if (format->isEmpty()) {
        const QString reason = QStringLiteral("Unsupported document format for ") + url;
        // The loading ends before the throw, so the panel does not stay in its loading state
        // whatever the caller does with the error.
        cancelLoading(reason);
        throw std::runtime_error(reason.toStdString());
    }
    // A CSV file is fetched here, so that a file that cannot be had ends the loading with a
    // friendly reason and fails the caller, instead of opening an empty panel.
    if (*format == QLatin1String("csv")) {
        // The controller may be destroyed while the fetch is suspended, so members are touched
        // afterwards only once this pointer has been tested.
        QPointer<ArtifactPanelController> self(this);
        const quint64 generation = m_generation;
        std::optional<QString> failure;
        std::exception_ptr error;
        try {
            // The response is dropped: the fetch serves to show that the file can be had.
            co_await DioClient::fetch(RequestOptions::get(url));
        } catch (const std::exception& e) {
            error = std::current_exception();
            failure = translateError(e, QStringLiteral("the review file")).message;
        }
        if (error) {
            // A later open or beginLoading has advanced the generation, and its state must not be
            // overwritten by this failure. The caller gets the error in either case.
            if (self && self->m_generation == generation) cancelLoading(*failure);
            std::rethrow_exception(error);
        }
        if (!self) co_return;
    }
    // The panel's views load the content from the URL; here the open is recorded and shown.
    open(shownTitle);
    // This must follow open(), which resets the open artifact. open() has also sent its changed
    // signal already, so a second one is needed below for the views to see the record.
    m_openArtifact = OpenArtifact{.backendArtifactId = std::move(backendArtifactId),
                                  .format = *format,
                                  .fingerprint = QString(),
                                  .dirty = false,
                                  .title = shownTitle,
                                  .url = url,
                                  .openedFromConversationId = std::move(openedFromConversationId)};
    Q_EMIT changed();
    co_return;
}

void ArtifactPanelController::openBound(const QString& conversationId, const QString& artifactId)
{
    // A copy is walked, because starting the open emits changed, and a handler may alter the
    // stored bindings meanwhile.
    const QList<BoundArtifact> bound = boundFor(conversationId);
    for (const BoundArtifact& artifact : bound) {
        if (artifact.artifactId != artifactId) continue;
        detach(openBoundArtifact(conversationId, artifact), QStringLiteral("[ArtifactPanel] open bound artifact"));
        return;
    }
}

QCoro::Task<void> ArtifactPanelController::openBoundArtifact(QString conversationId, BoundArtifact artifact)
{
    QPointer<ArtifactPanelController> self(this);
    beginLoading(artifact.fileName);
    // Read after beginLoading, which advances it; a number read earlier would make the checks
    // below fail even when nothing newer had started.
    const quint64 generation = m_generation;
    try {
        // A binding with its own link opens directly; the library is asked only when the link is
        // missing or empty.
        if (artifact.downloadUrl && !artifact.downloadUrl->isEmpty()) {
            const std::optional<QString> format = formatOf(artifact.kind, *artifact.downloadUrl);
            co_await openFromUrl(*artifact.downloadUrl, format, artifact.fileName, artifact.artifactId, conversationId);
            co_return;
        }
        std::optional<LibraryDocument> document;
        if (m_lookupDocument) {
            QCoro::Task<std::optional<LibraryDocument>> lookup = m_lookupDocument(artifact.artifactId);
            document = co_await std::move(lookup);
        }
        // A newer open took the panel over; this one has nothing left to end.
        if (!self || self->m_generation != generation) co_return;
        // No lookup set, no document found and a document without a URL all end with the same
        // message.
        if (!document || document->url.isEmpty()) {
            cancelLoading(QString::fromLatin1(kStillProcessing));
            co_return;
        }
        // The library's file name wins over the one kept in the binding.
        const QString title = document->fileName.isEmpty() ? artifact.fileName : document->fileName;
        // A known kind decides before the extension does, so a "deck" stays a deck whatever its
        // URL ends in.
        const std::optional<QString> format = formatOf(artifact.kind, document->url);
        co_await openFromUrl(document->url, format, title, artifact.artifactId, conversationId);
    } catch (...) {
        // When openFromUrl has already ended the loading with its own reason, m_loading is false
        // and that reason is kept. The error goes no further than this.
        if (self && self->m_generation == generation && self->m_loading)
            self->cancelLoading(friendlyErrorMessage(std::current_exception()));
    }
}

QCoro::Task<std::optional<QString>> ArtifactPanelController::refreshSignedUrl(QString artifactId)
{
    if (!m_refreshSignedUrl || artifactId.isEmpty()) co_return std::nullopt;
    // The coroutine calls its own copy, so replacing the refresher or destroying the controller
    // during the wait does not take the running callable away. No member is used after the wait.
    SignedUrlRefresher refresh = m_refreshSignedUrl;
    try {
        co_return co_await refresh(std::move(artifactId));
    } catch (...) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactIO] refreshSignedUrl failed: ") + describeException(std::current_exception());
    }
    co_return std::nullopt;
}
