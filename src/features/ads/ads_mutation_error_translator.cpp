/*
 * Turns a failed campaign change into a sentence for the user in two steps. First the most telling
 * text is pulled out of the exception, then a lowered copy of it is searched for known words,
 * platform group first and connection trouble last. The first group that matches decides, so the
 * order of the checks is part of the result. No text, or no match, gives no sentence.
 */
#include "features/ads/ads_mutation_error_translator.h"

#include "net/http_types.h"

#include <initializer_list>

namespace {

// Empty text and values that are not strings count as absent, so the caller moves on to its next
// source. With an empty "message" and an "error" of "Bad token", the error text is used.
std::optional<QString> adsNonEmptyText(const Json& body, const char* key)
{
    const Json* value = json::findExact(body, key);
    if (!value || !value->is_string()) return std::nullopt;
    QString text = QString::fromStdString(value->get<std::string>());
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// The most specific text of the failure: the server's "message", else its "error", else a body
// of plain text, else the failure's own message; for anything else its text form.
std::optional<QString> adsExtractMessage(const std::exception_ptr& error)
{
    if (!error) return std::nullopt;
    // An exception_ptr can be examined only by rethrowing it. HttpFailure is caught ahead of the
    // general case so that the reply's body can be read.
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        // Without a response the body is a null value, neither object nor string, so both body
        // checks fall through to the failure's own message.
        const Json body = failure.response() ? failure.body() : Json();
        if (body.is_object()) {
            if (auto message = adsNonEmptyText(body, "message")) return message;
            if (auto text = adsNonEmptyText(body, "error")) return text;
        }
        if (body.is_string() && !body.get<std::string>().empty()) return QString::fromStdString(body.get<std::string>());
        if (!failure.message().isEmpty()) return failure.message();
        const QString what = QString::fromUtf8(failure.what());
        if (!what.isEmpty()) return what;
    } catch (const std::exception& other) {
        const QString what = QString::fromUtf8(other.what());
        if (!what.isEmpty()) return what;
    } catch (...) {
    }
    // Reached by an exception that is not a std::exception, and by one whose texts are all empty.
    return std::nullopt;
}

// The comparison is case-sensitive. The text passed in is already lowered, so a word written with
// a capital letter in these lists would never match.
bool adsHasAny(const QString& l, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (l.contains(QLatin1String(word))) return true;
    return false;
}

} // namespace

std::optional<QString> translateAdsMutationError(const std::exception_ptr& error, const QString& platform)
{
    const std::optional<QString> m = adsExtractMessage(error);
    if (!m) return std::nullopt;
    // Used for matching only; m keeps the original letters for the case below that hands the
    // message back unchanged.
    const QString l = m->toLower();

    if (platform == QLatin1String("meta")) {
        // A text holding both "account_status" and "access token" gets this account sentence and
        // not the reconnect one, because this group is tried first.
        if (adsHasAny(l, {"ad account can't be edited", "ad account status", "account_status"}))
            return QStringLiteral(
                "Meta isn't accepting edits on this ad account right now — it's been disabled, put in review, or the billing on "
                "it has lapsed. Older campaigns on a closed Meta account will stay in their last-known state until the account "
                "is restored. Open Business Manager → Account Settings to check what's going on.");
        if (adsHasAny(l, {"oauthexception", "token has expired", "invalid_oauth", "access token"}))
            return QStringLiteral("Meta logged me out. Reconnect Meta in Settings → Connections, then try again.");
        // The comma belongs to the search word, so a text ending in a bare "200" does not match.
        // The pair after it needs both words, anywhere in the text, as in "Insufficient ads
        // permission".
        if (adsHasAny(l, {"do not have permission", "user cannot perform", "200,"})
            || (l.contains(QLatin1String("insufficient")) && l.contains(QLatin1String("permission"))))
            return QStringLiteral(
                "I don't have edit permission on this Meta ad account. The account owner needs to grant you Advertiser access "
                "from Business Settings → People.");
        if (adsHasAny(l, {"rate limit", "user request limit", "throttle"}))
            return QStringLiteral("Meta rate-limited the request. Give it a couple of minutes and try again.");
    } else if (platform == QLatin1String("google")) {
        if (adsHasAny(l, {"customer_not_enabled", "account_inaccessible", "suspended"}))
            return QStringLiteral(
                "Google has this ad account in a non-editable state — usually suspended for policy, billing, or verification. "
                "Check Google Ads → Tools → Account Status, fix the flagged issue, and try again.");
        if (adsHasAny(l, {"authentication_error", "invalid_credentials", "oauth_token_expired"}))
            return QStringLiteral("Google logged me out. Reconnect Google Ads in Settings → Connections, then try again.");
        if (adsHasAny(l, {"permission_denied", "not_ad_user_with_allowed_role"}))
            return QStringLiteral(
                "I don't have edit permission on this Google Ads account. Ask the account admin to grant your login Admin or "
                "Standard access from Tools → Access and Security.");
        if (adsHasAny(l, {"rate_exceeded", "quota_error", "resource_exhausted"}))
            return QStringLiteral("Google rate-limited the request. Give it a couple of minutes and try again.");
    } else if (platform == QLatin1String("linkedin")) {
        if (adsHasAny(l, {"invalid_access_token", "token_expired", "revoked_access_token"}))
            return QStringLiteral("LinkedIn logged me out. Reconnect LinkedIn in Settings → Connections, then try again.");
        if (adsHasAny(l, {"insufficient_permissions", "account_not_accessible"}))
            return QStringLiteral(
                "I don't have edit permission on this LinkedIn ad account. Ask the Campaign Manager admin to grant your login "
                "Account Manager or Creative Manager role.");
        // Here the failure's message is itself the answer, in its original casing.
        if (adsHasAny(l, {"doesn't natively support", "not_supported_on_platform"})) return *m;
    }

    if (adsHasAny(l, {"connection refused", "socketexception", "network is unreachable"}))
        return QStringLiteral("I couldn't reach ") + platform + QStringLiteral(" right now. Check your connection and try again in a moment.");
    return std::nullopt;
}
