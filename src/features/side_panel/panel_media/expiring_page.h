#pragma once

// A page the panel shows in a web view from a signed link that expires: the deck and the PDF.
// It starts loading; a load stop makes it ready; an error, or an HTTP error other than 401, 403
// and 410, makes it fail; an expired link (401, 403, 410) is refreshed once through the panel
// controller and reloaded with the fresh link, and otherwise times out. "Try again" loads anew
// and allows one more refresh. Each reload raises the reload counter, which names a new web view
// (viewKey), so that it loads from scratch.
//
// Errors of frames other than the main one are ignored. After every awaited refresh, a model
// that is gone changes nothing.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include "features/side_panel/controller/artifact_panel_controller.h"

class ExpiringPageViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("features/side_panel/controller/artifact_panel_controller.h")
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadError READ loadError NOTIFY stateChanged)
    Q_PROPERTY(bool expired READ expired NOTIFY stateChanged)
    Q_PROPERTY(int reloadCounter READ reloadCounter NOTIFY stateChanged)
    // The web view exists unless the page failed or timed out.
    Q_PROPERTY(bool showsWebView READ showsWebView NOTIFY stateChanged)
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY stateChanged)
    Q_PROPERTY(QString pageUrl READ pageUrl NOTIFY stateChanged)
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY stateChanged)
    // The message pane's text: the timed-out one, else the failed one, else "".
    Q_PROPERTY(QString messageText READ messageText NOTIFY stateChanged)
public:
    enum class ViewState { Loading, Ready, Failed, TimedOut };
    Q_ENUM(ViewState)

    ArtifactPanelController* panel() const { return m_panel; }
    // Reads what the panel has open (see readArtifact); a model is made for one artifact.
    void setPanel(ArtifactPanelController* panel);

    ViewState viewState() const;
    bool loading() const { return m_loading; }
    bool loadError() const { return m_loadError; }
    bool expired() const { return m_expired; }
    int reloadCounter() const { return m_reloadCounter; }
    bool showsWebView() const { return !m_loadError && !m_expired; }
    // The refreshed link when there is one, else the artifact's.
    QString currentUrl() const { return m_urlOverride.value_or(m_artifactUrl); }
    // What the web view loads (the current URL unless a subclass adds to it).
    virtual QString pageUrl() const { return currentUrl(); }
    QString viewKey() const;
    QString messageText() const;
    const std::optional<QString>& backendArtifactId() const { return m_backendArtifactId; }

    // The web view's events. notForMainFrame: the request was marked as not of the main frame.
    Q_INVOKABLE void onLoadStop();
    Q_INVOKABLE void onReceivedError(bool notForMainFrame = false);
    // status 0: the error carried none.
    Q_INVOKABLE void onReceivedHttpError(int status, bool notForMainFrame = false);
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void panelChanged();
    void stateChanged();

protected:
    ExpiringPageViewModel(QString keyPrefix, QString failedText, bool refreshNeedsBackendId, QObject* parent);
    // The URL and backend id of the open artifact; a subclass reads its own kind.
    virtual void readArtifact(ArtifactPanelController& panel) = 0;
    void setArtifact(QString url, std::optional<QString> backendArtifactId);
    // A load stopped (the page is ready) / a retry started; for what a subclass adds.
    virtual void loadStopped() {}
    virtual void retried() {}
    // The one refresh of an expired link found this fresh one (the view loads it next).
    virtual void linkRefreshed(const QString& /*fresh*/) {}
    // Sets the link that replaces the artifact's (a refresh).
    void setUrlOverride(const QString& url);

private:
    QCoro::Task<void> handleExpiry();

    QString m_keyPrefix;
    QString m_failedText;
    bool m_refreshNeedsBackendId;
    QPointer<ArtifactPanelController> m_panel;
    QString m_artifactUrl;
    std::optional<QString> m_backendArtifactId;
    std::optional<QString> m_urlOverride;
    bool m_loading = true;
    bool m_loadError = false;
    bool m_expired = false;
    bool m_expiryRefreshTried = false;
    int m_reloadCounter = 0;
};
