/*
 * Drives the competitors list and its add dialog. The page loads people into one list, and search,
 * display and removal work from that list. The dialog reduces typed or pasted text to handles,
 * sends one add per filled channel and signals the page to reload once at least one succeeded.
 * Server work runs in coroutines that may outlive their object, so they check a QPointer after
 * awaiting and before touching members. A generation counter on the page discards answers from
 * loads that a newer load or a removal has overtaken.
 */
#include "features/subjects/competitors_page_controller.h"

#include "app/toast_queue.h"
#include "features/subjects/competitor_rules.h"
#include "routing/router.h"
#include "utils/path_segment.h"

#include <vector>

namespace {

// The "^" binds only to the first branch of a top-level alternative, so patterns passed in must
// keep their alternatives inside parentheses, as the host choice for TWITTER does.
QRegularExpression competitorAddressPart(const QString& pattern)
{
    return QRegularExpression(u'^' + pattern, QRegularExpression::CaseInsensitiveOption);
}

QString competitorPlural(int n, const QString& noun) { return QString::number(n) + u' ' + noun + (n == 1 ? QString() : QStringLiteral("s")); }

} // namespace

const QList<CompetitorChannelSpec>& competitorChannelSpecs()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The position in this list is also the channel index used by the dialog's texts. Adding or
    // moving an entry therefore shifts both together.
    static const QList<CompetitorChannelSpec> specs{
        {QStringLiteral("TWITTER"), QStringLiteral("https://x.com/"), QStringLiteral("janedoe"),
         {competitorAddressPart(QStringLiteral(R"((https?://)?(www\.)?(x\.com|twitter\.com)/)"))}},
        {QStringLiteral("LINKEDIN"), QStringLiteral("https://linkedin.com/"), QStringLiteral("in/janedoe  ·  company/acme"),
         {competitorAddressPart(QStringLiteral(R"(https?://(www\.)?linkedin\.com/)")),
          competitorAddressPart(QStringLiteral(R"((www\.)?linkedin\.com/)"))}},
        {QStringLiteral("INSTAGRAM"), QStringLiteral("https://instagram.com/"), QStringLiteral("janedoe"),
         {competitorAddressPart(QStringLiteral(R"((https?://)?(www\.)?instagram\.com/)"))}},
        {QStringLiteral("YOUTUBE"), QStringLiteral("https://youtube.com/@"), QStringLiteral("janedoe"),
         {competitorAddressPart(QStringLiteral(R"((https?://)?(www\.)?youtube\.com/(@|c/|channel/)?)"))}},
        {QStringLiteral("TIKTOK"), QStringLiteral("https://tiktok.com/@"), QStringLiteral("jane.doe"),
         {competitorAddressPart(QStringLiteral(R"((https?://)?(www\.)?tiktok\.com/@?)"))}},
    };
    return specs;
}

QString normalizeCompetitorHandle(const CompetitorChannelSpec& spec, const QString& text, bool dropTrailingSlash)
{
    QString out = text.trimmed();
    for (const QRegularExpression& pattern : spec.patterns) {
        // A pattern is matched against what the earlier ones left, so the LINKEDIN pair strips an
        // address with a scheme first and then one without.
        const QRegularExpressionMatch m = pattern.match(out);
        if (m.hasMatch()) out.remove(m.capturedStart(), m.capturedLength());
    }
    if (out.startsWith(u'@')) out.remove(0, 1);
    const qsizetype query = out.indexOf(u'?');
    if (query >= 0) out.truncate(query);
    const qsizetype fragment = out.indexOf(u'#');
    if (fragment >= 0) out.truncate(fragment);
    if (dropTrailingSlash) {
        while (out.endsWith(u'/')) out.chop(1);
    }
    return out;
}

AddCompetitorDialogModel::AddCompetitorDialogModel(DioClient& http, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_toasts(toasts)
{
    // One empty text per channel spec keeps the two lists the same length. edit and submit index
    // the specs with positions from m_texts and rely on this.
    for (qsizetype i = 0; i < competitorChannelSpecs().size(); ++i) m_texts << QString();
}

bool AddCompetitorDialogModel::hasAnyHandle() const
{
    for (const QString& t : m_texts) {
        // Spaces alone don't count as a handle.
        if (!t.trimmed().isEmpty()) return true;
    }
    return false;
}

void AddCompetitorDialogModel::setLabel(const QString& label)
{
    // Returning on an unchanged value keeps a two-way bound field from signalling back and forth.
    if (label == m_label) return;
    m_label = label;
    Q_EMIT changed();
}

QVariantList AddCompetitorDialogModel::channels() const
{
    QVariantList out;
    for (const CompetitorChannelSpec& s : competitorChannelSpecs()) {
        out << QVariantMap{{QStringLiteral("platform"), s.platform}, {QStringLiteral("prefix"), s.prefix}, {QStringLiteral("example"), s.example}};
    }
    return out;
}

// Stores and returns the normalised text; an index outside the channels returns the input and
// stores nothing. Paste is judged by growth: from "in" to "in/" is one character, so the slash
// stays, while from "jane" to "janedoe/" is four, so it goes.
QString AddCompetitorDialogModel::edit(int channel, const QString& typed)
{
    if (channel < 0 || channel >= m_texts.size()) return typed;
    // More than one character at once is a paste: it may end in the address's own "/".
    const bool paste = typed.size() - m_texts.at(channel).size() > 1;
    const QString normalized = normalizeCompetitorHandle(competitorChannelSpecs().at(channel), typed, paste);
    m_texts[channel] = normalized;
    Q_EMIT changed();
    return normalized;
}

// Collects the filled channels and hands them to runSubmit. The saving flag blocks a second submit
// while the first is under way.
void AddCompetitorDialogModel::submit()
{
    if (m_saving) return;
    QList<QPair<QString, QString>> pairs;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        // Normalised again because a typed trailing slash is still in the stored text:
        // "company/acme/" is sent as "company/acme".
        const QString handle = normalizeCompetitorHandle(competitorChannelSpecs().at(i), m_texts.at(i), true);
        if (!handle.isEmpty()) pairs << qMakePair(competitorChannelSpecs().at(i).platform, handle);
    }
    // hasAnyHandle can be true and this still be empty: a lone "/" counts as text there but
    // normalises to nothing here.
    if (pairs.isEmpty()) return;
    m_saving = true;
    Q_EMIT changed();
    runSubmit(std::move(pairs), m_label.trimmed());
}

