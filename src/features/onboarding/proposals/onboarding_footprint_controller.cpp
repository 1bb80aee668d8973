/*
 * Lets the user edit a list of places and commits it or a skip. The rows model holds the texts and
 * head-office marks, while the controller limits its size and chooses between the one-place card
 * and the rows. Both answers leave through post, which holds the guard against overlapping commits
 * and the failure flag.
 */
#include "features/onboarding/proposals/onboarding_footprint_controller.h"

#include "utils/json.h"

OnboardingFootprintController::OnboardingFootprintController(AppServices& services, QObject* parent)
    : ProposalPageController({kModule, "[OnboardingFootprint]"}, services, parent)
{
    // canContinue depends on the rows having a name, so an edit inside the model has to raise
    // changed for QML to read it again.
    connect(m_rows, &OperatesRowsModel::edited, this, &OnboardingFootprintController::changed);
}

OnboardingFootprintController::~OnboardingFootprintController() = default;

OnboardingFootprintController::View OnboardingFootprintController::view() const
{
    if (loading()) return View::Skeleton;
    if (hasLoadError()) return View::Error;
    return m_single ? View::Single : View::Rows;
}

QString OnboardingFootprintController::heroLine() const
{
    return m_config.description.isEmpty() ? QString::fromLatin1(footprint_page::kDefaultDescription) : m_config.description;
}

void OnboardingFootprintController::apply(const WalkerState& state)
{
    footprint_page::Config config = footprint_page::Config::fromConfig(configOf(state));
    // The mode and the rows are taken from config before the last line moves it away.
    m_single = config.singleMode();
    m_rows->reset(config.locations);
    m_config = std::move(config);
}

void OnboardingFootprintController::addRow()
{
    if (!isOpen() || loading() || !canAdd()) return;
    m_rows->append();
    Q_EMIT changed();
}

void OnboardingFootprintController::removeRow(int index)
{
    // The last row cannot be removed, so there is still one to type in.
    if (!isOpen() || m_rows->count() < 2) return;
    m_rows->removeAt(index);
    Q_EMIT changed();
}

void OnboardingFootprintController::toggleHq(int index)
{
    if (!isOpen() || index < 0 || index >= m_rows->count()) return;
    m_rows->toggleHq(index);
    Q_EMIT changed();
}

void OnboardingFootprintController::showRows()
{
    if (!m_single) return;
    m_single = false;
    Q_EMIT changed();
}

bool OnboardingFootprintController::post(Json answer)
{
    if (!isOpen() || busy()) return false;
    m_commitFailed = false;
    return commit(std::move(answer), QString::fromLatin1(kSubstep), [this] {
        m_commitFailed = true;
        Q_EMIT changed();
    });
}

void OnboardingFootprintController::continueOnboarding()
{
    if (!canContinue()) return;
    QList<OperatesLocationSeed> rows;
    // A row without a text holder goes in with an empty name, so the null pointer is not followed.
    for (const OperatesRowsModel::Row& row : m_rows->rows())
        rows << OperatesLocationSeed{row.holder ? row.holder->text() : QString(), row.isHq};
    post(footprint_page::commitBody(rows));
}

void OnboardingFootprintController::skip()
{
    Json answer = Json::object();
    answer["skipped"] = true;
    post(std::move(answer));
}
