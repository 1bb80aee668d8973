#include "features/side_panel/saga_review/saga_review_rows.h"

#include "utils/json.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace {

QString sagaRowsJsonText(const Json& value) { return value.is_null() ? QString() : json::toText(value); }

const Json* sagaRowsKey(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    const Json* value = json::findExact(object, key);
    return value && !value->is_null() ? value : nullptr;
}

QVariantList sagaRowsMedia(const QList<SagaReviewMediaItem>& media)
{
    QVariantList items;
    for (const SagaReviewMediaItem& item : media) {
        const QString type = item.type.toLower();
        QString picture = item.thumbnailUrl.value_or(item.url.value_or(QString()));
        // Only a web picture is loaded: a server text naming a local file shows the icon.
        const QString scheme = QUrl(picture).scheme().toLower();
        if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) picture.clear();
        SagaReviewRowsModel::MediaKind kind = SagaReviewRowsModel::MediaKind::Other;
        if (type == QLatin1String("document"))
            kind = SagaReviewRowsModel::MediaKind::Document;
        else if ((type == QLatin1String("image") || type == QLatin1String("gif")) && !picture.isEmpty())
            kind = SagaReviewRowsModel::MediaKind::Picture;
        else if (type == QLatin1String("video"))
            kind = SagaReviewRowsModel::MediaKind::Video;
        items.append(QVariantMap{{QStringLiteral("kind"), int(kind)},
                                 {QStringLiteral("pictureUrl"), kind == SagaReviewRowsModel::MediaKind::Picture ? picture : QString()},
                                 {QStringLiteral("name"), item.name.value_or(QString())}});
    }
    return items;
}

} // namespace

// --- Rows ---

SagaReviewRowsModel::SagaReviewRowsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int SagaReviewRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QVariant SagaReviewRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    return m_items[index.row()].values.value(role);
}

QHash<int, QByteArray> SagaReviewRowsModel::roleNames() const
{
    return {{PostIdRole, "postId"},
            {TargetRole, "target"},
            {PhoneRole, "phone"},
            {SubtitleRole, "subtitle"},
            {FlagsRole, "flags"},
            {ChipRole, "chip"},
            {ChipTextRole, "chipText"},
            {ReadyRole, "ready"},
            {SelectedRole, "selected"},
            {OddRole, "odd"},
            {ContentTextRole, "contentText"},
            {VariablesRole, "variables"},
            {MediaRole, "media"},
            {HasResultRole, "hasResult"},
            {ResultSummaryRole, "resultSummary"},
            {TranscriptRole, "transcript"},
            {HasRecordingRole, "hasRecording"},
            {ExpandedRole, "expanded"},
            {SavingRole, "saving"}};
}

SagaReviewRowsModel::Chip SagaReviewRowsModel::chipOf(const QString& status)
{
    if (status == QLatin1String("EXECUTING")) return Chip::Sending;
    if (status == QLatin1String("COMPLETED")) return Chip::Done;
    if (status == QLatin1String("FAILED")) return Chip::Failed;
    if (status == QLatin1String("EXPIRED")) return Chip::HeldBack;
    return Chip::None;
}

QString SagaReviewRowsModel::chipText(Chip chip)
{
    switch (chip) {
    case Chip::Sending: return QStringLiteral("Sending");
    case Chip::Done: return QStringLiteral("Done");
    case Chip::Failed: return QStringLiteral("Didn't go through");
    case Chip::HeldBack: return QStringLiteral("Held back");
    case Chip::None: break;
    }
    return {};
}

QString SagaReviewRowsModel::subtitleOf(const SagaReviewRow& row)
{
    const QList<QPair<QString, QString>> variables = row.variableTexts();
    if (!variables.isEmpty()) {
        QStringList parts;
        for (qsizetype i = 0; i < std::min<qsizetype>(3, variables.size()); ++i) {
            parts << variables[i].first + QStringLiteral(": ") + variables[i].second;
        }
        return parts.join(QStringLiteral(" · "));
    }
    return row.contentText();
}

QString SagaReviewRowsModel::resultSummaryOf(const Json& result)
{
    if (const Json* outcome = sagaRowsKey(result, "callOutcome")) return json::toText(*outcome);
    return sagaRowsKey(result, "transcript") ? QStringLiteral("Call completed") : QStringLiteral("Delivered");
}

