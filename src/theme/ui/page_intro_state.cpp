/*
 * Keeps one intro card's texts and decides whether it shows. Setting the page key loads the stored
 * choice; dismiss() hides the card, stores that, then hides live cards with the same key. Cards
 * find one another through the set in PageIntroBands, which they join when made and leave when
 * destroyed.
 */
#include "page_intro_state.h"

#include "storage/preference_store.h"

PageIntroState::PageIntroState(PageIntroBands* bands, QObject* parent)
    : QObject(parent)
    , m_bands(bands)
{
    if (m_bands) m_bands->m_live.insert(this);
}

PageIntroState::~PageIntroState()
{
    // The bands object may already be gone; while it lives, its set must not keep a destroyed card
    // for dismiss() to walk over.
    if (m_bands) m_bands->m_live.remove(this);
}

void PageIntroState::setPageKey(const QString& key)
{
    // While pending, even an unchanged key goes on to load(), so an empty first key still settles
    // the state.
    if (key == m_pageKey && m_dismissal != Dismissal::pending) return;
    m_pageKey = key;
    Q_EMIT pageKeyChanged();
    load();
}

void PageIntroState::load()
{
    bool hidden = false;
    try {
        PreferenceStore* store = preferences();
        hidden = store && store->getBool(prefsKey(m_pageKey)).value_or(false);
    } catch (...) {
        hidden = false; // a failed read shows the band
    }
    setDismissal(hidden ? Dismissal::hidden : Dismissal::shown);
}

void PageIntroState::setDismissal(Dismissal value)
{
    if (value == m_dismissal) return;
    m_dismissal = value;
    Q_EMIT dismissalChanged();
}

void PageIntroState::dismiss()
{
    setDismissal(Dismissal::hidden);
    try {
        if (PreferenceStore* store = preferences()) store->setBool(prefsKey(m_pageKey), true);
    } catch (...) {
        // The band stays hidden for this card's life and comes back next time.
    }
    if (!m_bands) return;
    for (PageIntroState* other : std::as_const(m_bands->m_live)) {
        // Calls setDismissal, not dismiss(), so the choice is not written again for each card.
        if (other != this && other->m_pageKey == m_pageKey) other->setDismissal(Dismissal::hidden);
    }
}

void PageIntroState::setTitle(const QString& text)
{
    if (text == m_title) return;
    m_title = text;
    Q_EMIT textsChanged();
}

void PageIntroState::setEyebrow(const QString& text)
{
    if (text == m_eyebrow) return;
    m_eyebrow = text;
    Q_EMIT textsChanged();
}

void PageIntroState::setExample(const QString& text)
{
    if (text == m_example) return;
    m_example = text;
    Q_EMIT textsChanged();
}

QString PageIntroState::exampleText() const
{
    const QString trimmed = m_example.trimmed();
    return trimmed.isEmpty() ? QString() : QStringLiteral("e.g., ") + trimmed;
}
