#pragma once

// Behind the places page ("/onboarding/footprint", walker module "footprint", substep
// "locations"): where the user operates. It shows the proposed locations as editable rows (or one
// empty row), at most one of them the head office, or first the one-location card when the
// server thinks the user runs from one place and the locations are not candidates. "Continue"
// commits the named rows; "Yes, just one place" and "I run from a single location" commit
// {"skipped": true}. Both return to the walker. The rows' text holders go with the page.

#include "features/onboarding/research/operates_rows_model.h"
#include "features/onboarding/proposals/proposal_page_controller.h"
#include "features/onboarding/proposals/proposal_page_rules.h"

#include <QQmlEngine>

class OnboardingFootprintController : public ProposalPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The line under the title: the description, or the default line when it is empty.
    Q_PROPERTY(QString heroLine READ heroLine NOTIFY changed)
    // The description as the server gave it (the one-location card has its own default).
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(OperatesRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool commitFailed READ commitFailed NOTIFY changed)
public:
    enum class View { Skeleton, Error, Single, Rows };
    Q_ENUM(View)

    static constexpr const char* kModule = "footprint";
    static constexpr const char* kSubstep = "locations";
    explicit OnboardingFootprintController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingFootprintController() override;

    View view() const;
    QString title() const { return m_config.title; }
    QString heroLine() const;
    QString description() const { return m_config.description; }
    OperatesRowsModel* rows() const { return m_rows; }
    int maxLocations() const { return m_config.maxLocations; }
    bool canAdd() const { return m_rows->count() < m_config.maxLocations; }
    bool canContinue() const { return !busy() && !loading() && m_rows->anyNamed(); }
    bool commitFailed() const { return m_commitFailed; }

    Q_INVOKABLE void addRow();
    Q_INVOKABLE void removeRow(int index);
    Q_INVOKABLE void toggleHq(int index);
    // "Actually, I have more locations": the rows, for the rest of the page's life.
    Q_INVOKABLE void showRows();
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void skip();

protected:
    void apply(const WalkerState& state) override;

private:
    bool post(Json answer);

    footprint_page::Config m_config;
    OperatesRowsModel* m_rows = new OperatesRowsModel(this);
    bool m_single = false;
    bool m_commitFailed = false;
};
