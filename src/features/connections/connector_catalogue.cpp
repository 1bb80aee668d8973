#include "features/connections/connector_catalogue.h"

#include "services/connections/oauth_connection_service.h"

#include <QHash>
#include <QSet>

#include <iterator>

namespace {

const ConnectorEntry kConnectorCatalogueRows[] = {
    {"youtube", "YouTube", "Manage channels and upload videos", "google_youtube", "google", "", false, "social", "google"},
    {"calendar", "Google Calendar", "Linked via Google", "google_calendar", "google", "", true, "calendar", "google"},
    {"email", "Gmail", "Linked via Google", "google_gmail", "google", "", true, "email", "google"},
    {"google", "Google Ads", "Manage ad campaigns", "google_ads", "google", "", false, "ads", "google"},
    {"facebook", "Facebook", "Manage pages and posts", "meta_facebook", "facebook", "", false, "social", "meta"},
    {"instagram", "Instagram", "Linked via Facebook", "meta_instagram", "facebook", "", true, "social", "meta"},
    {"whatsapp", "WhatsApp", "Business messaging", "meta_whatsapp", "facebook", "", false, "messaging", "meta"},
    {"facebook", "Meta Ads", "Manage ad campaigns", "meta_ads", "facebook", "", false, "ads", "meta"},
    {"facebook", "Pages Messaging", "Linked via Facebook", "meta_pages_messaging", "facebook", "", true, "messaging", "meta"},
    {"instagram", "IG Messaging", "Linked via Facebook", "meta_ig_messaging", "facebook", "", true, "messaging", "meta"},
    {"messenger", "Messenger", "Linked via Facebook", "meta_messenger", "facebook", "", true, "messaging", "meta"},
    {"wallet", "Razorpay", "Track payments and refunds", "", "", "Razorpay", false, "payments", "razorpay"},
    {"briefcase", "Zoho Books", "Track invoices, bills, expenses", "zoho_books", "zoho", "", false, "books", "zoho"},
    {"users", "Zoho CRM", "Track customers and deals", "zoho_crm", "zoho", "", false, "crm", "zoho"},
    {"userCog", "Zoho People", "Track employees and HR", "zoho_people", "zoho", "", false, "hr", "zoho"},
    {"headphones", "Zoho Desk", "Track support tickets", "zoho_desk", "zoho", "", false, "support", "zoho"},
    {"kanban", "Zoho Projects", "Track projects and milestones", "zoho_projects", "zoho", "", false, "projects", "zoho"},
    {"package", "Zoho Inventory", "Track stock and orders", "zoho_inventory", "zoho", "", false, "inventory", "zoho"},
    {"users", "HubSpot", "I'll watch your contacts and deals", "", "", "HubSpot", false, "crm", "hubspot"},
    {"mailPlus", "Mailchimp", "I'll keep an eye on your audience and campaigns", "", "", "Mailchimp", false, "email", "mailchimp"},
    {"messageCircle", "Twilio", "I'll watch texts sent to your number", "", "", "Twilio", false, "sms", "twilio"},
    {"mailCheck", "Mailgun", "I'll watch mail sent to your domain", "", "", "Mailgun", false, "email", "mailgun"},
    {"cloud", "Salesforce", "Connect your Salesforce org", "", "", "Salesforce", false, "crm", "salesforce"},
    {"kanban", "Jira", "Connect your Jira site", "", "", "Jira", false, "projects", "jira"},
    {"cloud", "AWS", "I will keep an eye on what you spend", "aws_cost", "aws", "", false, "cloud", "aws"},
    {"cloud", "Google Cloud", "I will keep an eye on what you spend", "gcp_cost", "gcp", "", false, "cloud", "gcp"},
    {"cloud", "Azure", "I will keep an eye on what you spend", "azure_cost", "azure", "", false, "cloud", "azure"},
    {"mail", "Outlook Mail", "I will read and send mail on your behalf", "microsoft_outlook", "microsoft", "", false, "email", "microsoft"},
    {"calendar", "Outlook Calendar", "I will watch your meetings and book new ones", "microsoft_calendar", "microsoft", "", false, "calendar", "microsoft"},
    {"cloud", "OneDrive", "I will keep an eye on your files", "microsoft_onedrive", "microsoft", "", false, "files", "microsoft"},
    {"contactRound", "Outlook Contacts", "So I know who is who in your network", "microsoft_contacts", "microsoft", "", false, "contacts", "microsoft"},
    {"mail", "Gmail (Workspace)", "I will read and send mail on your behalf", "google_workspace_gmail", "google_workspace", "", false, "email", "google_workspace"},
    {"calendar", "Google Calendar (Workspace)", "I will watch your meetings and book new ones", "google_workspace_calendar", "google_workspace", "", false, "calendar", "google_workspace"},
    {"cloud", "Google Drive", "I will keep an eye on your files", "google_workspace_drive", "google_workspace", "", false, "files", "google_workspace"},
    {"contactRound", "Google Contacts", "So I know who is who in your network", "google_workspace_contacts", "google_workspace", "", false, "contacts", "google_workspace"},
    {"mapPin", "Google Business Profile", "Reviews on your Google Maps / Business listing", "google_business_profile", "google_business_profile", "", false, "reviews", "google"},
    {"smartphone", "App Store Connect", "Reviews on your iOS app", "app_store_connect", "app_store_connect", "", false, "reviews", "apple"},
    {"play", "Google Play Console", "Reviews on your Android app", "google_play_console", "google_play_console", "", false, "reviews", "google"},
    {"x", "Twitter / X", "Post and schedule tweets", "", "", "Twitter", false, "social", "twitter"},
    {"linkedin", "LinkedIn", "Share professional updates", "", "", "LinkedIn", false, "social", "linkedin"},
    {"linkedin", "LinkedIn Community", "Manage community posts", "", "", "LinkedInCommunity", false, "social", "linkedin"},
    {"tiktok", "TikTok", "Share short-form videos", "", "", "TikTok", false, "social", "tiktok"},
    {"snapchat", "Snapchat", "Connect your Snapchat account", "", "", "Snapchat", false, "social", "snapchat"},
    {"reddit", "Reddit", "Engage with communities", "", "", "Reddit", false, "social", "reddit"},
    {"messageSquare", "Slack", "I'll keep an eye on your channels and DMs", "", "", "Slack", false, "chat", "slack"},
    {"send", "Telegram Bot", "I'll watch your bot's chats", "", "", "Telegram", false, "chat", "telegram"},
    {"userRound", "Telegram (my account)", "I'll watch your own chats and DMs", "", "", "telegram_user", false, "chat", "telegram_user"},
    {"phone", "Alohaa", "AI-powered calling and voice IVR", "", "", "alohaa", false, "voice", "alohaa"},
    {"phoneCall", "Alohaa Live Calling", "Live calls where I do the talking", "", "", "alohaa_stream", false, "voice", "alohaa_stream"},
    {"mic", "Bolna", "AI voice agent builder", "", "", "bolna", false, "voice", "bolna"},
    {"audioLines", "Gnani", "So I can listen and speak in your customers' language", "", "", "gnani", false, "voice", "gnani"},
    {"cpu", "Azure OpenAI", "Image generation with your Azure key", "", "", "azure_openai", false, "ai", "azure_openai"},
    {"bot", "OpenAI", "Sora video generation with your OpenAI key", "", "", "openai", false, "ai", "openai"},
    {"video", "HeyGen", "AI avatar video generation", "", "", "heygen", false, "ai", "heygen"},
};

struct ConnectorGroupTitle {
    const char* key;
    const char* title;
};

const ConnectorGroupTitle kConnectorFunctionGroups[] = {
    {"social", "Social"},     {"messaging", "Messaging"}, {"sms", "SMS"},       {"chat", "Chat"},
    {"reviews", "Reviews"},   {"email", "Email"},         {"calendar", "Calendar"}, {"files", "Files"},
    {"contacts", "Contacts"}, {"ads", "Ads"},             {"payments", "Payments"}, {"books", "Books"},
    {"crm", "CRM"},           {"hr", "HR"},               {"support", "Support"},   {"projects", "Projects"},
    {"inventory", "Inventory"}, {"voice", "Voice"},       {"ai", "AI Models"},      {"cloud", "Cloud"},
};

const ConnectorGroupTitle kConnectorProviderGroups[] = {
    {"google", "Google"},
    {"google_workspace", "Google Workspace"},
    {"apple", "Apple"},
    {"meta", "Meta"},
    {"microsoft", "Microsoft 365"},
    {"twitter", "Twitter / X"},
    {"linkedin", "LinkedIn"},
    {"tiktok", "TikTok"},
    {"snapchat", "Snapchat"},
    {"reddit", "Reddit"},
    {"razorpay", "Razorpay"},
    {"zoho", "Zoho"},
    {"hubspot", "HubSpot"},
    {"mailchimp", "Mailchimp"},
    {"twilio", "Twilio"},
    {"mailgun", "Mailgun"},
    {"salesforce", "Salesforce"},
    {"jira", "Jira"},
    {"alohaa", "Alohaa"},
    {"alohaa_stream", "Alohaa Live Calling"},
    {"gnani", "Gnani"},
    {"bolna", "Bolna"},
    {"azure_openai", "Azure OpenAI"},
    {"openai", "OpenAI"},
    {"heygen", "HeyGen"},
    {"slack", "Slack"},
    {"telegram", "Telegram"},
    {"telegram_user", "Telegram (my account)"},
    {"aws", "AWS"},
    {"gcp", "Google Cloud"},
    {"azure", "Azure"},
};

struct ConnectorWizardRow {
    const char* key;
    const char* page;
    const char* routeName; // tracked wizards only
};

const ConnectorWizardRow kConnectorTrackedWizards[] = {
    {"razorpay", "RazorpayByokSetupPage", "wizard:byok-razorpay"},
    {"telegram", "TelegramSetupPage", "wizard:telegram-setup"},
    {"twilio", "TwilioSetupPage", "wizard:twilio-setup"},
    {"mailgun", "MailgunSetupPage", "wizard:mailgun-setup"},
};

const ConnectorWizardRow kConnectorPlainWizards[] = {
    {"app_store_connect", "AppStoreConnectSetupPage", ""},
    {"google_play_console", "GooglePlayConsoleSetupPage", ""},
    {"alohaa", "AlohaaSetupPage", ""},
    {"alohaa_stream", "AlohaaStreamingSetupPage", ""},
    {"gnani", "GnaniSetupPage", ""},
    {"bolna", "BolnaSetupPage", ""},
    {"heygen", "HeygenSetupPage", ""},
    {"azure_openai", "AzureOpenAiSetupPage", ""},
    {"openai", "OpenAiSetupPage", ""},
    {"jira", "JiraSetupPage", ""},
    {"aws", "AwsSetupPage", ""},
    {"gcp", "GcpSetupPage", ""},
    {"azure", "AzureSetupPage", ""},
    {"telegram_user", "TelegramUserSetupPage", ""},
};

const char* const kConnectorSettingsCapable[] = {
    "razorpay", "hubspot", "mailchimp", "twilio", "mailgun", "salesforce", "jira", "zoho_books", "zoho_crm",
    "zoho_people", "zoho_desk", "zoho_projects", "zoho_inventory", "meta_whatsapp", "meta_pages_messaging",
    "meta_ig_messaging", "meta_messenger", "microsoft_outlook", "microsoft_calendar", "microsoft_onedrive",
    "microsoft_contacts", "google_workspace_gmail", "google_workspace_calendar", "google_workspace_drive",
    "google_workspace_contacts", "google_business_profile", "app_store_connect", "google_play_console", "slack",
    "telegram",
};

const char* const kConnectorGlyphIcons[] = {
    "wallet", "briefcase", "users", "userCog", "headphones", "kanban", "package", "mail", "mailPlus", "cloud",
    "contactRound", "calendar", "mapPin", "smartphone", "play", "messageSquare", "send", "userRound",
    "messageCircle", "mailCheck", "phone", "mic", "phoneCall", "audioLines", "cpu", "bot", "video", "link",
};

bool connectorIsHidden(const ConnectorEntry& entry)
{
    const QLatin1String platform(entry.platform);
    return platform == QLatin1String("alohaa_stream") || platform == QLatin1String("gnani");
}

const ConnectorWizardRow* connectorWizardOf(const ConnectorWizardRow* begin, const ConnectorWizardRow* end, const QString& key)
{
    if (key.isEmpty()) return nullptr;
    for (const ConnectorWizardRow* row = begin; row != end; ++row)
        if (key == QLatin1String(row->key)) return row;
    return nullptr;
}

} // namespace

