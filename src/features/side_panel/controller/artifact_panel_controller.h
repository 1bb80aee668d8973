#pragma once

// The one side panel beside the shell's main pane. What it holds and does to it (the open
// artifact, loading, errors, the edit session, saving and exporting) is its ArtifactPanelContent;
// this adds what the rest of the app shares through it: the artifacts bound to each
// conversation, the conversation on screen (leaving it closes the panel after the frame unless
// something else opened meanwhile), the file lists' refresh counter, the width (kept in the
// preference "document_panel_width") and the notifications of every change.

#include "app/toast_queue.h"
#include "models/bound_artifact.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "features/side_panel/controller/artifact_panel_content.h"
#include "utils/frame_scheduler.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class Artifact;
class ArtifactPanelController;
class Clock;
class DioClient;
class PreferenceStore;
class SafeNotifier;
class SaveFileDialog;
class UrlOpener;
struct VideoTools;

// What the panel is made over.
struct ArtifactPanelOptions {
    // What links leave the app through (a video's "Open externally", the PDF's browser button);
    // none: they open nothing.
    const UrlOpener* urls = nullptr;
    // Where the media views tell the user of a save, an export or a failure (the root's queue);
    // none: nowhere.
    ToastQueue* toasts = nullptr;
    // Where exports are saved; none: exports end at once.
    std::shared_ptr<SaveFileDialog> saveDialog{};
    // Told true when something opens, false when the panel closes; none: nobody is told.
    std::function<void(bool)> collapseMiddleColumn{};
    // Told of every artifact that opens (see ArtifactPanelContent::setOpenedHook).
    std::function<void(Artifact&)> opened{};
    // The video pipeline for video edit mode; none: editing is not offered (the panel error says
    // this computer isn't set up).
    VideoTools* videoTools = nullptr;
    // The private folder of the editor's files; empty: the user's cache (see private_media).
    QString videoWorkDir{};
    // Streams a video's bytes to a new file; none: the streamed download of http.
    std::function<QCoro::Task<void>(QString url, QString path)> downloadVideo{};
    // Makes what the panel's view draws of it (ArtifactPanelFrame::maker), once, as the panel is
    // made; none: the panel has no view.
    std::function<std::unique_ptr<QObject>(ArtifactPanelController&)> frame{};
    // The root's HTTP client, which downloads a video's copy for editing; none (and no
    // downloadVideo): a video cannot be edited.
    DioClient* http = nullptr;
};

