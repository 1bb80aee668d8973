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

    // --- Documents bound to conversations, and opening them in the panel ---
    struct OpenArtifact {
        QString title{};
        QString url{};
        std::optional<QString> format{};
        std::optional<QString> backendArtifactId{};
        std::optional<QString> openedFromConversationId{};
        std::optional<QString> fingerprint{};
    };
    struct LibraryDocument {
        QString fileName{};
        QString url{};
    };
    // Asks the server to forget a binding; a failure is only logged.
    using BindingForgetter = std::function<QCoro::Task<void>(QString conversationId, QString artifactId)>;
    // The library document of an id; none when there is none (or the fetch failed).
    using DocumentLookup = std::function<QCoro::Task<std::optional<LibraryDocument>>(QString documentId)>;
    void setBindingForgetter(BindingForgetter forgetter) { m_forgetBinding = std::move(forgetter); }
    void setDocumentLookup(DocumentLookup lookup) { m_lookupDocument = std::move(lookup); }

    const std::optional<OpenArtifact>& openArtifact() const { return m_openArtifact; }
    // The conversation's bound documents in binding order; empty when none.
    QList<BoundArtifact> boundFor(const QString& conversationId) const { return m_bound.value(conversationId); }
    // For the views: artifactId, fileName, kind, icon and detail ("markdown · created").
    Q_INVOKABLE QVariantList boundRows(const QString& conversationId) const;
    int boundRevision() const { return m_boundRevision; }
    // Appends the artifacts not bound yet and refreshes those already bound.
    void bindToConversation(const QString& conversationId, const QList<BoundArtifact>& artifacts);
    // Drops every entry with that id; when one went, notifies and asks the server to forget it.
    Q_INVOKABLE void unbindFromConversation(const QString& conversationId, const QString& artifactId);
    // Starts a new open (an earlier one still running is then dropped) and shows its title.
    void beginLoading(const QString& title);
    Q_INVOKABLE void cancelLoading(const QString& message);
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
    QHash<QString, QList<BoundArtifact>> m_bound;
    int m_boundRevision = 0;
    BindingForgetter m_forgetBinding;
    DocumentLookup m_lookupDocument;
};
