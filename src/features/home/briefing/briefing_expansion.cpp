/*
 * Keeps the chosen tab of one expanded card and a record of each period's load, keyed by tab
 * number. choose and retry both go through ensureLoaded, which stores a pending record before it
 * starts a request; load later replaces that record with the outcome. The report is not stored in
 * its display form: each read builds it from the record, the labels and the current time.
 */
#include "features/home/briefing/briefing_expansion.h"

#include "services/memory_api.h"
#include "features/home/briefing/briefing_rules.h"
#include "services/request_failure.h"
#include "utils/async.h"

#include <QPointer>

BriefingExpansion::BriefingExpansion(DioClient& http, const HomeWidget& card, QString rowLabel, QColor moduleColor,
                                     std::function<QDateTime()> now, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_cardId(card.id)
    , m_rowLabel(std::move(rowLabel))
    , m_moduleColor(moduleColor)
    , m_now(std::move(now))
    , m_subjectId(briefing::readSubjectId(card))
    , m_subjectName(briefing::readSubjectName(card))
    , m_moduleId(briefing::readModuleId(card))
{
}

QColor BriefingExpansion::moduleTextColorDark() const { return briefing::moduleTextColorDark(m_moduleColor); }

briefing::ReportCard BriefingExpansion::reportCard(Tab tab) const
{
    // A tab not asked for yet is passed on as no load at all. The cast to Window goes by number,
    // so both enums must keep the same order.
    const auto it = m_loads.constFind(int(tab));
    const std::optional<briefing::ReportLoad> load = it == m_loads.constEnd() ? std::nullopt : std::optional(*it);
    return briefing::reportCardOf(briefing::Window(tab), load, m_rowLabel, m_subjectName, m_now());
}

QVariantMap BriefingExpansion::report() const
{
    if (m_active == Today) return {};
    const briefing::ReportCard card = reportCard(m_active);
    return {{QStringLiteral("body"), int(card.body)},
            {QStringLiteral("tappable"), card.tappable},
            {QStringLiteral("heading"), card.heading},
            {QStringLiteral("text"), card.text},
            {QStringLiteral("contextLine"), card.contextLine},
            {QStringLiteral("bullets"), card.bullets},
            {QStringLiteral("compiled"), card.compiled}};
}

void BriefingExpansion::choose(int tab)
{
    // The number comes from QML, so it is checked before the cast: -1 or 4 changes nothing.
    if (tab < Today || tab > LastMonth) return;
    m_active = Tab(tab);
    Q_EMIT changed();
    ensureLoaded(m_active);
}

void BriefingExpansion::retry() { ensureLoaded(m_active); }

void BriefingExpansion::ensureLoaded(Tab tab)
{
    if (tab == Today) return;
    const auto it = m_loads.constFind(int(tab));
    // A record that is pending or loaded stops here; just a failed one is fetched again.
    if (it != m_loads.constEnd() && it->status != briefing::LoadStatus::error) return;
    // Stored before the coroutine starts, because a load that finished at once would otherwise
    // have its result overwritten by this pending record.
    m_loads.insert(int(tab), briefing::ReportLoad{});
    Q_EMIT changed();
    ++m_requests;
    detach(load(tab), QStringLiteral("[Briefing] activity report"));
}

QCoro::Task<void> BriefingExpansion::load(Tab tab)
{
    QPointer<BriefingExpansion> self(this);
    const QString window = briefing::windowRequest(briefing::Window(tab));
    const std::optional<QString> subjectId = m_subjectId;
    briefing::ReportLoad result;
    try {
        // The request is made in a statement of its own: this compiler destroys the temporaries
        // of a co_await expression twice.
        const MemoryApi api(m_http);
        // A card with a subject asks by subject and leaves the module empty; the others ask by
        // module.
        QCoro::Task<PeriodActivityReport> request =
            api.getActivityReport(window, subjectId ? QString() : m_moduleId, subjectId.value_or(QString()));
        PeriodActivityReport report = co_await std::move(request);
        result = {briefing::LoadStatus::loaded, std::move(report)};
    } catch (const std::exception& error) {
        const std::optional<RequestFailure> failure = requestFailureOf(error);
        // Without a subject, a 404 stays an error that can be retried.
        if (subjectId && failure && failure->status == 404)
            result = {briefing::LoadStatus::loaded, PeriodActivityReport::emptyForWindow(window)};
        else
            result = {briefing::LoadStatus::error, std::nullopt};
    }
    if (!self) co_return;
    // Filed under the tab that was asked for, not m_active, which may have changed during the
    // wait.
    m_loads.insert(int(tab), result);
    Q_EMIT changed();
}
