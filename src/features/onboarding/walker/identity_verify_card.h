#pragma once

// Behind the identity card: who the service thinks the user is (a hint the host gives, or one
// read from the walker), confirmed with "Yes, that's me" or completed with a few words of
// context sent to the research context. Once confirmed the card hides for good and tells its
// host through `confirmed`.

#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/walker/walker_records.h"
#include "app/app_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace identity_card {
struct HintRow {
    QString label;
    QString value;
    bool operator==(const HintRow&) const = default;
};
// "@" in front unless the handle already starts with it.
QString shownHandle(const QString& handle);
// Without a leading "http://" or "https://" and without one trailing "/".
QString shownWebsite(const QString& website);
// "Name", one row per handle under its platform word, "Website", "Role": the known ones, in order.
QList<HintRow> rowsOf(const IdentityHint& hint);
} // namespace identity_card

class IdentityVerifyCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
    // Whether the card takes space: not while loading, without a hint, or once done.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The hint's rows: label, value.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    // "Yes, that's me" is offered outside the context field, and beside it once the context was refused.
    Q_PROPERTY(bool confirmOffered READ confirmOffered NOTIFY changed)
    Q_PROPERTY(QString contextText READ contextText WRITE setContextText NOTIFY changed)
    Q_PROPERTY(QString contextError READ contextError NOTIFY changed)
public:
    static constexpr const char* kContextRefused = "I couldn't save that. Please try again.";

    // Without a walker client from its host, the card makes its own over the root.
    explicit IdentityVerifyCardController(AppServices& services, QObject* parent = nullptr);

    // The host's walker client; without one the card makes its own by the construction rule.
    void setWalker(OnboardingWalkerApi walker) { m_walker = std::move(walker); }
    // A hint from the host: shown as it is (none hides the card), never fetched again.
    void setHint(std::optional<IdentityHint> hint);

    bool shown() const;
    bool loading() const { return m_loading; }
    QVariantList rows() const;
    bool editing() const { return m_editing; }
    bool submitting() const { return m_submitting; }
    bool confirmOffered() const { return !m_editing || !m_contextError.isEmpty(); }
    QString contextText() const { return m_contextText; }
    void setContextText(const QString& text);
    QString contextError() const { return m_contextError; }

    // Shows the host's hint, or reads one from the walker when none was given (once, when the
    // card is first shown).
    Q_INVOKABLE void open();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void addContext();
    // Closes the field; the typed text stays for the next time.
    Q_INVOKABLE void cancelContext();
    Q_INVOKABLE void submitContext();

Q_SIGNALS:
    void changed();
    // Once, after the card has hidden itself.
    void confirmed();

private:
    OnboardingWalkerApi walker();

    AppServices& m_services;
    std::optional<OnboardingWalkerApi> m_walker;
    std::optional<IdentityHint> m_hint;
    bool m_hintGiven = false;
    bool m_opened = false;
    bool m_loading = false;
    bool m_done = false;
    bool m_editing = false;
    bool m_submitting = false;
    QString m_contextText;
    QString m_contextError;
};