class ArtifactPanelController : public AbstractArtifactPanel {
    Q_OBJECT
    // What the panel's view draws of it (an ArtifactPanelFrame): the one frame this panel is
    // shown through.
    Q_PROPERTY(QObject* frame READ frame CONSTANT)
    Q_PROPERTY(QString artifactTitle READ artifactTitle NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // What the panel area shows, and its one line of text: "Loading <title>…", the error, or the
    // open artifact's title.
    Q_PROPERTY(ContentState contentState READ contentState NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // Entering video edit mode runs; a second entry is ignored meanwhile.
    Q_PROPERTY(bool videoEditBusy READ videoEditBusy NOTIFY changed)
public:
    static constexpr const char* kWidthPreference = "document_panel_width";

    enum class ContentState { Empty, Loading, Failed, Open };
    Q_ENUM(ContentState)

    using Options = ArtifactPanelOptions;
    // The width is kept in the preferences; changes are announced after the frame of the moment;
    // the open document's edit lease waits on clock.
    ArtifactPanelController(PreferenceStore& preferences, Clock& clock, FrameSchedulerSource frames, Options options = {},
                            QObject* parent = nullptr);
    // What links leave the app through (the options'); none: they open nothing.
    const UrlOpener* urls() const;
    ~ArtifactPanelController() override;

    ArtifactPanelContent& content() { return *m_content; }
    QObject* frame() const { return m_frame.get(); }
    const ArtifactPanelContent& content() const { return *m_content; }

    bool hasArtifact() const override { return m_content->current().has_value(); }
    QString artifactTitle() const { return hasArtifact() ? m_content->current()->title : QString(); }
    bool loading() const override { return m_content->loading(); }
    QString error() const { return m_content->error().value_or(QString()); }
    bool visible() const override { return m_content->visible(); }
    bool isShown() const override { return m_content->isShown(); }
    bool saving() const { return m_content->saving(); }
    ContentState contentState() const;
    QString statusText() const;
    std::optional<double> width() const { return m_width; }
    QVariant widthValue() const override { return m_width ? QVariant(*m_width) : QVariant(); }
    const std::optional<QString>& activeConversationId() const override { return m_activeConversationId; }
    quint64 generation() const override { return m_content->generation(); }

    // What the panel has open, and the fingerprint its artifact gives now.
    const std::optional<OpenArtifact>& openArtifact() const override { return m_content->current(); }
    std::optional<QString> openFingerprint() const override;
    // The open artifact is editable and holds unsaved changes.
    bool openIsDirty() const override;

    // --- Opening and closing (see ArtifactPanelContent) ---
    void beginLoading(std::optional<QString> title) override { m_content->beginLoading(std::move(title)); }
    void cancelLoading(const QString& message) override { m_content->cancelLoading(message); }
    QCoro::Task<void> openFromUrl(QString url, UrlOpen options = {}) override;
    // Opens the URL without waiting; a failure shows in the panel and is logged under the tag.
    void openUrlDetached(const QString& url, UrlOpen options, const QString& tag) override;
    void openFromBytes(const QByteArray& bytes, const QString& title) { m_content->openFromBytes(bytes, title); }
    QCoro::Task<void> openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId) override;
    void openVideo(const QString& url) override;
    void openSagaReview(const QString& conversationId, const QString& interruptId, const QString& sagaId,
                        const QString& title) override;
    void close() override { m_content->close(); }
    void closeIfStillOnGeneration(quint64 generation) override { m_content->closeIfStillOnGeneration(generation); }
    void setVisibility(bool visible) { m_content->setVisibility(visible); }
    void toggleVisibility() override { m_content->toggleVisibility(); }
    void setWidth(double width) override;

    // --- Saving (see ArtifactPanelContent) ---
    QCoro::Task<void> saveToSource() { return m_content->saveToSource(); }
    void discardChanges() { m_content->discardChanges(); }
    QCoro::Task<void> exportAs(std::optional<DocumentFormat> format = std::nullopt) { return m_content->exportAs(format); }
    QCoro::Task<void> exportMarkdownConverted(QString target) { return m_content->exportMarkdownConverted(std::move(target)); }
    QCoro::Task<QString> saveAsNewDocument() { return m_content->saveAsNewDocument(); }
    void setUploader(ArtifactPanelContent::Uploader uploader) { m_content->setUploader(std::move(uploader)); }
    void setArtifactLister(ArtifactPanelContent::ArtifactLister lister) { m_content->setArtifactLister(std::move(lister)); }
    // Where the panel's files are saved (the header's and the views' downloads); none: nowhere.
    SaveFileDialog* saveDialog() const { return m_saveDialog.get(); }
    // A toast on the options' queue; nothing without one.
    void tell(const QString& title, const QString& message, ToastVariant variant, std::vector<ToastAction> actions = {}) const
    {
        if (m_toasts) m_toasts->show(title, message, variant, std::move(actions));
    }
    // A fresh download link of the artifact, looked up in the open artifact's conversation, else
    // the active one, else its versions; callers asking at once share one look-up.
    QCoro::Task<std::optional<QString>> refreshSignedUrl(QString artifactId) override;
    // The root's client the panel and its views ask the server through; none for a panel made
    // without one.
    DioClient* http() const { return m_http; }


    // --- The conversation on screen ---
    void setActiveConversation(std::optional<QString> id) override;
    Q_INVOKABLE void setActiveConversationId(const QString& id); // empty: none
    // An active conversation whose bound list holds the open artifact's backend id.
    bool currentIsBoundToActiveConversation() const;

    // --- Conversations' bound artifacts ---
    void hydrateBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts) override;
    // A failure of the binding's request is only logged.
    void bindToConversation(const QString& conversationId, const BoundArtifact& artifact) override;
    void recordBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts) override;
    void unbindFromConversation(const QString& conversationId, const QString& artifactId) override;
    // A copy of the conversation's list in binding order; empty when none.
    QList<BoundArtifact> boundFor(const QString& conversationId) const { return m_bindings.value(conversationId); }
    // The image editor saved a new version of the image `parentId`: it joins the conversation's
    // list (no request: the server bound it) and, when that image is open, takes its place under
    // the same open record and generation.
    void applyImageDerivedVersion(const BoundArtifact& version, const QString& conversationId, const QString& parentId);

    // The conversation views reload their file lists when the counter moves.
    void bumpConversationArtifactsRefresh(std::optional<QString> conversationId) override;
    int artifactsRefreshCount() const { return m_artifactsRefresh; }
    const std::optional<QString>& artifactsRefreshConversationId() const override { return m_artifactsRefreshConversation; }

    // The rows' detail reads "markdown · created".
    QVariantList boundRows(const QString& conversationId) const override;
    bool hasBound(const QString& conversationId) const override { return !m_bindings.value(conversationId).isEmpty(); }
    int boundRevision() const override { return m_boundRevision; }

    // The library document of an id, for a bound artifact that has no download URL; none when
    // there is none (or the fetch failed).
    struct LibraryDocument {
        QString fileName{};
        QString url{};
    };
    using DocumentLookup = std::function<QCoro::Task<std::optional<LibraryDocument>>(QString documentId)>;
    void setDocumentLookup(DocumentLookup lookup) { m_lookupDocument = std::move(lookup); }
    // The open runs here, not in the chip that asked.
    void openBound(const QString& conversationId, const QString& artifactId) override;
    QCoro::Task<void> openBoundArtifact(QString conversationId, BoundArtifact artifact);

    // --- Video edit mode (artifact_panel_video_edit.cpp) ---
    // The open video is downloaded to a private local copy (streamed to disk), probed and put
    // back under the same record as an editable video; a panel that moved on meanwhile is left
    // alone and nothing of the download is kept. Failures show as the panel error.
    QCoro::Task<void> enterVideoEditMode();
    Q_INVOKABLE void startVideoEditMode();
    // The plain video in place of the editable one; every edit is dropped.
    Q_INVOKABLE void exitVideoEditMode();
    bool videoEditBusy() const { return m_videoEditBusy; }
    VideoTools* videoTools() const { return m_videoTools; }

    // Ends the edit session (releasing a held lease) and lets go of the open artifact; nothing
    // is notified afterwards.
    void dispose();

