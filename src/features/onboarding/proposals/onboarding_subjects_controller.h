#pragma once

// Behind the subjects page ("/onboarding/subjects", walker module "subjects", substep "pick"):
// the subjects the server proposes to keep an eye on, each with the accounts (connectors) that
// can feed it. The user ticks subjects, opens the catalogue, adds subjects of their own, connects
// a connector's account in place (a web sign-in, or a set-up page pushed on top and awaited), or
// hands a tool to the service's team (an FDE need), then continues or skips.
//
// A connection counts only as the connection lists say: after a sign-in whose result is
// "success", after a store set-up page once the lists show the slug connected, and after the
// payment set-up page only when it closed with true. Both lists are read again after every
// connect and set-up, and on every return to the foreground.
//
// Leaving the page releases the add-your-own field, then stops hearing the returns to the
// foreground.

#include "features/onboarding/walker/form_text_holder.h"
#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "services/connections/oauth_connection_service.h"
#include "view_models/loaded.h"

#include <QColor>
#include <QHash>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace subjects_page {

// One account that can feed a subject. Read strictly: a key of the wrong kind fails the load.
struct Connector {
    QString slug;
    QString label;     // may be empty
    QString rationale; // may be empty
    bool integrated = false;
    static Connector fromJson(const Json& obj);
};

// One proposed subject (also a catalogue option).
struct Proposal {
    QString id;
    QString label;
    QString category;
    QList<Connector> connectors;          // map items of "connectors"; others skipped
    std::optional<QString> description; // trimmed; empty is none
    std::optional<QString> watchNote;   // trimmed; empty is none
    bool hasDetail() const { return !connectors.isEmpty() || watchNote.has_value(); }
    static Proposal fromJson(const Json& obj);
};
// The map items of a list key of the config (missing: none). A value that is not a list, or an
// item with a key of the wrong kind, fails (json::TypeError).
QList<Proposal> proposalsOf(const Json& config, const char* key);

// Where the web sign-in of a slug goes, and for three slugs the product whose connection counts
// as the slug's (statusProduct).
struct OAuthCall {
    QString provider;
    std::optional<QString> product;
    std::optional<QString> statusProduct;
    bool operator==(const OAuthCall&) const = default;
};
// The page's own table, first matching row wins; none for a slug without a sign-in.
std::optional<OAuthCall> resolveOAuthCall(const QString& slug);
// "razorpay", "app_store_connect", "google_play_console", and every slug with a sign-in.
bool slugHasNativeLaunch(const QString& slug);
// The three slugs whose set-up is a page of the app.
enum class SetupPage { None, Razorpay, AppStoreConnect, GooglePlayConsole };
SetupPage setupPageOf(const QString& slug);
QString setupPageName(SetupPage page);

// The connection test of a slug: for a slug with a status product, that product's connection;
// otherwise a product connection named as the slug, or the connection map's provider.
bool isConnected(const QString& slug, const QHash<QString, bool>& connectionMap, const QList<ProductConnection>& products);

// What a connector row shows at its end: the first row of the table that applies.
enum class Action { Connected, Spinner, Connect, SetUp, OnIt };
Action connectorAction(bool connected, bool busy, bool integrated, bool nativeLaunch, bool setUpRequested);

// The look of a slug's glyph tile.
struct Chrome {
    QString label;
    QString svgAsset;  // white mark drawn on the brand colour; empty for a line-icon tile
    QColor colour;
    char16_t glyph = 0; // the line-icon glyph of a neutral tile
};
// The eleven rows of the table; none for any other slug (the generic tile).
std::optional<Chrome> chromeOf(const QString& slug);
constexpr char16_t kGenericGlyph = 0xE062;
// The label, else the chrome's label, else the slug with its first character upper-cased.
QString displayName(const Connector& connector);

// A request that the service's team set up a tool for one subject.
struct FdeNeed {
    QString subjectLabel;
    std::optional<QString> toolName;
    std::optional<QString> category;
    Json toJson() const; // "subjectLabel", then "toolName" and "category" when not empty
};
// An account connected from this page, on the card of one proposal.
struct ConnectedProvider {
    QString seedId;
    QString provider;
    bool operator==(const ConnectedProvider&) const = default;
    Json toJson() const;
};
// {"picks", "custom"}, plus "fdeNeeds" and "connectedProviders" only when not empty.
Json commitBody(const QStringList& picks, const QStringList& custom, const QList<FdeNeed>& needs,
                const QList<ConnectedProvider>& connected);

// Whether an own subject may be added: empty text does nothing; a text equal, ignoring case, to
// a primary proposal's label or an own subject is a duplicate (catalogue labels are not compared).
enum class CustomCheck { Empty, Duplicate, Accepted };
CustomCheck checkCustom(const QString& trimmed, const QList<Proposal>& proposals, const QStringList& custom);

// What a load reads of the substep's config, all of it before the connection lists are asked
// for: a key of the wrong kind throws and nothing is kept.
struct PageConfig {
    QString title;
    QList<Proposal> proposals;
    QList<Proposal> catalogue;
    bool expandCatalogue = false;
    bool allowCustom = true;
    static PageConfig fromJson(const Json& config, const QString& defaultTitle);
};

// Both connection lists, as the page reads them.
struct ConnectionLists {
    QHash<QString, bool> map;
    QList<ProductConnection> products;
};

} // namespace subjects_page