QHash<int, QVariant> SagaReviewRowsModel::valuesOf(const Item& item)
{
    const SagaReviewRow& row = item.row;
    QVariantList variables;
    for (const Field& field : item.fields) {
        variables.append(QVariantMap{{QStringLiteral("name"), field.name}, {QStringLiteral("text"), field.text}});
    }
    const Chip chip = chipOf(row.status);
    const Json result = row.result.value_or(Json::object());
    const Json* transcript = sagaRowsKey(result, "transcript");
    return {{PostIdRole, row.postId},
            {TargetRole, row.target.handle.value_or(row.target.name)},
            {PhoneRole, row.target.phone.value_or(QString())},
            {SubtitleRole, subtitleOf(row)},
            {FlagsRole, row.flags},
            {ChipRole, int(chip)},
            {ChipTextRole, chipText(chip)},
            {ReadyRole, row.isReady()},
            {SelectedRole, item.selected},
            {OddRole, item.odd},
            {ContentTextRole, row.contentText()},
            {VariablesRole, variables},
            {MediaRole, sagaRowsMedia(row.media)},
            {HasResultRole, row.result.has_value()},
            {ResultSummaryRole, row.result ? resultSummaryOf(*row.result) : QString()},
            {TranscriptRole, transcript ? sagaRowsJsonText(*transcript) : QString()},
            {HasRecordingRole, sagaRowsKey(result, "audioUrl") != nullptr},
            {ExpandedRole, item.expanded},
            {SavingRole, item.saving}};
}

SagaReviewRowsModel::Item SagaReviewRowsModel::carried(const SagaReviewRow& row, const Item* old, const QStringList& selection,
                                                       int position) const
{
    Item item;
    item.row = row;
    item.selected = selection.contains(row.postId);
    item.odd = position % 2 == 1;
    if (old) {
        item.expanded = old->expanded;
        item.saving = old->saving;
    }
    // Typing survives only on a row that is still ready; each field follows the server while the
    // user has not changed it.
    const bool keepEdits = old && row.isReady();
    for (const auto& [name, server] : row.variableTexts()) {
        Field field{name, server, server};
        if (keepEdits) {
            // A structured binding named in a lambda is C++20 that clang 14 does not take yet.
            const QString& fieldName = name;
            const auto previous = std::find_if(old->fields.cbegin(), old->fields.cend(),
                                               [&](const Field& f) { return f.name == fieldName; });
            if (previous != old->fields.cend() && previous->text != previous->server) field.text = previous->text;
        }
        item.fields.append(field);
    }
    item.values = valuesOf(item);
    return item;
}

void SagaReviewRowsModel::announce(int row, const QHash<int, QVariant>& before)
{
    QList<int> roles;
    const QHash<int, QVariant>& now = m_items[row].values;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (before.value(it.key()) != it.value()) roles.append(it.key());
    }
    if (roles.isEmpty()) return;
    std::sort(roles.begin(), roles.end());
    Q_EMIT dataChanged(index(row), index(row), roles);
}

void SagaReviewRowsModel::reindex()
{
    m_index.clear();
    for (int i = 0; i < m_items.size(); ++i) m_index.insert(m_items[i].row.postId, i);
}

void SagaReviewRowsModel::apply(const QList<SagaReviewRow>& rows, const QStringList& selection)
{
    // A reply naming one post twice keeps its first row.
    QList<SagaReviewRow> fresh;
    QHash<QString, int> freshIndex;
    for (const SagaReviewRow& row : rows) {
        if (freshIndex.contains(row.postId)) continue;
        freshIndex.insert(row.postId, int(fresh.size()));
        fresh.append(row);
    }
    // Gone rows leave first, from the back.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (freshIndex.contains(m_items[i].row.postId)) continue;
        beginRemoveRows({}, i, i);
        m_items.removeAt(i);
        endRemoveRows();
    }
    reindex();
    // The rows that stay must keep their order; otherwise the whole list starts again.
    QStringList kept;
    for (const SagaReviewRow& row : fresh) {
        if (m_index.contains(row.postId)) kept << row.postId;
    }
    bool sameOrder = kept.size() == m_items.size();
    for (int i = 0; sameOrder && i < kept.size(); ++i) sameOrder = m_items[i].row.postId == kept[i];
    if (!sameOrder) {
        QHash<QString, Item> old;
        for (const Item& item : std::as_const(m_items)) old.insert(item.row.postId, item);
        beginResetModel();
        m_items.clear();
        for (int i = 0; i < fresh.size(); ++i) {
            const auto found = old.constFind(fresh[i].postId);
            m_items.append(carried(fresh[i], found == old.cend() ? nullptr : &*found, selection, i));
        }
        reindex();
        endResetModel();
        m_rowsMade += quint64(m_items.size());
        return;
    }
    for (int i = 0; i < fresh.size(); ++i) {
        const bool present = i < m_items.size() && m_items[i].row.postId == fresh[i].postId;
        if (!present) {
            beginInsertRows({}, i, i);
            m_items.insert(i, carried(fresh[i], nullptr, selection, i));
            endInsertRows();
            ++m_rowsMade;
            continue;
        }
        const QHash<int, QVariant> before = m_items[i].values;
        m_items[i] = carried(fresh[i], &m_items[i], selection, i);
        announce(i, before);
    }
    reindex();
}