QString ConnectorEntry::providerKey() const
{
    if (isProduct()) return QString::fromLatin1(provider);
    return OAuthConnectionService::providerKey(QString::fromLatin1(platform));
}

bool ConnectorEntry::hasSettings() const
{
    if (readOnly) return false;
    return connector_catalogue::isSettingsCapable(isProduct() ? productKey() : platformName().toLower());
}

namespace connector_catalogue {

const QList<ConnectorEntry>& entries()
{
    static const QList<ConnectorEntry> all(std::begin(kConnectorCatalogueRows), std::end(kConnectorCatalogueRows));
    return all;
}

QList<Group> grouped(ViewMode mode)
{
    const bool byFunction = mode == ViewMode::function;
    QHash<QString, QList<const ConnectorEntry*>> byKey;
    for (const ConnectorEntry& entry : entries()) {
        if (connectorIsHidden(entry)) continue;
        const QString key = QString::fromLatin1(byFunction ? entry.function : entry.providerTag);
        if (key.isEmpty()) continue;
        byKey[key].append(&entry);
    }
    QList<Group> groups;
    const auto add = [&](const ConnectorGroupTitle& row) {
        const QString key = QString::fromLatin1(row.key);
        const auto found = byKey.constFind(key);
        if (found == byKey.constEnd() || found->isEmpty()) return;
        groups.append(Group{key, QString::fromLatin1(row.title), *found});
    };
    if (byFunction) {
        for (const ConnectorGroupTitle& row : kConnectorFunctionGroups) add(row);
    } else {
        for (const ConnectorGroupTitle& row : kConnectorProviderGroups) add(row);
    }
    return groups;
}

const ConnectorEntry* entryForKey(const QString& key)
{
    if (key.isEmpty()) return nullptr;
    for (const ConnectorEntry& entry : entries())
        if (entry.isProduct() && key == QLatin1String(entry.product)) return &entry;
    for (const ConnectorEntry& entry : entries())
        if (!entry.isProduct() && key == QLatin1String(entry.providerTag)) return &entry;
    return nullptr;
}

std::optional<QString> labelForKey(const QString& key)
{
    const ConnectorEntry* entry = entryForKey(key);
    if (!entry) return std::nullopt;
    return entry->titleText();
}

std::optional<QString> iconForKey(const QString& key)
{
    const ConnectorEntry* entry = entryForKey(key);
    if (!entry) return std::nullopt;
    return entry->iconKey();
}

bool isSettingsCapable(const QString& key)
{
    for (const char* capable : kConnectorSettingsCapable)
        if (key == QLatin1String(capable)) return true;
    return false;
}

bool isGlyphIcon(const QString& iconKey)
{
    for (const char* glyph : kConnectorGlyphIcons)
        if (iconKey == QLatin1String(glyph)) return true;
    return false;
}

ConnectDispatch dispatchFor(const QString& providerKey, const std::optional<QString>& productKey)
{
    const QString product = productKey.value_or(QString());
    const auto* trackedBegin = std::begin(kConnectorTrackedWizards);
    const auto* trackedEnd = std::end(kConnectorTrackedWizards);
    const ConnectorWizardRow* tracked = connectorWizardOf(trackedBegin, trackedEnd, providerKey);
    if (!tracked) tracked = connectorWizardOf(trackedBegin, trackedEnd, product);
    if (tracked) {
        const ConnectorWizardRow* named = connectorWizardOf(trackedBegin, trackedEnd, providerKey);
        if (!named) named = connectorWizardOf(trackedBegin, trackedEnd, product);
        return ConnectDispatch{ConnectDispatch::Kind::trackedWizard, QString::fromLatin1(tracked->page),
                               QString::fromLatin1(named->routeName)};
    }
    const auto* plainBegin = std::begin(kConnectorPlainWizards);
    const auto* plainEnd = std::end(kConnectorPlainWizards);
    const ConnectorWizardRow* plain = connectorWizardOf(plainBegin, plainEnd, providerKey);
    if (!plain) plain = connectorWizardOf(plainBegin, plainEnd, product);
    if (plain) return ConnectDispatch{ConnectDispatch::Kind::plainWizard, QString::fromLatin1(plain->page), {}};
    return ConnectDispatch{};
}

} // namespace connector_catalogue
