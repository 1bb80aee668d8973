#pragma once

// The side panel as the rest of the app asks things of it: the chat, the composer, the shell and
// its menus, the cards and tiles that open a file, and the pages of other features. They open an
// artifact, a URL or a video in the panel, ask what is open and whether it is shown, follow the
// conversations' bound documents and close it. The panel itself (its content, edit session,
// buffers and views) is the side panel feature's ArtifactPanelController; whoever makes that
// hands it out as this, so code below the features never links the panel. It lives in the core,
// not in the feature's folder, because its callers in the kit (the chat, the composer, the shell)
// may not link a feature; once they are features that declare the side panel, they take the
// controller itself and this goes.
//
// The properties and signals are the ones the shell's and composer's views bind to.

#include "models/bound_artifact.h"
#include "models/document_format.h"
#include "services/artifact_panel/open_artifact.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// How a URL is opened in the panel; every field may stay empty.
struct PanelUrlOpen {
    // The format to open it as; none: detected from the URL and the bytes.
    std::optional<DocumentFormat> format{};
    // The title shown; none: the URL's file name.
    std::optional<QString> title{};
    std::optional<QString> backendArtifactId{};
    // The hash the document was read at; sent with an in-place save.
    std::optional<QString> contentHash{};
    std::optional<QString> openedFromConversationId{};
    // Where an in-place save writes; none: the content cannot be saved in place.
    std::optional<QString> saveUrl{};
    std::optional<QString> summary{};
};

class AbstractArtifactPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasArtifact READ hasArtifact NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    // The stored width, or undefined when none was stored.
    Q_PROPERTY(QVariant width READ widthValue NOTIFY changed)
    Q_PROPERTY(QString activeConversationId READ activeConversationIdText NOTIFY changed)
    // Moves on with every change of any conversation's bound documents.
    Q_PROPERTY(int boundRevision READ boundRevision NOTIFY boundRevisionChanged)
public:
    using UrlOpen = PanelUrlOpen;

    ~AbstractArtifactPanel() override;

    virtual bool hasArtifact() const = 0;
    virtual bool loading() const = 0;
    virtual bool visible() const = 0;
    virtual bool isShown() const = 0;
    virtual QVariant widthValue() const = 0;
    virtual const std::optional<QString>& activeConversationId() const = 0;
    QString activeConversationIdText() const { return activeConversationId().value_or(QString()); }
    virtual int boundRevision() const = 0;
    // Rises with every loading and every open; an open that ends on an older one changes nothing.
    virtual quint64 generation() const = 0;

    // What the panel has open, and the fingerprint its artifact gives now.
    virtual const std::optional<OpenArtifact>& openArtifact() const = 0;
    virtual std::optional<QString> openFingerprint() const = 0;
    // The open artifact is editable and holds unsaved changes.
    virtual bool openIsDirty() const = 0;

    // --- Opening and closing ---
    // The panel shows "Loading <title>…" until something opens or the loading is cancelled.
    virtual void beginLoading(std::optional<QString> title) = 0;
    // Ends the loading with the message shown as the panel's error.
    Q_INVOKABLE virtual void cancelLoading(const QString& message) = 0;
    virtual QCoro::Task<void> openFromUrl(QString url, UrlOpen options = {}) = 0;
    // Opens the URL without waiting; a failure shows in the panel and is logged under the tag.
    virtual void openUrlDetached(const QString& url, UrlOpen options, const QString& tag) = 0;
    virtual QCoro::Task<void> openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId) = 0;
    Q_INVOKABLE virtual void openVideo(const QString& url) = 0;
    // Opens the live review of a broadcast saga (conversation of origin, the interrupt that asked
    // for it, saga, title) in place of whatever the panel holds, and shows the panel.
    Q_INVOKABLE virtual void openSagaReview(const QString& conversationId, const QString& interruptId, const QString& sagaId,
                                            const QString& title) = 0;
    Q_INVOKABLE virtual void close() = 0;
    virtual void closeIfStillOnGeneration(quint64 generation) = 0;
    Q_INVOKABLE virtual void toggleVisibility() = 0;
    // Sets the width, notifies, then stores it.
    Q_INVOKABLE virtual void setWidth(double width) = 0;
    // A fresh download link of the artifact; callers asking at once share one look-up.
    virtual QCoro::Task<std::optional<QString>> refreshSignedUrl(QString artifactId) = 0;

    // --- The conversation on screen ---
    // From an id to none: after the frame the panel closes unless something was opened since.
    virtual void setActiveConversation(std::optional<QString> id) = 0;

    // --- Conversations' bound artifacts ---
    // Replaces the conversation's list; an empty list changes nothing (a known list stays).
    virtual void hydrateBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts) = 0;
    // Appends the artifact when its id is not listed yet, notifies and sends the binding to the
    // server without waiting.
    virtual void bindToConversation(const QString& conversationId, const BoundArtifact& artifact) = 0;
    // The artifacts a reply bound on the server's side: the ones not listed are appended, the
    // listed ones refreshed; nothing is sent.
    virtual void recordBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts) = 0;
    // Drops every entry with that id; when one went, notifies and asks the server to forget it.
    Q_INVOKABLE virtual void unbindFromConversation(const QString& conversationId, const QString& artifactId) = 0;
    // The chip strip's and the bound-files sheet's rows: artifactId, fileName, kind, icon, detail.
    Q_INVOKABLE virtual QVariantList boundRows(const QString& conversationId) const = 0;
    // Whether the conversation has a document bound (boundRows would give rows).
    Q_INVOKABLE virtual bool hasBound(const QString& conversationId) const = 0;
    // Opens a bound document of the conversation; it always ends opened or with its loading
    // cancelled.
    Q_INVOKABLE virtual void openBound(const QString& conversationId, const QString& artifactId) = 0;

    // The conversation views reload their file lists when the counter moves: moves it for the
    // conversation (none: every one), and the conversation it last moved for.
    virtual void bumpConversationArtifactsRefresh(std::optional<QString> conversationId) = 0;
    virtual const std::optional<QString>& artifactsRefreshConversationId() const = 0;

Q_SIGNALS:
    void changed();
    void artifactsRefreshChanged();
    void boundChanged(const QString& conversationId);
    void boundRevisionChanged();

protected:
    explicit AbstractArtifactPanel(QObject* parent = nullptr);
};
