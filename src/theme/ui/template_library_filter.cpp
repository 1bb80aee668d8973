/*
 * Works out what a template page shows from the entries, the load state, the search text and the
 * chosen category. Nothing derived is stored: body, shown and the category options are computed
 * afresh on each read, and every setter announces them all through the one changed() signal. The
 * menu's option values are indexes into categories(), which chooseCategory turns back into the
 * category's text.
 */
#include "theme/ui/template_library_filter.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

QString libraryField(const QVariant& entry, const char* key) { return entry.toMap().value(QLatin1String(key)).toString(); }

} // namespace

TemplateLibraryFilter::TemplateLibraryFilter(QObject* parent)
    : QObject(parent)
{
}

void TemplateLibraryFilter::setEntries(const QVariantList& entries)
{
    // A chosen category stays chosen when no entry has it any more: its label stays on the
    // menu's button and nothing matches until the user picks another.
    m_entries = entries;
    // Sent without comparing the lists, unlike in the other setters.
    Q_EMIT changed();
}

void TemplateLibraryFilter::setLoading(bool loading)
{
    if (loading == m_loading) return;
    m_loading = loading;
    Q_EMIT changed();
}

void TemplateLibraryFilter::setErrorText(const QString& text)
{
    if (text == m_error) return;
    m_error = text;
    Q_EMIT changed();
}

void TemplateLibraryFilter::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    Q_EMIT changed();
}

TemplateLibraryFilter::Body TemplateLibraryFilter::body() const
{
    // The order is the priority: loading hides an error that is still set, and an error hides
    // entries that are already there.
    if (m_loading) return Body::Loading;
    if (!m_error.isEmpty()) return Body::Error;
    if (m_entries.isEmpty()) return Body::Empty;
    return shown().isEmpty() ? Body::NoMatch : Body::Grid;
}

QVariantList TemplateLibraryFilter::shown() const
{
    const QString query = m_search.trimmed().toLower();
    QVariantList out;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QVariant& e = m_entries[i];
        const QString category = libraryField(e, "category");
        // The flag decides, not an empty m_category, because the empty category can be chosen too.
        // The match is exact, case included.
        if (m_filtering && category != m_category) continue;
        // The search reads the stored category, not its label: "social-m" finds "social-media",
        // while "social media" needs the title or description to match.
        if (!query.isEmpty() && !libraryField(e, "title").toLower().contains(query) && !category.toLower().contains(query)
            && !libraryField(e, "description").toLower().contains(query))
            continue;
        out << i;
    }
    return out;
}

QStringList TemplateLibraryFilter::categories() const
{
    QStringList out;
    bool empty = false;
    for (const QVariant& e : m_entries) {
        const QString category = libraryField(e, "category");
        if (category.isEmpty()) empty = true;
        else if (!out.contains(category)) out << category;
    }
    // Added after the loop so that it comes last wherever it first appeared: "b", "", "a" gives
    // "b", "a", "".
    if (empty) out << QString();
    return out;
}

QString TemplateLibraryFilter::labelOf(const QString& category)
{
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    QStringList words;
    for (const QString& word : category.split(separators, Qt::SkipEmptyParts)) words << word.left(1).toUpper() + word.mid(1).toLower();
    // A category made of separators alone, such as "__", leaves no words and is labelled like the
    // empty one.
    return words.isEmpty() ? QStringLiteral("Other") : words.join(QLatin1Char(' '));
}

QVariantList TemplateLibraryFilter::categoryOptions() const
{
    QVariantList out{QVariantMap{{QStringLiteral("value"), -1}, {QStringLiteral("label"), QStringLiteral("All categories")},
                                 {QStringLiteral("selected"), !m_filtering}}};
    const QStringList all = categories();
    for (int i = 0; i < all.size(); ++i) {
        // When the chosen category has left the entries, no option is selected, not even the one
        // for all.
        out << QVariantMap{{QStringLiteral("value"), i}, {QStringLiteral("label"), labelOf(all[i])},
                           {QStringLiteral("selected"), m_filtering && all[i] == m_category}};
    }
    return out;
}

QString TemplateLibraryFilter::selectedCategoryLabel() const
{
    // Built from the stored text rather than the options, so it does not depend on the current
    // entries.
    return m_filtering ? labelOf(m_category) : QStringLiteral("All categories");
}

void TemplateLibraryFilter::chooseCategory(int option)
{
    const QStringList all = categories();
    m_filtering = option >= 0 && option < all.size();
    // The text is kept instead of the index, since new entries can shift the indexes. Any option
    // out of range, -1 included, clears the filter.
    m_category = m_filtering ? all[option] : QString();
    Q_EMIT changed();
}
