#pragma once

// What a live camera tile shows and does, behind its view: the picture to play (the camera's
// direct stream wrapped in a small page of its own, else the server's viewer page with that
// page's chrome hidden by a style sheet), loading, loaded or failed, the 10 s watchdog on the
// root's clock, a reload (a new web view: its key counts the reloads) at every return of the
// application to the foreground, and the control bar's actions.

#include "theme/view_services.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class LiveCameraTileState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's controller")
    Q_PROPERTY(QString pageUrl READ pageUrl WRITE setPageUrl NOTIFY sourceChanged)
    Q_PROPERTY(QString streamUrl READ streamUrl WRITE setStreamUrl NOTIFY sourceChanged)
    Q_PROPERTY(bool autoHideChrome READ autoHideChrome WRITE setAutoHideChrome NOTIFY stateChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY stateChanged)
    // The direct stream when there is one, else empty.
    Q_PROPERTY(QString stream READ stream NOTIFY sourceChanged)
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool chromeVisible READ chromeVisible NOTIFY stateChanged)
    Q_PROPERTY(int reloadCount READ reloadCount NOTIFY stateChanged)
    // "camera-<source>-<reloads>": every reload makes a new web view.
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY stateChanged)
    // What the web view is given: the viewer page's address, or (with a stream) the inline
    // document under the stream's origin.
    Q_PROPERTY(QString loadUrl READ loadUrl NOTIFY sourceChanged)
    Q_PROPERTY(QString inlineDocument READ inlineDocument NOTIFY sourceChanged)
    Q_PROPERTY(QString baseUrl READ baseUrl NOTIFY sourceChanged)
    // The camera host's two ports: the viewer page frames the stream from the other one.
    Q_PROPERTY(QStringList allowedOrigins READ allowedOrigins NOTIFY sourceChanged)
public:
    // Listens to the root's application lifecycle and starts the watchdog at once.
    explicit LiveCameraTileState(AppServices& services, QObject* parent = nullptr);
    ~LiveCameraTileState() override;

    QString pageUrl() const { return m_pageUrl; }
    void setPageUrl(const QString& url);
    QString streamUrl() const { return m_streamUrl; }
    void setStreamUrl(const QString& url);
    bool autoHideChrome() const { return m_autoHide; }
    void setAutoHideChrome(bool on);
    bool hovered() const { return m_hovered; }
    void setHovered(bool on);

    QString stream() const { return m_streamUrl; }
    QString source() const { return m_streamUrl.isEmpty() ? m_pageUrl : m_streamUrl; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool chromeVisible() const { return !m_autoHide || m_hovered || m_loading || m_failed; }
    int reloadCount() const { return m_reloads; }
    QString viewKey() const;
    QString loadUrl() const { return m_streamUrl.isEmpty() ? m_pageUrl : QString(); }
    QString inlineDocument() const;
    QString baseUrl() const { return m_streamUrl.isEmpty() ? QString() : originOf(m_streamUrl); }
    QStringList allowedOrigins() const;

    // The stream's origin ("<scheme>://<authority>/"), or the text itself when it has none.
    static QString originOf(const QString& stream);
    // The minimal page that shows the stream as one picture filling the view.
    static QString directStreamDocument(const QString& stream);
    // The script that hides the viewer page's own header, toolbar, menu and paddings.
    static QString styleSheetScript();

    // The web view's reports. A stop after loading the viewer page injects the style sheet
    // into the page first (a PanelWebPage).
    Q_INVOKABLE void loadStopped(QObject* page);
    Q_INVOKABLE void loadFailed();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void copyEmbedUrl();
    Q_INVOKABLE void openInBrowser();

    // Where a copied address goes (the system clipboard when unset).
    void setCopy(std::function<void(const QString&)> copy) { m_copy = std::move(copy); }

Q_SIGNALS:
    void sourceChanged();
    void stateChanged();

private:
    void startWatchdog();
    QCoro::Task<void> watch(quint64 generation);
    void listen();

    ViewServices m_services;
    QString m_pageUrl;
    QString m_streamUrl;
    bool m_autoHide = false;
    bool m_hovered = false;
    bool m_loading = true;
    bool m_failed = false;
    int m_reloads = 0;
    quint64 m_watchGeneration = 0;
    QMetaObject::Connection m_resumed;
    std::function<void(const QString&)> m_copy;
};
