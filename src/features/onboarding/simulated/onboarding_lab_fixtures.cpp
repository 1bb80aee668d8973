/*
 * Builds fixtures by copying compiled-in JSON templates and filling in their marker texts. The
 * five known templates are read from the Qt resources on the first request and kept in one static
 * table, which is not changed afterwards. A build looks its template up there and walks it
 * recursively, replacing markers with the caller's words or with dates counted from the clock. A
 * template that cannot be read is logged and kept as an empty object, so a build from it gives {}
 * and does not fail.
 */
#include "features/onboarding/simulated/onboarding_lab_fixtures.h"

#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/entry/persona_role.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QFile>
#include <QHash>

namespace {

constexpr qint64 kLabFixtureDayMs = 86'400'000;

// The conversion to UTC has to come first: the Z in the format is a quoted literal and would be
// printed after a local time just the same.
QString isoUtcText(const QDateTime& at)
{
    // QDateTime holds milliseconds, so the optional microsecond digits never arise.
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

Json readLabFixtureTemplate(const char* name)
{
    QFile file(QStringLiteral(":/data/onboarding_lab_fixtures/%1.json").arg(QLatin1String(name)));
    // The templates are compiled in: failing to read one is a fault of the build.
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcOnboarding) << "[OnboardingLabFixtures] the compiled-in template is missing:" << name;
        return Json::object();
    }
    std::optional<Json> doc = json::parse(file.readAll());
    if (!doc || !doc->is_object()) {
        qCCritical(lcOnboarding) << "[OnboardingLabFixtures] the compiled-in template does not read:" << name;
        return Json::object();
    }
    return std::move(*doc);
}

const Json& labFixtureTemplate(const char* name)
{
    // Constant data, read once; every build copies it.
    static const QHash<QByteArray, Json> read = [] {
        QHash<QByteArray, Json> all;
        for (const char* known : {"politician_fixture", "founder_fixture", "restaurant_owner_fixture", "generic_fixture",
                                  "generic_new_flow_fixture"})
            all.insert(known, readLabFixtureTemplate(known));
        return all;
    }();
    // A reference is returned, so the fallback must outlive the call as the table does. A name
    // outside the list above gets this empty object, without a log line.
    static const Json none = Json::object();
    const auto found = read.constFind(QByteArray(name));
    return found == read.constEnd() ? none : *found;
}

Json fillLabFixtureValue(const Json& value, const Clock& clock, const FixtureTemplateWords& words)
{
    if (value.is_object()) {
        Json out = Json::object();
        // Only values are filled; a marker used as a key is copied as it stands.
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = fillLabFixtureValue(it.value(), clock, words);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) out.push_back(fillLabFixtureValue(item, clock, words));
        return out;
    }
    if (!value.is_string()) return value;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.rfind("$days:", 0) == 0) {
        // std::stoi would throw out of the walk on a text that is no number.
        bool ok = false;
        // Skips the six characters of the prefix. "$days:-3" gives -3, three days before now,
        // while "$days:soon" fails to convert and the text is kept.
        const int days = QString::fromStdString(text.substr(6)).toInt(&ok);
        return ok ? Json(json::toStd(isoDateDaysFromNow(clock, days))) : value;
    }
    if (text == "$hintName") return json::toStd(words.hintName);
    if (text == "$roleLabel") return json::textOrNull(words.roleLabel);
    if (text.find("{W}") == std::string::npos) return value;
    // Every occurrence is replaced: "Grow {W}, then {W}" with the work "your farm" becomes "Grow
    // your farm, then your farm".
    return json::toStd(json::toQt(text).replace(QLatin1String("{W}"), words.work));
}

} // namespace

QString isoDateDaysFromNow(const Clock& clock, int days)
{
    return isoUtcText(clock.now().toUTC().addMSecs(qint64(days) * kLabFixtureDayMs));
}

QString isoNowUtc(const Clock& clock) { return isoUtcText(clock.now()); }

bool isBusinessPersona(const QString& professionType)
{
    const std::optional<PersonaRole> role = findRoleByProfessionType(professionType);
    return role && role->offeredTo(QStringLiteral("business"));
}

Json fillFixtureTemplate(const Json& fixtureTemplate, const Clock& clock, const FixtureTemplateWords& words)
{
    return fillLabFixtureValue(fixtureTemplate, clock, words);
}

Json buildFixtureFromTemplate(const char* name, const Clock& clock, const FixtureTemplateWords& words)
{
    return fillLabFixtureValue(labFixtureTemplate(name), clock, words);
}

Json politicianFixture(const Clock& clock) { return buildFixtureFromTemplate("politician_fixture", clock); }

Json founderFixture(const Clock& clock) { return buildFixtureFromTemplate("founder_fixture", clock); }

Json restaurantOwnerFixture(const Clock& clock) { return buildFixtureFromTemplate("restaurant_owner_fixture", clock); }
