/*
 * Reads reviews, their drafts and listing pages from JSON, writes reviews and drafts back, and
 * holds the fixed table of providers. ReviewPage::fromJson passes each entry to Review::fromJson,
 * which passes a nested draft to ReviewDraft::fromJson; the helpers at the top turn missing or
 * unusable values into defaults or absent optionals. Reading accepts two spellings of a key but
 * writing knows only camelCase, so a record read from snake_case keys leaves in camelCase.
 */
#include "features/watch_feed/records/review.h"

namespace review_record {

// The value under the camelCase key, else under its snake_case form; null when neither holds one.
const Json* reviewValue(const Json& obj, const char* camel, const char* snake = nullptr)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(camel);
    // A null counts as missing: with "reviewId" null and "review_id" set to "r1", the second is
    // used. The pointer returned leads into obj, so it must not outlive it.
    if (it != obj.end() && !it->is_null()) return &*it;
    if (!snake) return nullptr;
    it = obj.find(snake);
    if (it != obj.end() && !it->is_null()) return &*it;
    return nullptr;
}

std::optional<QString> reviewText(const Json& obj, const char* camel, const char* snake = nullptr)
{
    const Json* v = reviewValue(obj, camel, snake);
    // An empty text counts as present, so the defaults that callers add with value_or, such as
    // "PENDING", replace only a missing or null value.
    return v ? std::optional<QString>(json::toText(*v)) : std::nullopt;
}

std::optional<QDateTime> reviewTime(const Json& obj, const char* camel, const char* snake)
{
    const std::optional<QString> text = reviewText(obj, camel, snake);
    if (!text) return std::nullopt;
    std::optional<QDateTime> parsed = json::parseIsoTime(*text);
    return parsed && parsed->isValid() ? parsed : std::nullopt;
}

// A JSON integer as it is; any other value's text as a whole decimal number, else 0.
int reviewInteger(const Json* v)
{
    if (!v) return 0;
    if (v->is_number_integer()) {
        const qint64 n = v->get<qint64>();
        // The range is tested in 64 bits before the cast, so 3000000000 gives 0 and not a wrapped
        // number.
        return n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min() ? 0 : static_cast<int>(n);
    }
    bool ok = false;
    // The text "4" gives 4, while "4.5" and "four" are no whole numbers and give 0.
    const int n = json::toText(*v).toInt(&ok);
    return ok ? n : 0;
}

void putOptional(Json& out, const char* key, const std::optional<QString>& value)
{
    // An absent value writes no key at all, not a null; reading the result back finds it absent
    // again.
    if (value) out[key] = json::toStd(*value);
}

void putTime(Json& out, const char* key, const std::optional<QDateTime>& value)
{
    if (value) out[key] = json::toStd(json::isoString(*value));
}

} // namespace review_record

using namespace review_record;

ReviewDraft ReviewDraft::fromJson(const Json& obj)
{
    ReviewDraft d;
    d.pendingActionId = reviewText(obj, "pendingActionId", "pending_action_id").value_or(QString());
    d.draftReplyText = reviewText(obj, "draftReplyText", "draft_reply_text").value_or(QString());
    d.status = reviewText(obj, "status").value_or(QStringLiteral("PENDING"));
    d.createdAt = reviewTime(obj, "createdAt", "created_at");
    return d;
}

Json ReviewDraft::toJson() const
{
    Json out = Json::object();
    out["pendingActionId"] = json::toStd(pendingActionId);
    out["draftReplyText"] = json::toStd(draftReplyText);
    out["status"] = json::toStd(status);
    putTime(out, "createdAt", createdAt);
    return out;
}

Review Review::fromJson(const Json& obj)
{
    Review r;
    r.reviewId = reviewText(obj, "reviewId", "review_id").value_or(QString());
    r.provider = reviewText(obj, "provider").value_or(QString());
    r.vendorAccountId = reviewText(obj, "vendorAccountId", "vendor_account_id").value_or(QString());
    r.subjectId = reviewText(obj, "subjectId", "subject_id").value_or(QString());
    r.subjectName = reviewText(obj, "subjectName", "subject_name").value_or(QString());
    r.rating = reviewInteger(reviewValue(obj, "rating"));
    r.title = reviewText(obj, "title");
    r.body = reviewText(obj, "body").value_or(QString());
    r.authorName = reviewText(obj, "authorName", "author_name");
    r.vendorCreatedAt = reviewTime(obj, "vendorCreatedAt", "vendor_created_at");
    r.vendorUpdatedAt = reviewTime(obj, "vendorUpdatedAt", "vendor_updated_at");
    r.vendorUrl = reviewText(obj, "vendorUrl", "vendor_url");
    r.surface = reviewText(obj, "surface");
    r.territory = reviewText(obj, "territory");
    r.language = reviewText(obj, "language").value_or(QStringLiteral("en"));
    r.appVersion = reviewText(obj, "appVersion", "app_version");
    r.responseText = reviewText(obj, "responseText", "response_text");
    // A draft that is no object, such as a plain text, leaves the field absent. An empty object
    // still makes a draft, with empty texts and the status "PENDING".
    if (const Json* draft = reviewValue(obj, "draft"); draft && draft->is_object()) r.draft = ReviewDraft::fromJson(*draft);
    return r;
}

