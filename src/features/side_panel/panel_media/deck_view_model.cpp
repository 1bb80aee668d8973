/*
 * Drives a deck's web page by running scripts in it and keeps the slide numbers they return. Key
 * presses and navigate() send a step script, and a finished load sends one that only reads the
 * counter; both results arrive later in applyCounterResult(). The base class owns loading, retry
 * and link refresh, and calls the hooks overridden here.
 */
#include "features/side_panel/panel_media/deck_view_model.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/panel_media/deck_page.h"
#include "features/side_panel/panel_media/panel_web_page.h"

// The false lets an expired link be refreshed even when the deck has no backend id.
DeckViewModel::DeckViewModel(QObject* parent)
    : ExpiringPageViewModel(QStringLiteral("deck"), QStringLiteral("Couldn't load this presentation. Try again."), false, parent)
{
}

void DeckViewModel::readArtifact(ArtifactPanelController& panel)
{
    const auto& open = panel.openArtifact();
    if (const auto* deck = open ? qobject_cast<const DeckArtifact*>(open->artifact.data()) : nullptr) {
        setArtifact(deck->downloadUrl(), deck->backendArtifactId());
    }
}

QString DeckViewModel::pageUrl() const
{
    return deck_page::presentUrl(currentUrl());
}

QVariantList DeckViewModel::userScripts() const
{
    return DovrinChromeCss::userScripts(DovrinChromeCss::deckCss());
}

void DeckViewModel::webViewCreated(QObject* page)
{
    m_pageObject = page;
    m_page = dynamic_cast<PanelWebPage*>(page);
}

bool DeckViewModel::handleKey(int key, bool pressed, bool autoRepeat)
{
    // Releases and auto-repeats are reported as unused, so holding an arrow down moves one slide.
    if (!pressed || autoRepeat) return false;
    if (key == Qt::Key_Right) {
        navigate(true);
        return true;
    }
    if (key == Qt::Key_Left) {
        navigate(false);
        return true;
    }
    return false;
}

void DeckViewModel::navigate(bool forwards)
{
    run(deck_page::navigationScript(forwards));
}

void DeckViewModel::loadStopped()
{
    run(deck_page::counterScript());
}

void DeckViewModel::retried()
{
    // Signals only if a number was known, since otherwise nothing visible changes.
    const bool had = m_current || m_total;
    m_current.reset();
    m_total.reset();
    if (had) Q_EMIT slidesChanged();
}

void DeckViewModel::linkRefreshed(const QString& fresh)
{
    ArtifactPanelController* open = panel();
    if (!open || !open->openArtifact()) return;
    auto* deck = qobject_cast<DeckArtifact*>(open->openArtifact()->artifact.data());
    // Only the deck this view was made for: the panel may have moved on while the link was looked up.
    if (deck && std::optional<QString>(deck->backendArtifactId()) == backendArtifactId()) deck->adoptRefreshedLink(fresh);
}

void DeckViewModel::run(const QString& script)
{
    // m_page is a plain pointer that does not notice the page's deletion; m_pageObject becomes
    // null then, so it is tested first.
    if (!m_pageObject || !m_page) return;
    QPointer<DeckViewModel> self(this);
    // The result can arrive after this model is gone, hence the guarded pointer.
    m_page->runJavaScript(script, [self](const QVariant& result) {
        if (self) self->applyCounterResult(result);
    });
}

void DeckViewModel::applyCounterResult(const QVariant& result)
{
    if (!result.isValid() || result.isNull()) return;
    const std::optional<deck_page::SlideCounter> counter = deck_page::parseCounter(result.toString());
    if (!counter) return;
    // "3/12" gives 3 and 12, which enables both directions; "12/12" disables forwards. A number
    // that did not parse replaces the old one with none, and an unknown number never disables a
    // button.
    m_current = counter->current;
    m_total = counter->total;
    Q_EMIT slidesChanged();
}