private:
    PreferenceStore& preferences() const { return m_preferences; }
    void announceBound(const QString& conversationId);
    void notifyLogged();

    PreferenceStore& m_preferences;
    std::shared_ptr<SaveFileDialog> m_saveDialog;
    QPointer<ToastQueue> m_toasts;
    ArtifactPanelContent* m_content;
    std::unique_ptr<SafeNotifier> m_safeNotifier;
    bool m_disposed = false;
    std::optional<double> m_width;
    std::optional<QString> m_activeConversationId;
    QHash<QString, QList<BoundArtifact>> m_bindings;
    int m_artifactsRefresh = 0;
    std::optional<QString> m_artifactsRefreshConversation;
    int m_boundRevision = 0;
    DocumentLookup m_lookupDocument;
    VideoTools* m_videoTools = nullptr;
    QString m_videoWorkDir;
    std::function<QCoro::Task<void>(QString url, QString path)> m_downloadVideo;
    DioClient* m_http = nullptr;
    FrameSchedulerSource m_frames;
    bool m_videoEditBusy = false;
    // Last: it listens to the panel, and goes first.
    std::unique_ptr<QObject> m_frame;
};

// The client of the panel's root, for the views' requests. Throws ArtifactStateError when there
// is none (no panel, or one made without a client): the request fails like one that could not
// be sent.
DioClient& panelClient(const ArtifactPanelController* panel);

