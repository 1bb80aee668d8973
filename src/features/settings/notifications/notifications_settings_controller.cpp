#include "features/settings/notifications/notifications_settings_controller.h"

#include "app/navigator.h"
#include "features/settings/notifications/notification_patch_queue.h"
#include "features/settings/notifications/preference_repositories.h"
#include "utils/async.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {
constexpr int kSliderMin = 5;
constexpr int kSliderMax = 10;
const char* const kSaveFallback = "I couldn't save that — try again.";
} // namespace

void NotificationCategoryModel::show(const QList<NotificationCategoryCatalogEntry>& catalog, const NotificationPrefs& prefs)
{
    QList<Card> cards;
    for (const NotificationCategoryCatalogEntry& entry : catalog) {
        if (!entry.userConfigurable) continue;
        cards.append({entry, prefs.category(entry.key).value_or(entry.defaultPrefs())});
    }
    const bool sameRows = cards.size() == m_cards.size()
        && std::equal(cards.begin(), cards.end(), m_cards.begin(), [](const Card& a, const Card& b) { return a.entry == b.entry; });
    if (!sameRows) {
        beginResetModel();
        m_cards = std::move(cards);
        endResetModel();
        return;
    }
    for (int row = 0; row < cards.size(); ++row) {
        if (cards[row].prefs == m_cards[row].prefs) continue;
        m_cards[row].prefs = cards[row].prefs;
        Q_EMIT dataChanged(index(row), index(row));
    }
}

int NotificationCategoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cards.size()); }

QVariant NotificationCategoryModel::data(const QModelIndex& index, int role) const
{
    const Card* c = card(index.row());
    if (!index.isValid() || !c) return {};
    const int score = c->prefs.minRelevanceScore.value_or(c->entry.defaultMinRelevance.value_or(kSliderMin));
    switch (role) {
    case KeyRole: return c->entry.key;
    case LabelRole: return c->entry.label;
    case DescriptionRole: return c->entry.description;
    case PushRole: return c->prefs.push;
    case EmailRole: return c->prefs.email;
    case InAppRole: return c->prefs.inApp;
    case BreachesRole: return c->entry.breachesQuietHours;
    case SliderShownRole: return c->entry.defaultMinRelevance.has_value();
    case ScoreRole: return score;
    case SliderValueRole: return qBound(kSliderMin, score, kSliderMax);
    }
    return {};
}

QHash<int, QByteArray> NotificationCategoryModel::roleNames() const
{
    return {{KeyRole, "key"},       {LabelRole, "label"},           {DescriptionRole, "description"}, {PushRole, "push"},
            {EmailRole, "email"},   {InAppRole, "inApp"},           {BreachesRole, "breaches"},       {SliderShownRole, "sliderShown"},
            {ScoreRole, "score"},   {SliderValueRole, "sliderValue"}};
}

NotificationsSettingsController::NotificationsSettingsController(NotificationPreferencesRepository& notifications,
                                                                 VoicePreferencesRepository& voice, NotificationPatchQueue& queue,
                                                                 AppNavigator* navigator, QObject* parent)
    : QObject(parent)
    , m_notifications(notifications)
    , m_voice(voice)
    , m_queue(queue)
    , m_navigator(navigator)
{
    connect(&m_queue, &NotificationPatchQueue::savingChanged, this, &NotificationsSettingsController::savingChanged);
    connect(&m_queue, &NotificationPatchQueue::saved, this, [this](const NotificationPrefs& prefs) { showPrefs(m_queue.withPending(prefs)); });
    connect(&m_queue, &NotificationPatchQueue::failed, this, &NotificationsSettingsController::messageShown);
    // Both loads start together; neither waits for the other.
    loadNotifications();
    loadVoice();
}

NotificationsSettingsController::~NotificationsSettingsController()
{
    disconnect(&m_queue, nullptr, this, nullptr);
    m_queue.flushNow();
}

PageView::State NotificationsSettingsController::view() const
{
    if (m_loading) return PageView::State::Loading;
    if (m_error || !m_prefs) return PageView::State::Error;
    return PageView::State::Ready;
}

bool NotificationsSettingsController::saving() const { return m_queue.saving(); }

QString NotificationsSettingsController::timeText(int minutes)
{
    const int m = clampMinutes(minutes);
    // The system's short form, without seconds (some locales' short form carries them).
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]?s+")));
    return locale.toString(QTime(m / 60, m % 60), format);
}

void NotificationsSettingsController::reload() { loadNotifications(); }

void NotificationsSettingsController::loadNotifications()
{
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    detach([](QPointer<NotificationsSettingsController> self, int generation) -> QCoro::Task<void> {
        std::optional<NotificationPreferencesResponse> reply;
        QString failure;
        try {
            reply = co_await self->m_notifications.fetch();
        } catch (const NotificationPreferencesException& e) {
            failure = e.message();
        } catch (const std::exception&) {
            failure = QStringLiteral("I couldn't load your notification settings.");
        }
        if (!self || generation != self->m_loadGeneration) co_return;
        self->m_loading = false;
        if (reply) {
            self->m_catalog = reply->catalog;
            self->showPrefs(self->m_queue.withPending(reply->prefs));
        } else {
            self->m_error = failure;
            Q_EMIT self->changed();
        }
    }(QPointer<NotificationsSettingsController>(this), generation), QStringLiteral("[NotificationsSettings] load"));
}

