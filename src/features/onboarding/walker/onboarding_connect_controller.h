#pragma once

// Behind the connect page ("/onboarding/connect"): the accounts the server recommends for the
// user's persona, each connected in place (the sign-in window, the connections re-read, the page
// picker, then the reading caption for 3.2 s on the clock), the LinkedIn page to read when the
// LinkedIn account manages several, and the commit of the connected providers to the walker.
// Every way out ends on the walker; the back arrow asks the walker to step back.
//
// Whether an account counts as connected, whether the user may continue and which hint they see
// are pure rules (connect_page) over what the page holds.

#include "features/onboarding/walker/identity_verify_card.h"
#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "services/connections/oauth_connection_service.h"
#include "features/onboarding/walker/walker_records.h"
#include "view_models/loaded.h"

#include <QColor>
#include <QHash>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace connect_page {

// How a provider's tile looks: its name, the colour of its logo square and the white mark drawn
// on it; none for a provider the table does not know.
struct ProviderChrome {
    QString name;
    QColor colour;
    QString iconAsset;
    // The two rows of the conditional page that show a neutral glyph instead of a logo.
    bool glyphOnly = false;
};
std::optional<ProviderChrome> providerChrome(const QString& provider);
// The provider word with its first character upper-cased; "Account" for an empty word.
QString fallbackName(const QString& word);

// The product whose connection makes a persona provider count as connected, for the providers
// connected as a product of another one ("meta_instagram" for "instagram"); none otherwise.
std::optional<QString> countedProduct(const QString& provider);
// A connection per provider word: a later one of the same provider wins.
QHash<QString, bool> connectedMap(const QList<OAuthConnection>& connections);

struct Facts {
    QList<PersonaConnectionEntry> entries;
    QHash<QString, bool> connected;
    QList<ProductConnection> products;
    bool loading = false;
    bool submitting = false;
    bool companyChoiceNeeded = false;
    bool companyConfirmed = false;
    bool companiesLoading = false;

    bool isConnected(const QString& provider) const;
    // A company choice is needed, none is confirmed and the companies are not loading.
    bool companyPending() const { return companyChoiceNeeded && !companyConfirmed && !companiesLoading; }
};
bool canContinue(const Facts& facts);
// The hint under a blocked "Continue"; empty while continuing is allowed or a commit runs.
QString continueHint(const Facts& facts);
// The providers of the connected entries, in entry order.
QStringList selectedProviders(const Facts& facts);

} // namespace connect_page

// What the page reads when it opens: the persona's connections and the user's connections and
// products.
struct ConnectPageRead {
    QList<PersonaConnectionEntry> entries;
    QList<OAuthConnection> connections;
    QList<ProductConnection> products;
};