// Fields that are not optional are written even when empty, so their keys can be relied on; the
// optional ones appear only when set.
Json Review::toJson() const
{
    Json out = Json::object();
    out["reviewId"] = json::toStd(reviewId);
    out["provider"] = json::toStd(provider);
    out["vendorAccountId"] = json::toStd(vendorAccountId);
    out["subjectId"] = json::toStd(subjectId);
    out["subjectName"] = json::toStd(subjectName);
    out["rating"] = rating;
    putOptional(out, "title", title);
    out["body"] = json::toStd(body);
    putOptional(out, "authorName", authorName);
    putTime(out, "vendorCreatedAt", vendorCreatedAt);
    putTime(out, "vendorUpdatedAt", vendorUpdatedAt);
    putOptional(out, "vendorUrl", vendorUrl);
    putOptional(out, "surface", surface);
    putOptional(out, "territory", territory);
    out["language"] = json::toStd(language);
    putOptional(out, "appVersion", appVersion);
    putOptional(out, "responseText", responseText);
    if (draft) out["draft"] = draft->toJson();
    return out;
}

// A reply made only of spaces counts as none.
bool Review::hasVendorResponse() const { return responseText && !responseText->trimmed().isEmpty(); }

ReviewPage ReviewPage::fromJson(const Json& body)
{
    ReviewPage page;
    if (!body.is_object()) return page;
    if (const Json* items = reviewValue(body, "items"); items && items->is_array()) {
        for (const Json& item : *items) {
            // Entries that are no objects are skipped, so the list can be shorter than the array
            // received.
            if (item.is_object()) page.items.append(Review::fromJson(item));
        }
    }
    // An empty cursor is read as no cursor, so a set nextCursor always holds some text.
    if (const std::optional<QString> cursor = reviewText(body, "nextCursor"); cursor && !cursor->isEmpty()) page.nextCursor = cursor;
    const Json* total = reviewValue(body, "totalApprox");
    bool ok = false;
    int n = 0;
    if (total && total->is_number_integer()) {
        n = reviewInteger(total);
        ok = true;
    } else if (total) {
        n = json::toText(*total).toInt(&ok);
    }
    // A total that is missing, null or unreadable falls back to the number of reviews read from
    // this page. The text "120" gives 120, but "about 120" on a page of 20 reviews gives 20.
    page.totalApprox = ok ? n : static_cast<int>(page.items.size());
    return page;
}

const QList<ReviewProvider>& ReviewProvider::all()
{
    // Built once and never changed, which keeps the pointers handed out by byKey valid until the
    // program ends.
    static const QList<ReviewProvider> table{
        {QStringLiteral("google_business_profile"), QStringLiteral("Google Business Profile"), QStringLiteral("Google Business"),
         QStringLiteral("Google review"), QStringLiteral("assets/icons/google.svg")},
        {QStringLiteral("app_store_connect"), QStringLiteral("App Store"), QStringLiteral("App Store"), QStringLiteral("App Store review"), {}},
        {QStringLiteral("google_play_console"), QStringLiteral("Play Store"), QStringLiteral("Play Store"), QStringLiteral("Play Store review"), {}},
    };
    return table;
}

const ReviewProvider* ReviewProvider::byKey(const QString& key)
{
    for (const ReviewProvider& p : all()) {
        if (p.wireKey == key) return &p;
    }
    return nullptr;
}

// This works because each wireKey in the table is in lower case: "APP_STORE_CONNECT" finds
// "app_store_connect". An entry added with a capital letter could not be found this way.
const ReviewProvider* ReviewProvider::byLowerKey(const QString& key) { return byKey(key.toLower()); }