void NotificationsSettingsController::loadVoice()
{
    detach([](QPointer<NotificationsSettingsController> self) -> QCoro::Task<void> {
        try {
            const bool value = co_await self->m_voice.fetch();
            if (!self || self->m_transcriptSaving) co_return;
            self->m_transcript = value;
            Q_EMIT self->changed();
        } catch (const std::exception&) {
            // The switch stays off and nothing is said: the call setting is a side matter here.
        }
    }(QPointer<NotificationsSettingsController>(this)), QStringLiteral("[NotificationsSettings] voice"));
}

void NotificationsSettingsController::showPrefs(NotificationPrefs prefs)
{
    m_prefs = std::move(prefs);
    m_categories.show(m_catalog, *m_prefs);
    Q_EMIT changed();
}

void NotificationsSettingsController::updateCategory(int row, const CategoryPrefs& prefs)
{
    const NotificationCategoryModel::Card* card = m_categories.card(row);
    if (!m_prefs || !card) return;
    const QString key = card->entry.key;
    showPrefs(m_prefs->withCategory(key, prefs));
    Json value = Json::object();
    value[key.toStdString()] = prefs.toJson();
    m_queue.add(QStringLiteral("categories"), value);
}

void NotificationsSettingsController::updateQuietHours(const QuietHours& quiet)
{
    if (!m_prefs) return;
    NotificationPrefs next = *m_prefs;
    next.quietHours = quiet;
    showPrefs(std::move(next));
    m_queue.add(QStringLiteral("quietHours"), quiet.toJson());
}

void NotificationsSettingsController::updateDigest(const DigestPrefs& digest)
{
    if (!m_prefs) return;
    NotificationPrefs next = *m_prefs;
    next.digest = digest;
    showPrefs(std::move(next));
    m_queue.add(QStringLiteral("digest"), digest.toJson());
}

void NotificationsSettingsController::setChannel(int row, Channel channel, bool on)
{
    const NotificationCategoryModel::Card* card = m_categories.card(row);
    if (!card) return;
    CategoryPrefs p = card->prefs;
    switch (channel) {
    case Channel::Push: p.push = on; break;
    case Channel::Email: p.email = on; break;
    case Channel::InApp: p.inApp = on; break;
    }
    if (p == card->prefs) return;
    updateCategory(row, p);
}

void NotificationsSettingsController::setScore(int row, double value)
{
    const NotificationCategoryModel::Card* card = m_categories.card(row);
    if (!card) return;
    const int score = int(std::lround(value));
    if (card->prefs.minRelevanceScore == score) return;
    updateCategory(row, card->prefs.copyWith(std::nullopt, std::nullopt, std::nullopt, score));
}

void NotificationsSettingsController::setQuietEnabled(bool on)
{
    if (!m_prefs || m_prefs->quietHours.enabled == on) return;
    QuietHours q = m_prefs->quietHours;
    q.enabled = on;
    updateQuietHours(q);
}

void NotificationsSettingsController::setQuietStart(int hours, int minutes)
{
    if (!m_prefs) return;
    QuietHours q = m_prefs->quietHours;
    q.startMinutes = hours * 60 + minutes;
    updateQuietHours(q);
}

void NotificationsSettingsController::setQuietEnd(int hours, int minutes)
{
    if (!m_prefs) return;
    QuietHours q = m_prefs->quietHours;
    q.endMinutes = hours * 60 + minutes;
    updateQuietHours(q);
}

void NotificationsSettingsController::toggleSuppressed(const QString& channel)
{
    if (!m_prefs) return;
    QuietHours q = m_prefs->quietHours;
    if (q.suppressedChannels.contains(channel)) q.suppressedChannels.removeAll(channel);
    else q.suppressedChannels.append(channel);
    updateQuietHours(q);
}

void NotificationsSettingsController::setDigestEnabled(bool on)
{
    if (!m_prefs || m_prefs->digest.emailEnabled == on) return;
    DigestPrefs d = m_prefs->digest;
    d.emailEnabled = on;
    updateDigest(d);
}

void NotificationsSettingsController::setDigestTime(DigestSlot slot, int hours, int minutes)
{
    Q_UNUSED(minutes);
    if (!m_prefs) return;
    DigestPrefs d = m_prefs->digest;
    switch (slot) {
    case DigestSlot::Morning: d.morningHour = hours; break;
    case DigestSlot::Midday: d.middayHour = hours; break;
    case DigestSlot::Evening: d.eveningHour = hours; break;
    }
    updateDigest(d);
}

void NotificationsSettingsController::setTranscriptDisclosure(bool on)
{
    if (m_transcriptSaving || on == m_transcript) return;
    const bool before = m_transcript;
    m_transcript = on;
    m_transcriptSaving = true;
    Q_EMIT changed();
    detach([](QPointer<NotificationsSettingsController> self, bool on, bool before) -> QCoro::Task<void> {
        std::optional<bool> stored;
        QString failure;
        try {
            stored = co_await self->m_voice.update(on);
        } catch (const VoicePreferencesException& e) {
            failure = e.message();
        } catch (const std::exception&) {
            failure = QString::fromUtf8(kSaveFallback);
        }
        if (!self) co_return;
        self->m_transcriptSaving = false;
        self->m_transcript = stored.value_or(before);
        Q_EMIT self->changed();
        if (!stored) Q_EMIT self->messageShown(failure);
    }(QPointer<NotificationsSettingsController>(this), on, before), QStringLiteral("[NotificationsSettings] transcript"));
}

void NotificationsSettingsController::openAutomaticReplies()
{
    if (m_navigator) m_navigator->go(QStringLiteral("/automatic-replies"));
}