void SagaReviewRowsModel::setSelection(const QStringList& selection)
{
    for (int i = 0; i < m_items.size(); ++i) {
        const bool selected = selection.contains(m_items[i].row.postId);
        if (m_items[i].selected == selected) continue;
        m_items[i].selected = selected;
        m_items[i].values[SelectedRole] = selected;
        Q_EMIT dataChanged(index(i), index(i), {SelectedRole});
    }
}

int SagaReviewRowsModel::indexOf(const QString& postId) const { return m_index.value(postId, -1); }

void SagaReviewRowsModel::setVariableText(const QString& postId, const QString& name, const QString& text)
{
    const int row = indexOf(postId);
    if (row < 0) return;
    Item& item = m_items[row];
    for (Field& field : item.fields) {
        if (field.name != name) continue;
        field.text = text;
        // Kept in step without a notification, so a later change of another role does not
        // count this one as new.
        QVariantList variables = item.values.value(VariablesRole).toList();
        for (QVariant& v : variables) {
            QVariantMap map = v.toMap();
            if (map.value(QStringLiteral("name")).toString() == name) map[QStringLiteral("text")] = text;
            v = map;
        }
        item.values[VariablesRole] = variables;
        return;
    }
}

QList<QPair<QString, QString>> SagaReviewRowsModel::variableTexts(const QString& postId) const
{
    QList<QPair<QString, QString>> texts;
    const int row = indexOf(postId);
    if (row < 0) return texts;
    for (const Field& field : m_items[row].fields) texts.append({field.name, field.text});
    return texts;
}

void SagaReviewRowsModel::markSaved(const QString& postId, const QList<QPair<QString, QString>>& saved)
{
    const int row = indexOf(postId);
    if (row < 0) return;
    for (Field& field : m_items[row].fields) {
        for (const auto& [name, text] : saved) {
            if (field.name == name && field.text == text) field.server = text;
        }
    }
}

void SagaReviewRowsModel::setExpanded(const QString& postId, bool expanded)
{
    const int row = indexOf(postId);
    if (row < 0 || m_items[row].expanded == expanded) return;
    m_items[row].expanded = expanded;
    m_items[row].values[ExpandedRole] = expanded;
    Q_EMIT dataChanged(index(row), index(row), {ExpandedRole});
}

bool SagaReviewRowsModel::isExpanded(const QString& postId) const
{
    const int row = indexOf(postId);
    return row >= 0 && m_items[row].expanded;
}

void SagaReviewRowsModel::setSaving(const QString& postId, bool saving)
{
    const int row = indexOf(postId);
    if (row < 0 || m_items[row].saving == saving) return;
    m_items[row].saving = saving;
    m_items[row].values[SavingRole] = saving;
    Q_EMIT dataChanged(index(row), index(row), {SavingRole});
}

bool SagaReviewRowsModel::isSaving(const QString& postId) const
{
    const int row = indexOf(postId);
    return row >= 0 && m_items[row].saving;
}

// --- Sections ---

SagaReviewSectionsModel::SagaReviewSectionsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int SagaReviewSectionsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

QHash<int, QByteArray> SagaReviewSectionsModel::roleNames() const
{
    return {{ChannelRole, "channel"},
            {LabelRole, "label"},
            {CountRole, "count"},
            {WarningRole, "warning"},
            {ReadyCountRole, "readyCount"},
            {CanaryRole, "canary"},
            {CanaryTextRole, "canaryText"},
            {CanaryButtonRole, "canaryButton"},
            {CanarySendingRole, "canarySending"},
            {HeaderKindRole, "headerKind"},
            {ScriptRole, "script"},
            {FlowRole, "flow"},
            {BriefRole, "brief"},
            {RowsRole, "rows"}};
}

