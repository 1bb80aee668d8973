#pragma once

#include "features/settings/notifications/notification_preferences.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppNavigator;
class NotificationPatchQueue;
class NotificationPreferencesRepository;
class VoicePreferencesRepository;

// The category cards: the configurable catalogue entries in catalogue order, each over its
// stored preferences or its defaults.
class NotificationCategoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its controller")
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        LabelRole,
        DescriptionRole,
        PushRole,
        EmailRole,
        InAppRole,
        BreachesRole,
        SliderShownRole,
        ScoreRole,       // the score the text and label give
        SliderValueRole, // the thumb: the score within 5 to 10
    };
    struct Card {
        NotificationCategoryCatalogEntry entry;
        CategoryPrefs prefs;
    };
    using QAbstractListModel::QAbstractListModel;

    // Rebuilt when the catalogue changes; otherwise each card is updated in place.
    void show(const QList<NotificationCategoryCatalogEntry>& catalog, const NotificationPrefs& prefs);
    const Card* card(int row) const { return row >= 0 && row < m_cards.size() ? &m_cards.at(row) : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Card> m_cards;
};

// The notifications settings page: every change shows at once and is saved in the background
// (notifications through the feature's patch queue, the call-note switch at once).
class NotificationsSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(NotificationCategoryModel* categories READ categories CONSTANT)
    Q_PROPERTY(bool quietEnabled READ quietEnabled NOTIFY changed)
    Q_PROPERTY(int quietStartMinutes READ quietStartMinutes NOTIFY changed)
    Q_PROPERTY(int quietEndMinutes READ quietEndMinutes NOTIFY changed)
    Q_PROPERTY(QString quietStartText READ quietStartText NOTIFY changed)
    Q_PROPERTY(QString quietEndText READ quietEndText NOTIFY changed)
    Q_PROPERTY(bool pushSuppressed READ pushSuppressed NOTIFY changed)
    Q_PROPERTY(bool emailSuppressed READ emailSuppressed NOTIFY changed)
    Q_PROPERTY(bool digestEnabled READ digestEnabled NOTIFY changed)
    Q_PROPERTY(int morningHour READ morningHour NOTIFY changed)
    Q_PROPERTY(int middayHour READ middayHour NOTIFY changed)
    Q_PROPERTY(int eveningHour READ eveningHour NOTIFY changed)
    Q_PROPERTY(bool transcriptDisclosure READ transcriptDisclosure NOTIFY changed)
    Q_PROPERTY(bool transcriptSaving READ transcriptSaving NOTIFY changed)
public:
    enum class Channel { Push, Email, InApp };
    Q_ENUM(Channel)
    enum class DigestSlot { Morning, Midday, Evening };
    Q_ENUM(DigestSlot)

    NotificationsSettingsController(NotificationPreferencesRepository& notifications, VoicePreferencesRepository& voice,
                                    NotificationPatchQueue& queue, AppNavigator* navigator, QObject* parent = nullptr);
    // Changes still waiting are sent now; their reply touches nothing here.
    ~NotificationsSettingsController() override;

    PageView::State view() const;
    QString errorText() const { return m_error.value_or(QString()); }
    bool saving() const;
    NotificationCategoryModel* categories() { return &m_categories; }
    const std::optional<NotificationPrefs>& prefs() const { return m_prefs; }

    bool quietEnabled() const { return m_prefs && m_prefs->quietHours.enabled; }
    int quietStartMinutes() const { return m_prefs ? clampMinutes(m_prefs->quietHours.startMinutes) : 0; }
    int quietEndMinutes() const { return m_prefs ? clampMinutes(m_prefs->quietHours.endMinutes) : 0; }
    QString quietStartText() const { return timeText(quietStartMinutes()); }
    QString quietEndText() const { return timeText(quietEndMinutes()); }
    bool pushSuppressed() const { return m_prefs && m_prefs->quietHours.suppressedChannels.contains(QStringLiteral("push")); }
    bool emailSuppressed() const { return m_prefs && m_prefs->quietHours.suppressedChannels.contains(QStringLiteral("email")); }
    bool digestEnabled() const { return m_prefs && m_prefs->digest.emailEnabled; }
    int morningHour() const { return m_prefs ? m_prefs->digest.morningHour : 0; }
    int middayHour() const { return m_prefs ? m_prefs->digest.middayHour : 0; }
    int eveningHour() const { return m_prefs ? m_prefs->digest.eveningHour : 0; }
    bool transcriptDisclosure() const { return m_transcript; }
    bool transcriptSaving() const { return m_transcriptSaving; }

    // A minute count within one day (0 to 1439).
    static int clampMinutes(int minutes) { return qBound(0, minutes, 1439); }
    // The time of day in the system's short form.
    Q_INVOKABLE static QString timeText(int minutes);
    Q_INVOKABLE static QString hourText(int hour) { return timeText(qBound(0, hour, 23) * 60); }

    // Loads the notification settings again (not the call setting).
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setChannel(int row, Channel channel, bool on);
    // The slider's value, brought to the nearest whole score.
    Q_INVOKABLE void setScore(int row, double value);
    Q_INVOKABLE void setQuietEnabled(bool on);
    Q_INVOKABLE void setQuietStart(int hours, int minutes);
    Q_INVOKABLE void setQuietEnd(int hours, int minutes);
    // Removes the channel word from the silent ones when present, else appends it.
    Q_INVOKABLE void toggleSuppressed(const QString& channel);
    Q_INVOKABLE void setDigestEnabled(bool on);
    // Only the hour is kept.
    Q_INVOKABLE void setDigestTime(DigestSlot slot, int hours, int minutes);
    Q_INVOKABLE void setTranscriptDisclosure(bool on);
    Q_INVOKABLE void openAutomaticReplies();

Q_SIGNALS:
    void changed();
    void savingChanged();
    // A save failed: the short message bar at the bottom of the window.
    void messageShown(const QString& text);

private:
    void loadNotifications();
    void loadVoice();
    void showPrefs(NotificationPrefs prefs);
    void updateCategory(int row, const CategoryPrefs& prefs);
    void updateQuietHours(const QuietHours& quiet);
    void updateDigest(const DigestPrefs& digest);

    NotificationPreferencesRepository& m_notifications;
    VoicePreferencesRepository& m_voice;
    NotificationPatchQueue& m_queue;
    QPointer<AppNavigator> m_navigator;
    NotificationCategoryModel m_categories;
    QList<NotificationCategoryCatalogEntry> m_catalog;
    std::optional<NotificationPrefs> m_prefs;
    std::optional<QString> m_error;
    bool m_loading = true;
    int m_loadGeneration = 0;
    bool m_transcript = false;
    bool m_transcriptSaving = false;
};
