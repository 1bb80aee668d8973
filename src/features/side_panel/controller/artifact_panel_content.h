#pragma once

// What the side panel holds and the operations on it: at most one open artifact (owned here),
// the loading state with its title, the error, the visible flag and the open generation; the
// opening from a URL, from bytes and from a bound artifact; the write lease of an open document
// with a save path; and saving in place, discarding, exporting and saving a copy. The panel
// controller holds one and adds the conversations' bindings, the width and the active
// conversation.
//
// The open generation rises with every beginLoading and every open; an answer that returns
// after it moved on (a download, a late failure) changes nothing. Any failure after
// beginLoading ends the loading state with its friendly message while the generation is
// unchanged, and is passed on.

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/document_format.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "services/artifact_panel/open_artifact.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DioClient;

class Artifact;
class Clock;
class DocumentEditSession;
class SaveFileDialog;
template<typename T>
class SingleFlight;
class UrlOpener;

class ArtifactPanelContent : public QObject {
    Q_OBJECT
public:
    // clock: the edit lease's waits and the copies' names; dialog: where exports go (none:
    // exports end at once); collapseMiddleColumn: told true when something opens, false when the
    // panel closes (none: nobody is told); urls: what the open artifacts open links outside the
    // app with (none: they open none); http: the root's client the server is asked through (none:
    // nothing is asked).
    explicit ArtifactPanelContent(Clock& clock, SaveFileDialog* dialog = nullptr, std::function<void(bool)> collapseMiddleColumn = {},
                                  const UrlOpener* urls = nullptr, DioClient* http = nullptr, QObject* parent = nullptr);
    ~ArtifactPanelContent() override;

    const std::optional<OpenArtifact>& current() const { return m_current; }
    const UrlOpener* urls() const { return m_urls; }
    Clock& clock() const { return m_clock; }
    Artifact* artifact() const;
    bool loading() const { return m_loading; }
    const std::optional<QString>& loadingTitle() const { return m_loadingTitle; }
    const std::optional<QString>& error() const { return m_error; }
    bool visible() const { return m_visible; }
    bool isShown() const { return m_visible && (m_current || m_loading || m_error); }
    quint64 generation() const { return m_generation; }
    bool saving() const { return m_saving; }
    bool exporting() const { return m_exporting; }
    DocumentEditSession& editSession() const { return *m_session; }
    // Editable, with a save path, holding the lease and not locked.
    bool canSaveInPlace() const;

    void beginLoading(std::optional<QString> title);
    void cancelLoading(const QString& message);
    // The panel error beside an open artifact (none clears it); notifies.
    void setError(std::optional<QString> message);
    // Puts the artifact (owned from now on) into the panel; the edit session of the one before ends.
    void open(OpenArtifact record, std::unique_ptr<Artifact> artifact);
    // Nothing when empty; otherwise the session ends, the artifact goes, the middle column expands.
    void close();
    void closeIfStillOnGeneration(quint64 generation);
    void setVisibility(bool visible);
    void toggleVisibility() { setVisibility(!m_visible); }
    // Another artifact of the same document in place of the open one (a derived image): the
    // record keeps its id, the generation and the edit session stay. Nothing when none is open.
    void replaceOpen(OpenArtifact record, std::unique_ptr<Artifact> artifact);
    // Ends the edit session and lets go of the open artifact, telling nobody.
    void dispose();
    // Told of every artifact that comes into the panel, before anyone is notified of it: the
    // audio and video artifacts get their players there.
    void setOpenedHook(std::function<void(Artifact&)> hook) { m_openedHook = std::move(hook); }

    using UrlOpen = PanelUrlOpen;
    // Opens the URL: a media format from the URL alone, a buffer format from its downloaded bytes
    // (built on a worker); with a save path the edit session starts. A late result is dropped.
    QCoro::Task<void> openFromUrl(QString url, UrlOpen options);
    // Always a CSV buffer of the bytes, held inline.
    void openFromBytes(const QByteArray& bytes, const QString& title);
    // Without a download URL nothing opens (a log line says so). A link refused as expired
    // (401, 403, 410) is looked up afresh once and opened again.
    QCoro::Task<void> openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId);
    // A video played from its URL.
    void openVideo(const QString& url, const QString& title, std::optional<QString> backendArtifactId = std::nullopt);

    // A fresh download link: the conversation's artifact list when a conversation is known, else
    // the document's versions; concurrent callers for one id share one look-up.
    using ArtifactLister = std::function<QCoro::Task<QList<BoundArtifact>>(QString conversationId)>;
    void setArtifactLister(ArtifactLister lister) { m_listArtifacts = std::move(lister); }
    // The conversation's artifacts through the lister when one is set, else from the server;
    // empty without a client.
    QCoro::Task<QList<BoundArtifact>> listArtifacts(QString conversationId);
    QCoro::Task<std::optional<QString>> refreshSignedUrl(QString artifactId, std::optional<QString> activeConversationId);

    // Saves the open buffer in place with the lease and the expected hash. The sent bytes become
    // the original bytes; the buffer is clean only when it still holds what was sent.
    QCoro::Task<void> saveToSource();
    // The buffer rebuilt from its original bytes (none: the panel closes); the lease stays.
    void discardChanges();
    // To the save dialog in the given format (a CSV as a markdown table), else its own.
    QCoro::Task<void> exportAs(std::optional<DocumentFormat> format = std::nullopt);
    // The markdown converted on the server, to the save dialog; ignored while one runs.
    QCoro::Task<void> exportMarkdownConverted(QString target);
    // Uploads a copy as a new library document; gives its file name.
    using Uploader = std::function<QCoro::Task<Attachment>(Attachment)>;
    void setUploader(Uploader uploader) { m_upload = std::move(uploader); }
    QCoro::Task<QString> saveAsNewDocument();

Q_SIGNALS:
    void changed();

private:
    // The root's client; throws ArtifactStateError for content made without one.
    DioClient& client() const;
    void setMiddleColumnCollapsed(bool collapsed);
    void attach(Artifact* artifact);
    // Replaces the artifact under the same record, generation and session.
    void replaceArtifact(std::unique_ptr<Artifact> artifact);
    void openMedia(DocumentFormat format, const QString& url, const UrlOpen& options);
    // The look-up of refreshSignedUrl in the given conversation (none: the versions only).
    QCoro::Task<std::optional<QString>> refreshSignedUrlIn(QString artifactId, std::optional<QString> conversation);
    QCoro::Task<std::optional<QString>> lookUpSignedUrl(QString artifactId, std::optional<QString> conversationId);

    Clock& m_clock;
    SaveFileDialog* m_dialog;
    std::function<void(bool)> m_collapseMiddleColumn;
    const UrlOpener* m_urls;
    DioClient* m_http;
    std::function<void(Artifact&)> m_openedHook;
    ArtifactLister m_listArtifacts;
    Uploader m_upload;
    std::optional<OpenArtifact> m_current;
    std::unique_ptr<Artifact> m_artifact;
    std::optional<QString> m_error;
    std::optional<QString> m_loadingTitle;
    bool m_loading = false;
    bool m_visible = true;
    bool m_saving = false;
    bool m_exporting = false;
    quint64 m_generation = 0;
    DocumentEditSession* m_session;
    QHash<QString, std::shared_ptr<SingleFlight<std::optional<QString>>>> m_lookups;
};
