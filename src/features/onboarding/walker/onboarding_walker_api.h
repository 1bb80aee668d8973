#pragma once

// The one client of the server-driven onboarding walker. It holds the engine it sends through,
// and nothing else: the one it was given, else the simulated onboarding backend's while one is
// installed, else the shared client's; chosen when it is made and kept (shared) for its life.
//
// Replies are raw JSON objects (no envelope). A reading that gets the wrong shape throws
// StateError("Unexpected <method> <path> shape: " + the body); a record with a field of the wrong
// kind throws json::TypeError; a failed request throws the engine's HttpFailure. The commits
// never throw on shape, and the four soft operations (getIngestionStatus, getIdentityHint,
// patchResearchContextIdentity, triggerScrape) never throw at all.

#include "features/onboarding/walker/ingestion_connector_status.h"
#include "features/onboarding/walker/module_picker_catalog.h"
#include "features/onboarding/walker/walker_records.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class AppServices;
class HttpEngine;

// Per-request time-outs handed to the engine unchanged (0: the engine's own).
struct WalkerRequestOptions {
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
};

class OnboardingWalkerApi {
public:
    // Over the given engine, else the root's simulated one, else the root's shared client.
    explicit OnboardingWalkerApi(AppServices& services, std::shared_ptr<HttpEngine> engine = nullptr);
    explicit OnboardingWalkerApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/state.
    QCoro::Task<WalkerState> getState() const;
    // POST /onboarding/substep/<module>/<substep>/commit {"editedOutputs", "status" when given}:
    // the reply object, or an empty object when the reply is none.
    QCoro::Task<Json> commitSubstep(Json editedOutputs, QString moduleId, QString substepId,
                                    std::optional<WalkerRequestOptions> options = std::nullopt,
                                    std::optional<QString> status = std::nullopt) const;
    // connect/connect {"selectedProviders", "skipped": true only when skipped}.
    QCoro::Task<void> commitConnect(QStringList selectedProviders, bool skipped = false) const;
    // conditional-connect/pick {"selectedProviders", "skipped"}: both keys always.
    QCoro::Task<void> commitConditionalConnect(QStringList selectedProviders, bool skipped) const;
    // achievement-proposal/pick {"picks"}.
    QCoro::Task<void> commitAchievementPicks(Json picks) const;
    // achievement-proposal/pick {"picks": [], "skipped": true}.
    QCoro::Task<void> commitAchievementSkip() const;
    // POST .../<module>/<substep>/generate {}.
    QCoro::Task<SubstepGenerateResult> generateSubstep(QString moduleId, QString substepId) const;
    // POST .../research/<substep>/generate {"async": true, "force": true only when forced}: 202 is
    // Generating whatever the body; {"status": "failed"} is Failed; anything else Ready.
    QCoro::Task<SubstepGenerateAsyncResult> generateSubstepAsync(QString substepId, bool force = false) const;
    // POST .../module-picker/picker/generate {}: the catalogue (a key of the wrong kind throws
    // json::TypeError).
    QCoro::Task<ModulePickerCatalog> generateModulePicker() const;
    // GET /onboarding/config/substeps/research?professionType=...: its "substeps".
    QCoro::Task<QList<ResearchSubstepEntry>> listResearchSubsteps(QString professionType) const;
    // GET /onboarding/persona-connections?professionType=...: its "connections".
    QCoro::Task<QList<PersonaConnectionEntry>> listPersonaConnections(QString professionType) const;
    // GET /onboarding/ingestion-status: the map elements of its "connectors", in reply order,
    // read by the ingestion strip; empty on any failure, a reply that is no object and any
    // value of the wrong kind, without a log line.
    QCoro::Task<QList<IngestionConnectorStatus>> getIngestionStatus() const;
    // GET /onboarding/identity-hint: nothing on any failure, a reply of another shape or an empty hint.
    QCoro::Task<std::optional<IdentityHint>> getIdentityHint() const;
    // PATCH /onboarding/research-context/identity {"context"}: whether it was saved; a failure
    // is logged, never thrown.
    QCoro::Task<bool> patchResearchContextIdentity(QString context) const;
    // GET /onboarding/linkedin/companies.
    QCoro::Task<LinkedInCompanyAnchor> getLinkedInCompanies() const;
    // POST /onboarding/linkedin/select-company {"slug"}.
    QCoro::Task<void> selectLinkedInCompany(QString slug) const;
    // POST /onboarding/assisted-connect {"category", "vendorNames" when not empty}.
    QCoro::Task<void> requestAssistedConnect(QString category, std::optional<QString> vendorNames = std::nullopt) const;
    // POST /onboarding/scrape/trigger without a body; a failure is logged only.
    QCoro::Task<void> triggerScrape() const;
    // PUT /onboarding/step/introduction {"introduction": {"data"} when given, "introductionStatus": "COMPLETED"}.
    QCoro::Task<void> markIntroComplete(std::optional<Json> data = std::nullopt) const;
    // POST /onboarding/complete without a body.
    QCoro::Task<WalkerCompletion> complete() const;
    // POST /onboarding/walker/back without a body: false on 204 or an empty body.
    QCoro::Task<bool> goBack() const;

    // The commit path of a substep, each id one encoded segment.
    static QString substepPath(const QString& moduleId, const QString& substepId, const char* action);

private:
    std::shared_ptr<HttpEngine> m_engine;
};
