#pragma once

// The states of the three prerequisite cards: an account to connect, a source to choose (or
// connect) and a subject to create. Each reads its payload object once and gives what Approve
// sends through composeEditedPayload().

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppServices;
class ToastQueue;

namespace prerequisite_links {

// What a connection card may do with the start address the assistant sent.
enum class StartAddressUse { route, external, none };
// A route only when it is one of the connected-accounts routes; outside only an https address
// of the authentication host or of a known sign-in provider; anything else is not followed.
StartAddressUse useOf(const QString& startAddress);
bool isConnectedAccountsRoute(const QString& location);
bool isSignInHost(const QUrl& url);

// How the cards of a composition root reach the app; a test hands in its own. An empty hook
// is the app's own.
struct Hooks {
    std::function<void(const QString& location)> pushRoute;
    std::function<bool(const QUrl& url)> openExternal;
    std::function<void(const QString& message)> showMessage;
};
Hooks& hooksOf(AppServices& services);

// The route every card falls back on when an account cannot be connected in place.
QString accountsRoute();
// Pushes a route on the router of the root given (the page goes back to the chat); nothing
// without a root.
void pushRoute(AppServices* services, const QString& location);
// Opens an address outside the app through the root's URL opener (false when it could not be
// opened, or without a root).
bool openExternal(AppServices* services, const QUrl& url);
// A transient line on the window's message bar (the toast queue given) for 4 s; dropped while the
// window has none, or without a queue. The hooks of the root given come first.
enum class MessageTone { error, info };
void showMessage(AppServices* services, ToastQueue* toasts, const QString& message,
                 MessageTone tone = MessageTone::error);

} // namespace prerequisite_links

// "google_ads" gives "Google Ads": split at "_", each piece's first character upper-cased.
QString prerequisiteWordLabel(const QString& word);

class ConnectionPrerequisiteCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString providerLabel READ providerLabel CONSTANT)
    Q_PROPERTY(QString reason READ reason CONSTANT)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString rowText READ rowText NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    // services: the root whose router the card sends to the connected accounts.
    ConnectionPrerequisiteCardState(Json payload, AppServices* services, QObject* parent = nullptr);
    // Where a failed connection is told (the composition root's toasts); none: nowhere.
    void setToasts(ToastQueue* toasts);

    QString provider() const;
    std::optional<QString> oauthInitiateUrl() const;
    QString reason() const;
    QString providerLabel() const { return providerLabelOf(provider()); }
    bool connecting() const { return m_connecting; }
    bool connected() const { return m_connected; }
    QString rowText() const;
    QString note() const;
    bool valid() const { return true; }

    // The connect row's tap; does nothing while connecting or once connected.
    Q_INVOKABLE void openConnectFlow();
    QCoro::Task<void> runConnectFlow();

    // {"provider", optional "oauthInitiateUrl"}.
    Json composeEditedPayload() const;

    static QString providerLabelOf(const QString& provider);

Q_SIGNALS:
    void changed();

private:
    QPointer<AppServices> m_services;
    QPointer<ToastQueue> m_toasts;
    Json m_payload;
    bool m_connecting = false;
    bool m_connected = false;
};

class SourceAdapterPrerequisiteCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString chipLabel READ chipLabel CONSTANT)
    Q_PROPERTY(QString headerSentence READ headerSentence CONSTANT)
    Q_PROPERTY(QString sourceIntent READ sourceIntent CONSTANT)
    // Single (one candidate), List or Connect.
    Q_PROPERTY(Choice choice READ choice CONSTANT)
    // { id, label, selected, bestMatch } in the shown order.
    Q_PROPERTY(QVariantList candidateRows READ candidateRows NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString rowText READ rowText NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    struct Candidate {
        QString id;
        QString label;
        std::optional<double> confidence;
    };

    // services: the root whose router the card sends to the connected accounts.
    SourceAdapterPrerequisiteCardState(Json payload, AppServices* services, QObject* parent = nullptr);
    // Where a failed connection is told (the composition root's toasts); none: nowhere.
    void setToasts(ToastQueue* toasts);

    QString adapterKind() const;
    QString sourceIntent() const;
    QString channelLabel() const;
    // Objects with an id and a label, best confidence first (a missing one counts as 0).
    QList<Candidate> candidates() const;
    bool isConnectionKind() const { return adapterKind().toLower() == QLatin1String("connection"); }
    QString displayLabel() const;
    QString chipLabel() const;
    QString headerSentence() const;
    enum class Choice { Single, List, Connect };
    Q_ENUM(Choice)
    Choice choice() const
    {
        const QString mode = choiceMode();
        if (mode == QLatin1String("list")) return Choice::List;
        return mode == QLatin1String("connect") ? Choice::Connect : Choice::Single;
    }
    // "single", "list" or "connect", for logs and tests.
    QString choiceMode() const;
    QVariantList candidateRows() const;
    QString selectedId() const { return m_selectedId.value_or(QString()); }
    bool connecting() const { return m_connecting; }
    bool connected() const { return m_connected; }
    QString rowText() const;
    QString note() const;
    bool valid() const { return true; }

    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void connectSource();
    QCoro::Task<void> runConnect();

    // "adapterKind", "sourceIntent", "selectedCandidateId", each only when not empty.
    Json composeEditedPayload() const;

    static QString adapterKindLabel(const QString& kind);

Q_SIGNALS:
    void changed();

private:
    QPointer<AppServices> m_services;
    QPointer<ToastQueue> m_toasts;
    QString composeWhySentence(const QString& label) const;
    Json m_payload;
    std::optional<QString> m_selectedId;
    bool m_connecting = false;
    bool m_connected = false;
};

class SubjectCreatePrerequisiteCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QString reason READ reason CONSTANT)
    // { label, value } per hint, in the payload's order.
    Q_PROPERTY(QVariantList hintRows READ hintRows CONSTANT)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    SubjectCreatePrerequisiteCardState(Json payload, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString category() const { return m_category; }
    QString categoryLabel() const { return categoryLabelOf(m_category); }
    QVariantList categoryOptions() const;
    QString reason() const;
    QVariantList hintRows() const;
    bool valid() const { return true; }

    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setCategory(const QString& category);

    // {"category", "proposedName", and "hintFields" when the payload has an object there}.
    Json composeEditedPayload() const;

    static QString categoryLabelOf(const QString& category);
    static const QStringList& categories();

Q_SIGNALS:
    void changed();

private:
    Json m_payload;
    QString m_name;
    QString m_category;
};
