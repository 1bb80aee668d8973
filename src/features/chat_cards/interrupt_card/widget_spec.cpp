/*
 * Reads a drafted widget from JSON, copies it with changes and writes it back. fromJson() is
 * lenient: a field it cannot use leaves an unset or default value instead of failing the whole
 * spec. The enum tables link the size and disposition values to their wire words, and both
 * fromWire() functions look words up through widgetWireWord().
 */
#include "features/chat_cards/interrupt_card/widget_spec.h"

#include "utils/json_read.h"

#include <cmath>
#include <limits>

namespace {

using WidgetSizeV = WidgetSize;
// The words must stay lower case, because widgetWireWord() lower-cases the incoming text before an
// exact comparison: "Large" matches, but a table entry with a capital never would.
const json::enums::Entry<WidgetSizeV::Value> kWidgetSizes[] = {{WidgetSizeV::small, "small"}, {WidgetSizeV::medium, "medium"}, {WidgetSizeV::large, "large"}};

using WidgetDispositionV = WidgetProposalDisposition;
const json::enums::Entry<WidgetDispositionV::Value> kWidgetDispositions[] = {{WidgetDispositionV::create, "create"}, {WidgetDispositionV::update, "update"}};

// Any JSON number as a whole number (its fraction cut); nothing for other kinds or one beyond int.
std::optional<int> widgetOrder(const Json& obj)
{
    const Json* value = json::exact::at(obj, "order");
    if (!value || !value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    // Has to come before the cast, since converting a double beyond int's range is undefined. What
    // passes is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(std::trunc(number));
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(WidgetSize, kWidgetSizes)
MORVANE_WIRE_ENUM_IMPL(WidgetProposalDisposition, kWidgetDispositions)

namespace {

// The text lower-cased, then compared exactly.
template<typename V, std::size_t N>
std::optional<V> widgetWireWord(const std::optional<QString>& text, const json::enums::Entry<V> (&table)[N])
{
    if (!text) return std::nullopt;
    return json::enums::find(std::optional<QString>(text->toLower()), table);
}

} // namespace

// A missing or unknown word gives no size, so the spec can tell "none chosen" from medium.
std::optional<WidgetSize> WidgetSize::fromWire(const std::optional<QString>& text)
{
    const std::optional<WidgetSizeV::Value> value = widgetWireWord(text, kWidgetSizes);
    return value ? std::optional<WidgetSize>(*value) : std::nullopt;
}

WidgetProposalDisposition WidgetProposalDisposition::fromWire(const std::optional<QString>& text)
{
    // Unlike a size, a disposition always has a value: a missing or unknown word counts as create.
    return widgetWireWord(text, kWidgetDispositions).value_or(create);
}

WidgetSpec WidgetSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    WidgetSpec spec;
    if (!obj.is_object()) return spec;
    const std::optional<QString> shape = ex::optText(obj, "shapeId");
    // A blank shape id keeps the spec's default; any other is stored untrimmed.
    if (shape && !shape->trimmed().isEmpty()) spec.shapeId = *shape;
    spec.subjectId = ex::optAsText(obj, "subjectId").value_or(QString());
    spec.synthesisFocus = ex::optAsText(obj, "synthesisFocus").value_or(QString());
    spec.actionPolicy = ex::optAsText(obj, "actionPolicy").value_or(QString());
    spec.size = WidgetSize::fromWire(ex::optText(obj, "size"));
    spec.order = widgetOrder(obj);
    spec.updatesWidgetId = ex::optText(obj, "updatesWidgetId");
    return spec;
}

WidgetSpec WidgetSpec::copyWith(const WidgetSpecChanges& changes) const
{
    WidgetSpec out = *this;
    // Unset means "keep", so a present but empty text does overwrite. For the same reason a size
    // can be replaced here but not cleared.
    if (changes.synthesisFocus) out.synthesisFocus = *changes.synthesisFocus;
    if (changes.actionPolicy) out.actionPolicy = *changes.actionPolicy;
    if (changes.size) out.size = changes.size;
    return out;
}

Json WidgetSpec::toJson() const
{
    Json out = Json::object();
    json::put(out, "shapeId", shapeId);
    json::put(out, "subjectId", subjectId);
    json::put(out, "synthesisFocus", synthesisFocus);
    json::put(out, "actionPolicy", actionPolicy);
    // The key is left out when no size is set, and fromJson() then reads it back as unset.
    if (size) json::put(out, "size", size->wire());
    json::putIf(out, "order", order);
    json::putIf(out, "updatesWidgetId", updatesWidgetId);
    return out;
}
