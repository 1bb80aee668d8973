#pragma once

#include "models/bound_artifact.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

class PreferenceStore;

// The one side panel beside the shell's main pane: at most one open artifact, or a loading
// state, or an error; whether it is visible; its width (kept in the preference
// "document_panel_width"); and the conversation whose artifacts it shows. The shell frame, its
// top bar, the window menu and the session guard drive it; the panel's own views and the
// document store build on it.
class ArtifactPanelController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasArtifact READ hasArtifact NOTIFY changed)
    Q_PROPERTY(QString artifactTitle READ artifactTitle NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    // The stored width, or undefined when none was stored.
    Q_PROPERTY(QVariant width READ widthValue NOTIFY changed)
    Q_PROPERTY(QString activeConversationId READ activeConversationIdText NOTIFY changed)
    // Moves on with every change of any conversation's bound documents.
    Q_PROPERTY(int boundRevision READ boundRevision NOTIFY boundRevisionChanged)
public:
    static constexpr const char* kWidthPreference = "document_panel_width";

    // Reads the stored width. Without a store the process-wide preference store is used.
    explicit ArtifactPanelController(PreferenceStore* store = nullptr, QObject* parent = nullptr);

    bool hasArtifact() const { return m_artifactTitle.has_value(); }
    QString artifactTitle() const { return m_artifactTitle.value_or(QString()); }
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    bool visible() const { return m_visible; }
    // Visible and holding something to show.
    bool isShown() const { return m_visible && (hasArtifact() || m_loading || !m_error.isEmpty()); }
    std::optional<double> width() const { return m_width; }
    QVariant widthValue() const { return m_width ? QVariant(*m_width) : QVariant(); }
    const std::optional<QString>& activeConversationId() const { return m_activeConversationId; }
    QString activeConversationIdText() const { return m_activeConversationId.value_or(QString()); }
    quint64 generation() const { return m_generation; }

    // Shows the artifact (the panel's views give it its content); collapses the middle column.
    Q_INVOKABLE void open(const QString& title);
    // Shows the loading state; collapses the middle column.
    Q_INVOKABLE void beginLoading();
    Q_INVOKABLE void fail(const QString& message);
    // When something is open or loading: clears it and the error, expands the middle column
    // again and notifies; otherwise nothing.
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggleVisibility();
    // Stores the width, notifies and writes the preference.
    Q_INVOKABLE void setWidth(double width);
    // From an id to none: after the frame the panel closes unless something was opened since.
    void setActiveConversation(std::optional<QString> id);
    Q_INVOKABLE void setActiveConversationId(const QString& id); // empty: none
    // Closes when nothing was opened or started loading since `generation` was read.
    void closeIfStillOnGeneration(quint64 generation);

    // --- What a chat host needs of the panel: the artifact it holds, the conversations'
    // bound artifacts and the file lists' refresh counter. The document store builds the real
    // opening on these.
    struct OpenArtifact {
        std::optional<QString> backendArtifactId;
        QString format;       // "markdown", "csv", "image", ...; "" when unknown
        QString fingerprint;  // the identity of the buffer's content
        bool dirty = false;   // the buffer holds unsaved edits
        QString title{};
        QString url{};
        std::optional<QString> openedFromConversationId{};
    };
    const std::optional<OpenArtifact>& openArtifact() const { return m_openArtifact; }
    // Loading under a title (the file an assistant tool is making, a bound document being
    // opened); an earlier open still running is then dropped.
    void beginLoading(const QString& title);
    const QString& loadingTitle() const { return m_loadingTitle; }
    Q_INVOKABLE void cancelLoading(const QString& message) { fail(message); }
    // Takes a bound artifact into the panel; one without a download URL opens nothing.
    void openFromBoundArtifact(const BoundArtifact& artifact, const std::optional<QString>& conversationId);
    void setOpenArtifactDirty(bool dirty);
    // Replaces the conversation's bound list; an empty list changes nothing.
    void hydrateBindings(const QString& conversationId, const QList<BoundArtifact>& artifacts);
    QList<BoundArtifact> boundArtifacts(const QString& conversationId) const { return m_bindings.value(conversationId); }
    void bumpConversationArtifactsRefresh(std::optional<QString> conversationId);
    int artifactsRefreshCount() const { return m_artifactsRefresh; }
    const std::optional<QString>& artifactsRefreshConversationId() const { return m_artifactsRefreshConversation; }
    // The format of an artifact kind ("markdown", "csv", ... exact words), else of its URL's
    // extension; "" when neither tells.
    static QString formatOf(const QString& kind, const QString& url);

    // --- Documents bound to conversations, shown as chips above the composer ---
    struct LibraryDocument {
        QString fileName{};
        QString url{};
    };
    // Asks the server to forget a binding; a failure is only logged.
    using BindingForgetter = std::function<QCoro::Task<void>(QString conversationId, QString artifactId)>;
    // The library document of an id; none when there is none (or the fetch failed).
    using DocumentLookup = std::function<QCoro::Task<std::optional<LibraryDocument>>(QString documentId)>;
    void setBindingForgetter(BindingForgetter forgetter) { m_forgetBinding = std::move(forgetter); }
    // A fresh download link of an artifact whose link is missing or timed out; none when it
    // cannot be had. Without a refresher there is none.
    using SignedUrlRefresher = std::function<QCoro::Task<std::optional<QString>>(QString artifactId)>;
    void setSignedUrlRefresher(SignedUrlRefresher refresher) { m_refreshSignedUrl = std::move(refresher); }
    QCoro::Task<std::optional<QString>> refreshSignedUrl(QString artifactId);
    void setDocumentLookup(DocumentLookup lookup) { m_lookupDocument = std::move(lookup); }

    // The conversation's bound documents in binding order; empty when none.
    QList<BoundArtifact> boundFor(const QString& conversationId) const { return m_bindings.value(conversationId); }
    // For the views: artifactId, fileName, kind, icon and detail ("markdown · created").
    Q_INVOKABLE QVariantList boundRows(const QString& conversationId) const;
    int boundRevision() const { return m_boundRevision; }
    // Appends the artifacts not bound yet and refreshes those already bound.
    void bindToConversation(const QString& conversationId, const QList<BoundArtifact>& artifacts);
    // Drops every entry with that id; when one went, notifies and asks the server to forget it.
    Q_INVOKABLE void unbindFromConversation(const QString& conversationId, const QString& artifactId);
    // Opens the document at the URL, the format detected from the URL when none is given.
    // Throws when it cannot be opened, after ending the loading state with the reason.
    QCoro::Task<void> openFromUrl(QString url, std::optional<QString> format, std::optional<QString> title,
                                  std::optional<QString> backendArtifactId, std::optional<QString> openedFromConversationId);
    // Opens a bound document as the conversation's active one. The open runs here, not in the
    // chip that asked, so it always ends opened or with its loading cancelled.
    Q_INVOKABLE void openBound(const QString& conversationId, const QString& artifactId);
    QCoro::Task<void> openBoundArtifact(QString conversationId, BoundArtifact artifact);

Q_SIGNALS:
    void changed();
    void artifactsRefreshChanged();
    void boundChanged(const QString& conversationId);
    void boundRevisionChanged();

private:
    PreferenceStore& store() const;
    void announceBound(const QString& conversationId);

    PreferenceStore* m_store;
    std::optional<QString> m_artifactTitle;
    bool m_loading = false;
    QString m_error;
    bool m_visible = true;
    std::optional<double> m_width;
    std::optional<QString> m_activeConversationId;
    quint64 m_generation = 0;
    std::optional<OpenArtifact> m_openArtifact;
    QString m_loadingTitle;
    QHash<QString, QList<BoundArtifact>> m_bindings;
    int m_artifactsRefresh = 0;
    std::optional<QString> m_artifactsRefreshConversation;
    int m_boundRevision = 0;
    BindingForgetter m_forgetBinding;
    DocumentLookup m_lookupDocument;
    SignedUrlRefresher m_refreshSignedUrl;
};