// The parameters are taken by value so that they live in the coroutine's frame; submit's own
// locals are gone once it returns at the first suspension.
QCoro::Task<void> AddCompetitorDialogModel::runSubmit(QList<QPair<QString, QString>> pairs, QString label)
{
    QPointer<AddCompetitorDialogModel> self(this);
    CompetitorService service(m_http);
    // Every add starts before the first is awaited, so they run at the same time.
    std::vector<QCoro::Task<bool>> calls;
    for (const auto& [platform, handle] : pairs) calls.push_back(service.addCompetitor(handle, label, platform));
    int succeeded = 0;
    for (QCoro::Task<bool>& call : calls) {
        // Awaiting in list order only collects results. A failed add doesn't stop the others from
        // being counted.
        const bool ok = co_await call;
        if (ok) ++succeeded;
    }
    // The dialog may have been destroyed during the awaits. Members, including the toast
    // reference, must not be touched before this check.
    if (!self) co_return;
    const int total = static_cast<int>(pairs.size());
    if (succeeded == 0) {
        // Only total failure clears the saving flag, so the user can submit the same texts again.
        // After a success it stays set, and this dialog state accepts no further submit.
        m_saving = false;
        Q_EMIT changed();
        m_toasts.show(QStringLiteral("Failed to add competitor"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    Q_EMIT added();
    // With three channels and two successes the toast reads "Added 2, 1 failed".
    if (succeeded == total) m_toasts.show(QStringLiteral("Added ") + competitorPlural(succeeded, QStringLiteral("channel")), {}, ToastVariant::success);
    else m_toasts.show(QStringLiteral("Added %1, %2 failed").arg(succeeded).arg(total - succeeded), {}, ToastVariant::warning);
}

// Doesn't load by itself: m_loading starts out true, and the page reads as loading until load()
// has run.
CompetitorsPageController::CompetitorsPageController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_http(http)
    , m_toasts(toasts)
{
}

// The search is trimmed and compared in lower case, and a blank one matches everyone. Otherwise a
// hit in the name or in one account's handle, display name or label is enough.
bool CompetitorsPageController::matches(const CompetitorPerson& person, const QString& search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty()) return true;
    if (person.name.toLower().contains(needle)) return true;
    for (const CompetitorAccount& a : person.accounts) {
        if (a.platformHandle.toLower().contains(needle) || a.displayName.value_or(QString()).toLower().contains(needle)
            || a.label.value_or(QString()).toLower().contains(needle)) {
            return true;
        }
    }
    return false;
}

void CompetitorsPageController::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    Q_EMIT changed();
}

QList<CompetitorPerson> CompetitorsPageController::displayedPersons() const
{
    QList<CompetitorPerson> out;
    for (const CompetitorPerson& p : m_persons) {
        if (matches(p, m_search)) out << p;
    }
    return out;
}

// Built anew on every read from the filtered list. For a handle "in/janedoe" the chip shows
// "@janedoe", while "handle" carries the stored form.
QVariantList CompetitorsPageController::displayed() const
{
    QVariantList out;
    for (const CompetitorPerson& p : displayedPersons()) {
        QVariantList accounts;
        for (const CompetitorAccount& a : p.accounts) {
            accounts << QVariantMap{{QStringLiteral("id"), a.id},
                                    {QStringLiteral("chip"), QStringLiteral("@") + competitor_rules::displayHandle(a.platformHandle)},
                                    {QStringLiteral("accent"), competitor_rules::cardPlatformAccent(a.platform)},
                                    {QStringLiteral("platform"), a.platform.toUpper()},
                                    {QStringLiteral("handle"), a.platformHandle},
                                    {QStringLiteral("label"), a.label.value_or(QString())}};
        }
        out << QVariantMap{{QStringLiteral("competitorUserId"), p.competitorUserId},
                           {QStringLiteral("name"), p.name},
                           {QStringLiteral("initials"), competitor_rules::initials(p.name)},
                           {QStringLiteral("channels"), competitor_rules::channelsTracked(static_cast<int>(p.accounts.size()))},
                           {QStringLiteral("label"), competitor_rules::firstLabel(p.accounts)},
                           {QStringLiteral("platforms"), p.platforms()},
                           {QStringLiteral("accounts"), accounts}};
    }
    return out;
}

void CompetitorsPageController::load() { runLoad(); }

// Overlapping loads are told apart by number. If load 1 is still waiting when load 2 starts,
// m_generation is 2 and the answer to load 1 is dropped, whichever arrives first. The previous
// list stays in place during the wait.
QCoro::Task<void> CompetitorsPageController::runLoad()
{
    QPointer<CompetitorsPageController> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    Q_EMIT changed();
    CompetitorService service(m_http);
    QList<CompetitorPerson> persons = co_await service.getCompetitorPersons();
    // self is tested first because reading m_generation already needs a live object. A dropped
    // load leaves m_loading alone, since whoever raised the counter now looks after it.
    if (!self || generation != m_generation) co_return;
    m_persons = std::move(persons);
    m_loading = false;
    Q_EMIT changed();
}

void CompetitorsPageController::openDetail(const QString& competitorUserId)
{
    // The router is held through a QPointer, so nothing happens if it was null or has since been
    // destroyed.
    if (m_router) m_router->push(QStringLiteral("/profile/competitors/") + pathSegment(competitorUserId));
}

// Searches the whole list and not just the displayed part, so a changed search text doesn't
// matter. An unknown id gives an empty text.
QString CompetitorsPageController::removeBody(const QString& competitorUserId) const
{
    for (const CompetitorPerson& p : m_persons) {
        if (p.competitorUserId == competitorUserId) {
            return QStringLiteral("Stop tracking ") + p.name + QStringLiteral(" across all ")
                + competitorPlural(static_cast<int>(p.accounts.size()), QStringLiteral("channel")) + u'?';
        }
    }
    return {};
}

void CompetitorsPageController::remove(const QString& competitorUserId)
{
    for (const CompetitorPerson& p : m_persons) {
        if (p.competitorUserId == competitorUserId) {
            runRemove(p);
            // runRemove starts at once and has already taken the entry out of m_persons when it
            // first suspends, so the loop must not go on. For the same reason it receives the
            // person as a copy.
            return;
        }
    }
}

// Takes the person off the page first and asks the server afterwards, with one call per account.
// The final count decides whether the removal stands, is undone or is replaced by a fresh load.
QCoro::Task<void> CompetitorsPageController::runRemove(CompetitorPerson person)
{
    QPointer<CompetitorsPageController> self(this);
    const QList<CompetitorPerson> copy = m_persons;
    m_persons.removeIf([&person](const CompetitorPerson& p) { return p.competitorUserId == person.competitorUserId; });
    // A list being loaded would bring the person back: its answer is dropped.
    ++m_generation;
    // The load dropped by the raised counter returns before it clears this flag, so without this
    // line the page would stay in its loading state.
    m_loading = false;
    Q_EMIT changed();
    CompetitorService service(m_http);
    std::vector<QCoro::Task<bool>> calls;
    for (const CompetitorAccount& a : person.accounts) calls.push_back(service.removeCompetitor(a.id));
    int removed = 0;
    for (QCoro::Task<bool>& call : calls) {
        const bool ok = co_await call;
        if (ok) ++removed;
    }
    if (!self) co_return;
    const int total = static_cast<int>(person.accounts.size());
    // Tested before the zero case: for a person without accounts both counts are 0, and the
    // removal counts as complete.
    if (removed == total) {
        m_toasts.show(QStringLiteral("Removed ") + person.name, {}, ToastVariant::success);
    } else if (removed == 0) {
        // No call reported success, so the list saved before the removal goes back, with the
        // person in its old place.
        m_persons = copy;
        Q_EMIT changed();
        m_toasts.show(QStringLiteral("Failed to remove competitor"), {}, ToastVariant::error);
    } else {
        // Some accounts are gone on the server: show what it now holds, not the old copy.
        m_toasts.show(QStringLiteral("Removed %1, %2 failed").arg(removed).arg(total - removed), {}, ToastVariant::warning);
        load();
    }
}

AddCompetitorDialogModel* CompetitorsPageController::newDialog()
{
    auto* dialog = new AddCompetitorDialogModel(m_http, m_toasts, this);
    // Passing the page as context ends the connection when either object is destroyed, so load()
    // can't run on a page that is gone.
    connect(dialog, &AddCompetitorDialogModel::added, this, [this] { load(); });
    return dialog;
}

void CompetitorsPageController::releaseDialog(AddCompetitorDialogModel* dialog)
{
    // Only a dialog this page owns is released; null is ignored. Deletion waits for the event loop
    // because closing may be triggered from within added(), and runSubmit still uses its members
    // after emitting that.
    if (dialog && dialog->parent() == this) dialog->deleteLater();
}