QVariant SagaReviewSectionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    return roleValue(m_items[index.row()], role);
}

QVariant SagaReviewSectionsModel::roleValue(const Item& item, int role) const
{
    const int k = std::min(item.ready, 5);
    const QString noun = item.channel.toLower() == QLatin1String("voice") ? QStringLiteral("call") : QStringLiteral("item");
    switch (role) {
    case ChannelRole: return item.channel;
    case LabelRole: return channelLabel(item.channel);
    case CountRole: return item.count;
    case WarningRole: return item.flagged > 0;
    case ReadyCountRole: return item.ready;
    case CanaryRole: return item.ready > 20;
    case CanaryTextRole:
        return QStringLiteral("That's a big batch. Send %1 first and hold the rest until you've checked how they land.").arg(k);
    case CanaryButtonRole: return QStringLiteral("Send %1 %2%3 first").arg(k).arg(noun, k == 1 ? QString() : QStringLiteral("s"));
    case CanarySendingRole: return item.canarySending;
    case HeaderKindRole:
        if (item.header.script) return int(HeaderKind::Script);
        if (item.header.flow) return int(HeaderKind::Flow);
        if (item.header.brief) return int(HeaderKind::Brief);
        return int(HeaderKind::None);
    case ScriptRole: return item.header.script.value_or(QString());
    case FlowRole: return item.header.flow ? flowLines(*item.header.flow) : QVariantList();
    case BriefRole: return item.header.brief ? briefBlocks(*item.header.brief) : QVariantList();
    case RowsRole: return QVariant::fromValue<QObject*>(item.rows);
    default: return {};
    }
}

void SagaReviewSectionsModel::apply(const QList<SagaReviewSection>& sections, const QStringList& selection)
{
    bool sameChannels = sections.size() == m_items.size();
    for (int i = 0; sameChannels && i < sections.size(); ++i) sameChannels = sections[i].channel == m_items[i].channel;
    const auto fill = [](Item& item, const SagaReviewSection& section) {
        item.channel = section.channel;
        item.header = section.header;
        item.count = int(section.rows.size());
        item.flagged = section.flaggedCount();
        item.ready = int(std::count_if(section.rows.cbegin(), section.rows.cend(), [](const SagaReviewRow& r) { return r.isReady(); }));
    };
    if (!sameChannels) {
        beginResetModel();
        for (const Item& item : std::as_const(m_items)) {
            m_rowsMadeGone += item.rows->rowsMade();
            item.rows->deleteLater();
        }
        m_items.clear();
        for (const SagaReviewSection& section : sections) {
            Item item;
            fill(item, section);
            item.rows = new SagaReviewRowsModel(this);
            item.rows->apply(section.rows, selection);
            m_items.append(item);
        }
        endResetModel();
        return;
    }
    const QList<int> roles{LabelRole, CountRole, WarningRole, ReadyCountRole, CanaryRole, CanaryTextRole, CanaryButtonRole,
                           HeaderKindRole, ScriptRole, FlowRole, BriefRole};
    for (int i = 0; i < sections.size(); ++i) {
        Item& item = m_items[i];
        QList<QVariant> before;
        for (int role : roles) before << roleValue(item, role);
        fill(item, sections[i]);
        item.rows->apply(sections[i].rows, selection);
        QList<int> changed;
        for (int r = 0; r < roles.size(); ++r) {
            if (roleValue(item, roles[r]) != before[r]) changed << roles[r];
        }
        if (!changed.isEmpty()) Q_EMIT dataChanged(index(i), index(i), changed);
    }
}

void SagaReviewSectionsModel::setSelection(const QStringList& selection)
{
    for (const Item& item : std::as_const(m_items)) item.rows->setSelection(selection);
}

void SagaReviewSectionsModel::setCanarySending(int section, bool sending)
{
    if (section < 0 || section >= m_items.size() || m_items[section].canarySending == sending) return;
    m_items[section].canarySending = sending;
    Q_EMIT dataChanged(index(section), index(section), {CanarySendingRole});
}

SagaReviewRowsModel* SagaReviewSectionsModel::rowsOf(int section) const
{
    return section >= 0 && section < m_items.size() ? m_items[section].rows : nullptr;
}

