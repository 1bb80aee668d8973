#pragma once

// The card of an "oauth" substep: connect one outside account (X, LinkedIn or Meta) in place,
// confirm a connection finished in the browser ("I've connected"), offer the page picker when
// the service says pages must still be chosen, and commit {"provider": the configured word,
// "connected": true}. Any other provider word shows only the unsupported view.
//
// An attempt and a check may run side by side; whichever succeeds first commits, and the other
// stops at its next step once the card is gone.

#include "services/connections/oauth_connect_launcher.h"
#include "features/onboarding/walker/substeps/substep_cards.h"

#include <QPointer>

#include <optional>

class AppServices;

struct OAuthProviderMeta {
    QString label;
    QString tileColor; // "#RRGGBB"
    QString icon;      // asset path
};

class OauthSubstepCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(QString provider READ provider CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString tileColor READ tileColor CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(bool launched READ launched NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString launchText READ launchText NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
public:
    static constexpr const char* kConnectFailed =
        "Couldn't connect. Try again, or tap \"I've connected\" below if it went through.";
    static constexpr const char* kChoosePages = "Connected. Choose which pages to bring in.";

    OauthSubstepCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, AppServices* services,
                          QObject* parent = nullptr);

    // The table's row for a word (looked up lower-cased); none for any other.
    static std::optional<OAuthProviderMeta> metaOf(const QString& provider);

    bool supported() const { return m_meta.has_value(); }
    QString provider() const { return m_provider; }
    QString label() const { return m_meta ? m_meta->label : QString(); }
    QString tileColor() const { return m_meta ? m_meta->tileColor : QString(); }
    QString icon() const { return m_meta ? m_meta->icon : QString(); }
    bool launched() const { return m_launched; }
    bool connecting() const { return m_connecting; }
    bool checking() const { return m_checking; }
    QString error() const { return m_error.value_or(QString()); }
    QString info() const { return m_info.value_or(QString()); }
    QString subtitle() const;
    QString launchText() const;
    QString confirmText() const;

    Q_INVOKABLE void connectAccount();
    Q_INVOKABLE void confirm();
    void submit(const QVariantMap&) override { }

Q_SIGNALS:
    void changed();

private:
    void finish();

    QPointer<AppServices> m_services;
    QString m_provider;
    std::optional<OAuthProviderMeta> m_meta;
    std::optional<OAuthConnectTarget> m_target;
    bool m_launched = false;
    bool m_connecting = false;
    bool m_checking = false;
    bool m_committed = false;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
};