class OnboardingConnectController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    // The identity card the page shows above the tiles.
    Q_PROPERTY(IdentityVerifyCardController* identityCard READ identityCard CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One map per entry: provider, name, colour, iconAsset, hasLogo, badge, rationale, trailing,
    // connectEnabled, caption.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool pickerShown READ pickerShown NOTIFY changed)
    // How many tiles come before the LinkedIn page picker: up to the last LinkedIn tile, or all
    // of them when no LinkedIn tile is listed; -1 while the picker is hidden.
    Q_PROPERTY(int pickerSplit READ pickerSplit NOTIFY changed)
    // The tiles above the picker (all of them while it is hidden) and those below it.
    Q_PROPERTY(QVariantList tilesAbovePicker READ tilesAbovePicker NOTIFY changed)
    Q_PROPERTY(QVariantList tilesBelowPicker READ tilesBelowPicker NOTIFY changed)
    Q_PROPERTY(PickerForm pickerForm READ pickerForm NOTIFY changed)
    // One map per option: slug, displayName, isCompany, selected.
    Q_PROPERTY(QVariantList companyOptions READ companyOptions NOTIFY changed)
    // "I'll read Acme." once a page is confirmed.
    Q_PROPERTY(QString confirmedLine READ confirmedLine NOTIFY changed)
    Q_PROPERTY(QString companyError READ companyError NOTIFY changed)
    Q_PROPERTY(bool companySaving READ companySaving NOTIFY changed)
    Q_PROPERTY(bool canConfirmCompany READ canConfirmCompany NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QString continueHint READ continueHint NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
public:
    enum class View { Loading, Error, Empty, List };
    Q_ENUM(View)
    enum class Badge { None, Required, Group, Recommended };
    Q_ENUM(Badge)
    enum class Trailing { Connect, Spinner, Connected };
    Q_ENUM(Trailing)
    enum class PickerForm { Choosing, Fetching, Confirmed };
    Q_ENUM(PickerForm)

    static constexpr const char* kCaption = "Reading your recent posts now.";
    static constexpr const char* kCompanySaveFailed = "Couldn't save that choice. Please try again.";
    static constexpr const char* kCommitFailed = "I couldn't save that. Please try again.";
    static constexpr int kCaptionMs = 3200;
    explicit OnboardingConnectController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingConnectController() override;

    View view() const;
    IdentityVerifyCardController* identityCard() const { return m_identityCard; }
    QString errorText() const { return m_commitError.value_or(m_read.error()); }
    QVariantList tiles() const;
    bool pickerShown() const;
    int pickerSplit() const;
    QVariantList tilesAbovePicker() const;
    QVariantList tilesBelowPicker() const;
    PickerForm pickerForm() const;
    QVariantList companyOptions() const;
    QString confirmedLine() const;
    QString companyError() const { return m_companyError; }
    bool companySaving() const { return isBusy(CompanySave); }
    bool canConfirmCompany() const { return m_selectedSlug.has_value() && !isBusy(CompanySave); }
    bool canContinue() const { return connect_page::canContinue(facts()); }
    QString continueHint() const { return connect_page::continueHint(facts()); }
    bool submitting() const { return isBusy(Commit); }
    QString connectingProvider() const { return m_connecting.value_or(QString()); }
    QString justConnected() const { return m_justConnected.value_or(QString()); }
    QString selectedSlug() const { return m_selectedSlug.value_or(QString()); }
    bool companyConfirmed() const { return m_companyConfirmed; }
    bool isConnected(const QString& provider) const { return facts().isConnected(provider); }

    // Opens the page: the walker client, the foreground listener and the load.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void connectProvider(const QString& provider);
    Q_INVOKABLE void selectCompany(const QString& slug);
    Q_INVOKABLE void confirmCompany();
    Q_INVOKABLE void continueOnboarding();
    // "Skip for now, I'll connect later" and the empty view's "Keep going".
    Q_INVOKABLE void skip();
    // The back arrow: the walker when it stepped back, else the persona pick.
    Q_INVOKABLE void back();

protected:
    void returnedToForeground() override { refreshConnections(); }

private:
    IdentityVerifyCardController* m_identityCard;
    // The kinds of operation, each with its own busy flag.
    enum Op { Commit, Companies, CompanySave, Leaving };

    connect_page::Facts facts() const;
    void load();
    // Each change of the read: a good answer replaces the entries, connections and products.
    void readChanged();
    // Before the first answer and while a read runs.
    bool reading() const { return m_read.loading() || (!m_read.hasValue() && !m_read.failed()); }
    void refreshConnections();
    QCoro::Task<void> refreshed();
    void fetchCompanies();
    void showCaption(const QString& provider);
    void commit(QStringList providers, bool skipped);
    QString professionType() const;

    Loaded<ConnectPageRead> m_read{this, QStringLiteral("OnboardingConnect"), [this] { readChanged(); }};
    QList<PersonaConnectionEntry> m_entries;
    QHash<QString, bool> m_connected;
    QList<ProductConnection> m_products;
    // The failure of the last commit, until the next read.
    std::optional<QString> m_commitError;
    std::optional<QString> m_connecting;
    bool m_scrapeRequested = false;
    std::optional<QString> m_justConnected;
    int m_captionGeneration = 0;
    bool m_companyChoiceNeeded = false;
    QList<LinkedInCompanyOption> m_companyOptions;
    std::optional<QString> m_selectedSlug;
    bool m_companyConfirmed = false;
    QString m_companyError;
};