int SagaReviewSectionsModel::readyCount(int section) const
{
    return section >= 0 && section < m_items.size() ? m_items[section].ready : 0;
}

int SagaReviewSectionsModel::canaryCount(int section) const { return std::min(readyCount(section), 5); }

QString SagaReviewSectionsModel::canaryNoun(int section) const
{
    const bool voice = section >= 0 && section < m_items.size() && m_items[section].channel.toLower() == QLatin1String("voice");
    return voice ? QStringLiteral("call") : QStringLiteral("item");
}

SagaReviewRowsModel* SagaReviewSectionsModel::rowsHolding(const QString& postId) const
{
    for (const Item& item : m_items) {
        if (item.rows->indexOf(postId) >= 0) return item.rows;
    }
    return nullptr;
}

quint64 SagaReviewSectionsModel::rowsMade() const
{
    quint64 made = m_rowsMadeGone;
    for (const Item& item : m_items) made += item.rows->rowsMade();
    return made;
}

QString SagaReviewSectionsModel::channelLabel(const QString& channel)
{
    const QString lower = channel.toLower();
    if (lower == QLatin1String("voice")) return QStringLiteral("Calls");
    if (lower == QLatin1String("twitter") || lower == QLatin1String("x")) return QStringLiteral("Posts on X");
    if (lower == QLatin1String("whatsapp")) return QStringLiteral("WhatsApp messages");
    if (lower == QLatin1String("email")) return QStringLiteral("Emails");
    if (lower == QLatin1String("linkedin")) return QStringLiteral("LinkedIn posts");
    if (lower == QLatin1String("instagram")) return QStringLiteral("Instagram posts");
    if (lower == QLatin1String("facebook")) return QStringLiteral("Facebook posts");
    if (lower == QLatin1String("youtube")) return QStringLiteral("YouTube posts");
    if (channel.isEmpty()) return QStringLiteral("Items");
    return channel.left(1).toUpper() + channel.mid(1);
}

QString SagaReviewSectionsModel::highlightedScript(const QString& script, const QString& accent)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{\s*[\w.]+\s*\}\})"));
    // The script is server text: everything is escaped, only our own spans are markup.
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); };
    QString html;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        html += escaped(script.mid(last, match.capturedStart() - last));
        html += QStringLiteral("<span style=\"color:%1; font-weight:600\">").arg(accent.toHtmlEscaped()) + escaped(match.captured())
              + QStringLiteral("</span>");
        last = match.capturedEnd();
    }
    html += escaped(script.mid(last));
    return html;
}

QVariantList SagaReviewSectionsModel::flowLines(const Json& flow)
{
    QVariantList lines;
    if (!flow.is_object()) return lines;
    const Json* prompts = json::findExact(flow, "prompts");
    if (prompts && prompts->is_array()) {
        for (const Json& prompt : *prompts) {
            if (!prompt.is_object()) continue;
            const Json* text = sagaRowsKey(prompt, "text");
            if (!text) text = sagaRowsKey(prompt, "prompt");
            lines.append(QVariantMap{{QStringLiteral("text"), text ? json::toText(*text) : QString()}, {QStringLiteral("bullet"), true}});
        }
        return lines;
    }
    for (auto it = flow.begin(); it != flow.end(); ++it) {
        lines.append(QVariantMap{{QStringLiteral("text"), json::toQt(it.key()) + QStringLiteral(": ") + sagaRowsJsonText(it.value())},
                                 {QStringLiteral("bullet"), false}});
    }
    return lines;
}

QVariantList SagaReviewSectionsModel::briefBlocks(const Json& brief)
{
    QVariantList blocks;
    const auto block = [&](const char* key, const QString& label) {
        if (const Json* value = sagaRowsKey(brief, key)) {
            blocks.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("text"), json::toText(*value)},
                                      {QStringLiteral("bullets"), QStringList()}});
        }
    };
    block("persona", QStringLiteral("How Ostrel will sound"));
    block("goal", QStringLiteral("What this call is for"));
    const Json* guardrails = sagaRowsKey(brief, "guardrails");
    if (guardrails && guardrails->is_array() && !guardrails->empty()) {
        QStringList bullets;
        for (const Json& g : *guardrails) bullets << sagaRowsJsonText(g);
        blocks.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Boundaries")}, {QStringLiteral("text"), QString()},
                                  {QStringLiteral("bullets"), bullets}});
    }
    return blocks;
}
