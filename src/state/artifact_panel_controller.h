#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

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

Q_SIGNALS:
    void changed();

private:
    PreferenceStore& store() const;

    PreferenceStore* m_store;
    std::optional<QString> m_artifactTitle;
    bool m_loading = false;
    QString m_error;
    bool m_visible = true;
    std::optional<double> m_width;
    std::optional<QString> m_activeConversationId;
    quint64 m_generation = 0;
};