class OnboardingSubjectsController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // One map per card: id, label, description, ticked, opened, hasDetail, watchNote, striped,
    // setUpRequested and rows (one map per connector: slug, name, rationale, teamNote, action
    // (an Action), actionEnabled, glyphAsset, glyphColour, glyph, last).
    Q_PROPERTY(QVariantList proposals READ proposals NOTIFY changed)
    Q_PROPERTY(QVariantList catalogue READ catalogue NOTIFY changed)
    Q_PROPERTY(bool catalogueShown READ catalogueShown NOTIFY changed)
    Q_PROPERTY(bool catalogueOpen READ catalogueOpen NOTIFY changed)
    Q_PROPERTY(QStringList customItems READ customItems NOTIFY changed)
    Q_PROPERTY(bool allowCustom READ allowCustom NOTIFY changed)
    Q_PROPERTY(QString customText READ customText WRITE setCustomText NOTIFY customTextChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY changed)
    // The subject label the FDE dialog asks about while it is open; empty otherwise.
    Q_PROPERTY(QString fdeLabel READ fdeLabel NOTIFY changed)
public:
    enum class View { Skeleton, Error, List };
    Q_ENUM(View)
    enum class Action { Connected, Spinner, Connect, SetUp, OnIt };
    Q_ENUM(Action)

    static constexpr const char* kModule = "subjects";
    static constexpr const char* kSubstep = "pick";
    static constexpr const char* kDefaultTitle = "What do you want to keep an eye on?";
    static constexpr const char* kDuplicate = "You've already added that one.";
    static constexpr const char* kCommitFailed = "Couldn't save your picks. Try again.";
    static constexpr const char* kSkipFailed = "Couldn't skip. Try again.";
    explicit OnboardingSubjectsController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingSubjectsController() override;

    View view() const;
    QString errorText() const { return m_loadError.value_or(QString()); }
    QString title() const { return m_title; }
    QVariantList proposals() const;
    QVariantList catalogue() const;
    bool catalogueShown() const { return !m_catalogue.isEmpty(); }
    bool catalogueOpen() const { return m_catalogueOpen; }
    QStringList customItems() const { return m_custom; }
    bool allowCustom() const { return m_allowCustom; }
    QString customText() const { return m_customField ? m_customField->text() : QString(); }
    // The add-your-own field's text, released first when the page goes.
    FormTextHolder* customField() const { return m_customField; }
    void setCustomText(const QString& text);
    bool canContinue() const;
    bool busy() const { return isBusy(Commit); }
    bool hintShown() const { return !canContinue() && !busy(); }
    QString fdeLabel() const { return m_fde ? m_fde->label : QString(); }

    // What the tests and the commit read.
    QStringList picks() const { return m_picks; }
    QList<subjects_page::FdeNeed> fdeNeeds() const { return m_needs; }
    QList<subjects_page::ConnectedProvider> connectedProviders() const { return m_connectedProviders; }
    std::optional<QString> connectingSlug() const { return m_connecting; }
    bool isSlugConnected(const QString& slug) const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void toggleProposal(const QString& id);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    Q_INVOKABLE void toggleCatalogue();
    // A row's "Connect", on the card of the proposal (primary or catalogue) with this id.
    Q_INVOKABLE void connectSlug(const QString& slug, const QString& proposalId);
    // A row's "We'll set this up for you": opens the FDE dialog for the proposal's label.
    Q_INVOKABLE void requestSetUp(const QString& slug, const QString& proposalId);
    // The FDE dialog's answer: a confirm with the field's text, or none ("Not now", dismissed).
    Q_INVOKABLE void answerFde(bool confirmed, const QString& toolName = {});
    Q_INVOKABLE void addCustomItem();
    Q_INVOKABLE void removeCustomItem(int index);
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void skip();

Q_SIGNALS:
    void customTextChanged();
    // The view opens the FDE dialog for fdeLabel.
    void fdeRequested();

protected:
    void returnedToForeground() override { refreshConnections(); }

private:
    enum Op { Commit };
    struct FdeAsk {
        QString label;
        QString category;
    };

    // A load reads the walker's state, leaves for the walker when another module is current
    // (the skeleton stays), reads the config, then both connection lists, and shows them all at
    // once. A retry overtakes a load on its way: neither of its reads is taken.
    void load();
    void stateRead();
    void listsRead();
    void loadFailed(const QString& failure);
    void refreshConnections();
    QCoro::Task<void> refreshed();
    void handleFde(const QString& label, const QString& category);
    void launchSetupPage(subjects_page::SetupPage page, QString slug, QString proposalId);
    void recordConnected(const QString& proposalId, const QString& slug);
    const subjects_page::Proposal* findProposal(const QString& id) const;
    bool hasNeedFor(const QString& label) const;
    QVariantList cardsOf(const QList<subjects_page::Proposal>& list) const;

    bool m_loading = true;
    std::optional<QString> m_loadError;
    QString m_title = QString::fromLatin1(kDefaultTitle);
    QList<subjects_page::Proposal> m_proposals;
    QList<subjects_page::Proposal> m_catalogue;
    bool m_allowCustom = true;
    bool m_catalogueOpen = false;
    QStringList m_picks; // insertion order
    QStringList m_opened;
    QStringList m_custom;
    QList<subjects_page::FdeNeed> m_needs;
    QList<subjects_page::ConnectedProvider> m_connectedProviders;
    QHash<QString, bool> m_connectionMap;
    QList<ProductConnection> m_products;
    std::optional<QString> m_connecting;
    std::optional<FdeAsk> m_fde;
    FormTextHolder* m_customField = nullptr;
    Loaded<WalkerState> m_state;
    // The config of the load whose connection lists are on their way.
    std::optional<subjects_page::PageConfig> m_read;
    Loaded<subjects_page::ConnectionLists> m_lists;
};
