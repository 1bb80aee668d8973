#pragma once

// Behind the persona pick page: the account type, the search over the catalogue's roles for
// it, the picked role and its preview, and the commit (the device record, the profile, then the
// walker) that hands over to the walker with the picked role's id. The layout's numbers (content
// width, grid columns and tile width) are computed here too.

#include "features/onboarding/entry/persona_role.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "app/app_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace persona_pick {
// The roles offered under the account word ("self" or "business") that match the query, in
// catalogue order; the catch-all role is never among them.
QList<PersonaRole> filterRoles(const QString& accountWord, const QString& query);
// The column count of the role grid of the width for that many roles.
int gridColumns(double gridWidth, int roleCount);
double tileWidth(double gridWidth, int columns);
// The page's content width for the available width.
double contentWidth(double availableWidth);
// "What you'll get as a Founder", "... as an Investor"; "What you'll get" for the catch-all role.
QString previewHeading(const QString& label);
// The website as sent: trimmed, "https://" put in front unless it has a scheme; none when blank.
std::optional<QString> websiteOf(const QString& typed);
} // namespace persona_pick

class OnboardingPersonaPickController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(AccountType accountType READ accountType NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The filtered roles: id, label, glyph, picked.
    Q_PROPERTY(QVariantList roles READ roles NOTIFY changed)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY changed)
    Q_PROPERTY(bool hasPick READ hasPick NOTIFY changed)
    Q_PROPERTY(QString pickedRoleId READ pickedRoleId NOTIFY changed)
    Q_PROPERTY(bool freestylePicked READ freestylePicked NOTIFY changed)
    Q_PROPERTY(QString freestyleGlyph READ freestyleGlyph CONSTANT)
    Q_PROPERTY(QString previewHeading READ previewHeading NOTIFY changed)
    Q_PROPERTY(QStringList previewBullets READ previewBullets NOTIFY changed)
    Q_PROPERTY(QString businessName READ businessName WRITE setBusinessName NOTIFY changed)
    Q_PROPERTY(QString website READ website WRITE setWebsite NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString pickError READ pickError NOTIFY changed)
public:
    enum class AccountType { None, Self, Business };
    Q_ENUM(AccountType)

    static constexpr const char* kPickFailed = "We couldn't save your pick. Try again.";

    explicit OnboardingPersonaPickController(AppServices& services, QObject* parent = nullptr);


    AccountType accountType() const { return m_accountType; }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QVariantList roles() const;
    QList<PersonaRole> filteredRoles() const;
    bool noMatch() const { return m_accountType != AccountType::None && filteredRoles().isEmpty(); }
    bool hasPick() const { return m_picked.has_value(); }
    QString pickedRoleId() const { return m_picked ? m_picked->id : QString(); }
    bool freestylePicked() const { return m_picked && m_picked->id == freestyleRole().id; }
    QString freestyleGlyph() const;
    QString previewHeading() const;
    QStringList previewBullets() const { return m_picked ? m_picked->bullets : QStringList(); }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString& text);
    QString website() const { return m_website; }
    void setWebsite(const QString& text);
    bool saving() const { return m_saving; }
    QString pickError() const { return m_pickError.value_or(QString()); }

    Q_INVOKABLE void chooseAccountType(AccountType type);
    // A role of the grid by id, or the catch-all role ("freestyle").
    Q_INVOKABLE void pickRole(const QString& id);
    Q_INVOKABLE void commit();
    // The back arrow: the welcome page, nothing saved.
    Q_INVOKABLE void back();

    // The layout rules, for the view.
    Q_INVOKABLE double contentWidthFor(double availableWidth) const { return persona_pick::contentWidth(availableWidth); }
    Q_INVOKABLE int columnsFor(double gridWidth, int roleCount) const { return persona_pick::gridColumns(gridWidth, roleCount); }
    Q_INVOKABLE double tileWidthFor(double gridWidth, int columns) const { return persona_pick::tileWidth(gridWidth, columns); }

Q_SIGNALS:
    void changed();

private:
    QString accountWord() const;

    AppServices& m_services;
    AccountType m_accountType = AccountType::None;
    QString m_query;
    std::optional<PersonaRole> m_picked;
    QString m_businessName;
    QString m_website;
    bool m_saving = false;
    std::optional<QString> m_pickError;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
};
