#pragma once

// The deck shown in the panel: its page in presentation mode ("#present" added unless the link
// carries a fragment) with the page's chrome hidden by a user script, stepped through with the
// arrow keys or the side tap zones, and its slide counter read back from the page after every
// load and step. Loading, failures and the one refresh of an expired link are those of every
// expiring page (ExpiringPageViewModel).

#include "features/side_panel/panel_media/expiring_page.h"

#include <QVariant>
#include <QVariantList>

class DeckArtifact;
class PanelWebPage;

class DeckViewModel : public ExpiringPageViewModel {
    Q_OBJECT
    Q_PROPERTY(QVariantList userScripts READ userScripts CONSTANT)
    // The navigation overlay is shown only while the page is ready.
    Q_PROPERTY(bool showsOverlay READ showsOverlay NOTIFY stateChanged)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY slidesChanged)
    Q_PROPERTY(bool forwardEnabled READ forwardEnabled NOTIFY slidesChanged)
    // The slide numbers read from the page; undefined until read.
    Q_PROPERTY(QVariant currentSlide READ currentSlideValue NOTIFY slidesChanged)
    Q_PROPERTY(QVariant totalSlides READ totalSlidesValue NOTIFY slidesChanged)
public:
    explicit DeckViewModel(QObject* parent = nullptr);

    QString pageUrl() const override;
    QVariantList userScripts() const;
    bool showsOverlay() const { return viewState() == ViewState::Ready; }
    bool backEnabled() const { return !m_current || *m_current > 1; }
    bool forwardEnabled() const { return !m_current || !m_total || *m_current < *m_total; }
    const std::optional<int>& currentSlide() const { return m_current; }
    const std::optional<int>& totalSlides() const { return m_total; }
    QVariant currentSlideValue() const { return m_current ? QVariant(*m_current) : QVariant(); }
    QVariant totalSlidesValue() const { return m_total ? QVariant(*m_total) : QVariant(); }

    // The web view reported its creation: the page the scripts go to (a PanelWebPage).
    Q_INVOKABLE void webViewCreated(QObject* page);
    // A key event; true when it was used: an arrow key pressed (not repeated, not released).
    Q_INVOKABLE bool handleKey(int key, bool pressed, bool autoRepeat);
    Q_INVOKABLE void navigate(bool forwards);
    // What a script gave back; a text other than "<current>/<total>" changes nothing.
    void applyCounterResult(const QVariant& result);

Q_SIGNALS:
    void slidesChanged();

protected:
    void readArtifact(ArtifactPanelController& panel) override;
    void loadStopped() override;
    void retried() override;
    // The deck keeps the fresh link, so what opens it next (its editor, "Open in editor") loads
    // that instead of the link that ran out.
    void linkRefreshed(const QString& fresh) override;

private:
    void run(const QString& script);

    QPointer<QObject> m_pageObject;
    PanelWebPage* m_page = nullptr;
    std::optional<int> m_current;
    std::optional<int> m_total;
};
