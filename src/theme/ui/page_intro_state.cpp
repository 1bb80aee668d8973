#include "page_intro_state.h"

#include "app/app_services.h"
#include "storage/preference_store.h"

#include <QQmlEngine>

#include <QSet>

namespace {
// The bands alive now, so that hiding one hides the others of the same page key.
QSet<PageIntroState*>& livePageIntroStates()
{
    static QSet<PageIntroState*> states;
    return states;
}
} // namespace

PageIntroState::PageIntroState(QObject* parent) : QObject(parent) { livePageIntroStates().insert(this); }

PageIntroState::PageIntroState(PreferenceStore& preferences, QObject* parent)
    : PageIntroState(parent)
{
    m_preferences = &preferences;
}

void PageIntroState::classBegin()
{
    if (m_preferences) return;
    if (AppServices* services = AppServices::of(qmlEngine(this))) m_preferences = &services->preferences();
}

PageIntroState::~PageIntroState() { livePageIntroStates().remove(this); }

void PageIntroState::setPageKey(const QString& key)
{
    if (key == m_pageKey && m_dismissal != Dismissal::pending) return;
    m_pageKey = key;
    Q_EMIT pageKeyChanged();
    load();
}

void PageIntroState::load()
{
    bool hidden = false;
    try {
        hidden = m_preferences && m_preferences->getBool(prefsKey(m_pageKey)).value_or(false);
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
        if (m_preferences) m_preferences->setBool(prefsKey(m_pageKey), true);
    } catch (...) {
        // The band stays hidden for this card's life and comes back next time.
    }
    for (PageIntroState* other : livePageIntroStates()) {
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
