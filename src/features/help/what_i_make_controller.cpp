/*
 * Loads a list of skills, turns it into rows grouped by category, and switches single skills ahead
 * of the server's answer. load and toggle set the state, emit changed and detach a coroutine,
 * fetch or save, which settles the result and emits again. Both coroutines check that the
 * controller still exists before touching it after their wait. m_generation lets just the newest
 * load take effect, and m_saving holds the keys whose change is under way.
 */
#include "features/help/what_i_make_controller.h"

#include "app/toast_queue.h"
#include "features/work_items/skills_client.h"
#include "utils/async.h"

#include <QPointer>

// The permission is asked once, here, so a later change does not reach this controller. Without a
// canManage function nothing can be switched.
WhatIMakeController::WhatIMakeController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_client(needs.skills)
    , m_toasts(needs.toasts)
    , m_canManage(needs.canManage ? needs.canManage() : false)
{
}

WhatIMakeController::~WhatIMakeController() = default;

void WhatIMakeController::load()
{
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    // Numbers each load: if a second starts during the first, the reply to 1 finds m_generation at
    // 2 and is dropped, even when it comes last.
    detach(fetch(++m_generation), QStringLiteral("[WhatIMakePage] load"));
}

QCoro::Task<void> WhatIMakeController::fetch(quint64 generation)
{
    const QPointer<WhatIMakeController> self(this);
    SkillsClient& client = m_client;
    try {
        auto pending = client.list();
        QList<SkillCatalogItem> skills = co_await std::move(pending);
        // Leaves m_loading raised on purpose: the newer load lowers it.
        if (!self || self->m_generation != generation) co_return;
        self->m_skills = std::move(skills);
    } catch (...) {
        if (!self || self->m_generation != generation) co_return;
        // What was shown stays under the error.
        self->m_error = QStringLiteral("Could not load. Pull down to try again.");
    }
    self->m_loading = false;
    Q_EMIT self->changed();
}

// Overwrites in place, so the order is kept; a key no longer in the list is not added back.
void WhatIMakeController::replace(const SkillCatalogItem& skill)
{
    for (SkillCatalogItem& held : m_skills) {
        if (held.key == skill.key) held = skill;
    }
}

void WhatIMakeController::toggle(const QString& key)
{
    if (!m_canManage || m_saving.contains(key)) return;
    const auto found = std::find_if(m_skills.cbegin(), m_skills.cend(), [&key](const SkillCatalogItem& s) { return s.key == key; });
    if (found == m_skills.cend()) return;
    // A copy, since replace is about to overwrite the record that found points at.
    const SkillCatalogItem previous = *found;
    const bool enabled = !previous.isEnabled;
    m_saving.insert(key);
    replace(previous.withEnabled(enabled));
    Q_EMIT changed();
    detach(save(previous, enabled), QStringLiteral("[WhatIMakePage] toggle"));
}

// previous is taken by value so that it lives through the wait for the rollback.
QCoro::Task<void> WhatIMakeController::save(SkillCatalogItem previous, bool enabled)
{
    const QPointer<WhatIMakeController> self(this);
    SkillsClient& client = m_client;
    bool ok = false;
    SkillCatalogItem saved;
    try {
        auto pending = client.setEnabled(previous.key, enabled);
        saved = co_await std::move(pending);
        ok = true;
    } catch (...) {
        ok = false;
    }
    if (!self) co_return;
    if (ok) {
        self->replace(saved);
    } else {
        self->replace(previous);
        self->m_toasts.show(QStringLiteral("Could not save. Please try again."), {}, ToastVariant::error);
    }
    self->m_saving.remove(previous.key);
    Q_EMIT self->changed();
}

PageView::State WhatIMakeController::view() const
{
    // Loading goes first, so a reload hides the old rows and any error. It is true from
    // construction, before start is called.
    if (m_loading) return PageView::State::Loading;
    if (m_error) return PageView::State::Error;
    return m_skills.isEmpty() ? PageView::State::Empty : PageView::State::Ready;
}

QString WhatIMakeController::categoryLabel(const QString& category)
{
    if (category.isEmpty()) return {};
    return category.left(1).toUpper() + category.mid(1);
}

QVariantList WhatIMakeController::rows() const
{
    // Categories keep the order in which they first appear: skills of b, a, b give b with two
    // skills, then a with one.
    QStringList categories;
    for (const SkillCatalogItem& skill : m_skills) {
        if (!categories.contains(skill.category)) categories << skill.category;
    }
    QVariantList rows;
    for (const QString& category : categories) {
        rows << QVariantMap{{QStringLiteral("kind"), QStringLiteral("category")}, {QStringLiteral("text"), categoryLabel(category)}};
        for (const SkillCatalogItem& skill : m_skills) {
            if (skill.category != category) continue;
            rows << QVariantMap{{QStringLiteral("kind"), QStringLiteral("skill")},
                                {QStringLiteral("key"), skill.key},
                                {QStringLiteral("label"), skill.label},
                                {QStringLiteral("description"), skill.description},
                                {QStringLiteral("enabled"), skill.isEnabled},
                                {QStringLiteral("switchable"), m_canManage && !m_saving.contains(skill.key)}};
        }
    }
    return rows;
}
