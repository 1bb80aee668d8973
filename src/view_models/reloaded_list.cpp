/*
 * Picks the body of a page from its flags and counts, matches names against the search, and words
 * a failed load. The functions keep no state; the State template calls the first two with its own.
 */
#include "view_models/reloaded_list.h"

#include "services/record_fetch.h"

namespace reloaded_list {

Body bodyFor(bool loading, bool hasError, qsizetype loaded, qsizetype shown)
{
    if (loading) return Body::Loading;
    if (hasError) return Body::Error;
    if (loaded == 0) return Body::Empty;
    // Five records loaded and none shown means the search matched nothing, which differs from an
    // empty list.
    return shown > 0 ? Body::List : Body::NoMatch;
}

bool nameMatches(const QString& name, const QString& searchText)
{
    const QString query = searchText.trimmed();
    return query.isEmpty() || name.contains(query, Qt::CaseInsensitive);
}

QString loadFailureText(const std::exception& error)
{
    const QString text = record_fetch::describe(error);
    return text.isEmpty() ? QStringLiteral("Something went wrong.") : text;
}

} // namespace reloaded_list
