/*
 * Supplies the fixed, user-facing words of the connector wizards in two shapes. Seven functions
 * each return a filled ApiKeyConnectorSpec, the type connector_wizard::apiKeyWizard turns into a
 * whole wizard. Four nested namespaces hold loose strings and step lists for connectors with more
 * than one input or their own failure sentences, shaped to fit ConnectorWizardSpec and its fields.
 * No request is sent here and no sentence is chosen here; that is left to the code that reads
 * these words. The functions build a new value per call and the strings are const, so there is no
 * changing state and no required call order.
 */
#pragma once

// The words of each connector wizard, one place per connector. An example a hint and a sentence
// both repeat is one constant here, so the two always read the same.

#include "features/connector_wizards/api_key_connector_spec.h"

namespace wizard_texts {

// Inline gives the whole program one shared object, although many sources may include this header.
// It stands above azureOpenAi(), which joins it into a step's text, so editing the address here
// changes that step too. The host part is a placeholder for the user's own resource name.
inline const QString azureOpenAiEndpoint = QStringLiteral("https://your-resource.openai.azure.com/");

// Live calling uses a separate key from the regular Alohaa one, so the words warn about the mix-up
// three times: in the intro, in the second step and above the input. Keep those warnings if the
// texts are shortened, because the two keys look alike to the user.
inline ApiKeyConnectorSpec alohaaStreaming()
{
    // The values are matched by position: title, connector id, kind word, instructions heading,
    // intro, steps, entry heading, entry subtitle, field label, hint, security note, done title,
    // done message. Nearly all are QString, so two swapped lines still compile and simply show up
    // in the wrong place. Each inner pair is one step, its title first and its detail second. The
    // dashes and arrows are typed directly in the literals, so the source has to be saved and
    // compiled as UTF-8.
    return {QStringLiteral("Connect Alohaa Live Calling"),
            QStringLiteral("alohaa_stream"),
            QStringLiteral("VOICE"),
            QStringLiteral("Get your Alohaa live calling key"),
            QStringLiteral("This is a different key from the regular Alohaa one — ask your Alohaa contact for live calling access if you "
                           "don't see it. Keep this screen open; you'll come back to paste the key."),
            {{QStringLiteral("Sign in to your Alohaa dashboard"), QStringLiteral("app.alohaa.ai")},
             {QStringLiteral("Check that live calling is switched on"),
              QStringLiteral("It's a separate add-on. If you can't find it, ask your Alohaa contact to enable it for your account.")},
             {QStringLiteral("Open Settings → Integrations → API Keys"), QStringLiteral("Generate a key for live calling.")},
             {QStringLiteral("Come back here and paste it"), QStringLiteral("Copy the key and paste it on the next screen.")}},
            QStringLiteral("Paste your live calling key"),
            QStringLiteral("Make sure this is the live calling key, not your regular Alohaa key. They look similar but only one will work here."),
            QStringLiteral("Live calling key"),
            QStringLiteral("your alohaa live calling key"),
            QStringLiteral("Your key is stored encrypted in your account. Revoke it anytime from the Alohaa dashboard."),
            QStringLiteral("Alohaa live calling connected"),
            QStringLiteral("I can now call your customers and handle the conversation myself.")};
}

// One key serves both speech directions, and the texts say so twice so that the user doesn't look
// for a second one. The done message asks for a calling connector as well, since this one supplies
// the language part of a call and not the call itself.
inline ApiKeyConnectorSpec gnani()
{
    // This is the one spec here whose third value is SPEECH; the calling connectors carry VOICE.
    // The two words are not interchangeable, as the done text shows: understanding and speaking a
    // language is a different ability from placing calls.
    return {QStringLiteral("Connect Gnani"),
            QStringLiteral("gnani"),
            QStringLiteral("SPEECH"),
            QStringLiteral("Get your Gnani key"),
            QStringLiteral("Gnani lets me understand and speak Indian languages on a call. Keep this screen open — you'll come back to paste the key."),
            {{QStringLiteral("Sign in to your Gnani account"), QStringLiteral("gnani.ai")},
             {QStringLiteral("Open the API keys section"), QStringLiteral("You need one key — it covers both listening and speaking.")},
             {QStringLiteral("Generate a key"), QStringLiteral("Copy it as soon as it appears; it may not be shown again.")},
             {QStringLiteral("Come back here and paste it"), QStringLiteral("Paste the key on the next screen.")}},
            QStringLiteral("Paste your Gnani key"),
            QStringLiteral("One key covers both understanding what your customer says and speaking back to them."),
            QStringLiteral("Gnani key"),
            QStringLiteral("your gnani api key"),
            QStringLiteral("Your key is stored encrypted in your account. Revoke it anytime from your Gnani account."),
            QStringLiteral("Gnani connected"),
            QStringLiteral("I can now understand and speak your customers' language on a call. Pair this with a calling connector so I have "
                           "someone to talk to.")};
}

// This has five steps where the other API-key specs have four, because creating the key and
// copying it are told apart: the platform shows a secret key once, so a user who closes the dialog
// early has to create another.
inline ApiKeyConnectorSpec openAi()
{
    // The third value, VIDEO_GEN, is shared with heygen(), so it can't identify a connector by
    // itself; the second value, "openai" here, tells the two apart. The done message promises
    // video only, in line with that third value, so change the two together.
    return {QStringLiteral("Connect OpenAI"),
            QStringLiteral("openai"),
            QStringLiteral("VIDEO_GEN"),
            QStringLiteral("Get your OpenAI API key"),
            QStringLiteral("Walk through these on the OpenAI platform. Keep this screen open — you'll come back to paste the key."),
            {{QStringLiteral("Sign in to platform.openai.com"), QStringLiteral("Use your OpenAI account credentials.")},
             {QStringLiteral("Open API Keys in the left navigation"), QStringLiteral("Find the API Keys section in the sidebar.")},
             {QStringLiteral("Click Create new secret key"), QStringLiteral("Give it a name so you can identify it later.")},
             {QStringLiteral("Copy the key — you can only see it once"),
              QStringLiteral("OpenAI shows the key only once. Copy it before closing the dialog.")},
             {QStringLiteral("Come back here and paste it"), QStringLiteral("Paste your secret key on the next screen.")}},
            QStringLiteral("Paste your API key"),
            QStringLiteral("Paste the secret key you generated on the OpenAI platform."),
            QStringLiteral("API Key"),
            QStringLiteral("sk-..."),
            QStringLiteral("Your key is stored encrypted. If you ever need to revoke it, do so from the OpenAI platform."),
            QStringLiteral("OpenAI connected"),
            QStringLiteral("I can now generate Sora videos using your OpenAI key.")};
}

// The user brings back two values, the key and the endpoint URL, and the intro, the last step and
// the entry subtitle all speak of both. The label and the hint in the list belong to the key
// alone.
inline ApiKeyConnectorSpec azureOpenAi()
{
    return {QStringLiteral("Connect Azure OpenAI"),
            QStringLiteral("azure_openai"),
            QStringLiteral("IMAGE_GEN"),
            QStringLiteral("Get your Azure OpenAI credentials"),
            QStringLiteral("Walk through these in the Azure portal. Keep this screen open — you'll come back to paste both values."),
            {{QStringLiteral("Sign in to the Azure portal"), QStringLiteral("portal.azure.com")},
             {QStringLiteral("Open your Azure OpenAI resource → Keys and Endpoint"),
              QStringLiteral("Navigate to your Azure OpenAI resource and find the Keys and Endpoint section.")},
             {QStringLiteral("Copy KEY 1 (or KEY 2) and the Endpoint URL"), QStringLiteral("The endpoint looks like ") + azureOpenAiEndpoint},
             {QStringLiteral("Come back here and paste both"), QStringLiteral("Paste your API key and endpoint URL on the next screen.")}},
            QStringLiteral("Paste your credentials"),
            QStringLiteral("Paste the API key and endpoint URL from your Azure OpenAI resource."),
            QStringLiteral("API Key"),
            QStringLiteral("your azure openai api key"),
            QStringLiteral("Your key is stored encrypted. The endpoint URL is stored in plaintext as it is not a secret."),
            QStringLiteral("Azure OpenAI connected"),
            QStringLiteral("I can now use your Azure OpenAI key for image generation.")};
}

// The steps and entry texts say "API token", the word used for it in the HeyGen profile menu,
// while the field label says "API Key". Both mean the single value the user pastes.
inline ApiKeyConnectorSpec heygen()
{
    // "heygen" is what separates this spec from openAi(), which has the same VIDEO_GEN in third
    // place. The done messages differ too: avatar videos here, Sora videos there.
    return {QStringLiteral("Connect HeyGen"),
            QStringLiteral("heygen"),
            QStringLiteral("VIDEO_GEN"),
            QStringLiteral("Get your HeyGen API token"),
            QStringLiteral("Walk through these in your HeyGen account. Keep this screen open — you'll come back to paste the key."),
            {{QStringLiteral("Sign in to HeyGen"), QStringLiteral("app.heygen.com")},
             {QStringLiteral("Click your profile → API Token"), QStringLiteral("Open your profile menu and navigate to the API Token section.")},
             {QStringLiteral("Copy your API token"), QStringLiteral("Copy the token shown on that page.")},
             {QStringLiteral("Come back here and paste it"), QStringLiteral("Paste your API token on the next screen.")}},
            QStringLiteral("Paste your API token"),
            QStringLiteral("Paste the API token you copied from your HeyGen profile."),
            QStringLiteral("API Key"),
            QStringLiteral("your heygen api token"),
            QStringLiteral("Your key is stored encrypted. Revoke it from the HeyGen dashboard anytime."),
            QStringLiteral("HeyGen connected"),
            QStringLiteral("I can now create AI avatar videos using your account.")};
}

// One of three specs with VOICE as the third value, next to alohaaStreaming() and alohaa(). Code
// that needs to know which of them is connected has to look at the second value.
inline ApiKeyConnectorSpec bolna()
{
    // The security note speaks of encrypted storage and leaves out revoking, unlike the notes of
    // the two Alohaa specs. Copying a note from one connector to another would therefore change
    // what the user is told.
    return {QStringLiteral("Connect Bolna"),
            QStringLiteral("bolna"),
            QStringLiteral("VOICE"),
            QStringLiteral("Get your Bolna API key"),
            QStringLiteral("Walk through these in your Bolna dashboard. Keep this screen open — you'll come back to paste the key."),
            {{QStringLiteral("Sign in to your Bolna dashboard"), QStringLiteral("platform.bolna.ai")},
             {QStringLiteral("Click your profile → API Keys"), QStringLiteral("Open your profile menu to find the API Keys section.")},
             {QStringLiteral("Create a new API key"), QStringLiteral("Generate a new key for Ostrel Trevik.")},
             {QStringLiteral("Come back here and paste it"), QStringLiteral("Copy the key and paste it on the next screen.")}},
            QStringLiteral("Paste your API key"),
            QStringLiteral("Paste the API key you generated in your Bolna dashboard."),
            QStringLiteral("API Key"),
            QStringLiteral("your bolna api key"),
            QStringLiteral("Your key is stored encrypted in your account."),
            QStringLiteral("Bolna connected"),
            QStringLiteral("I can now run AI voice agents on your behalf.")};
}

// The regular Alohaa key, as opposed to the live calling key of alohaaStreaming(). Both send the
// user to the same dashboard and the same settings page, so the titles, labels and hints are what
// keep the two wizards apart for the user.
inline ApiKeyConnectorSpec alohaa()
{
    // The second value is "alohaa" here and "alohaa_stream" in the live calling spec, with VOICE
    // in both. Giving both the same second value would leave nothing but display texts to
    // distinguish them.
    return {QStringLiteral("Connect Alohaa"),
            QStringLiteral("alohaa"),
            QStringLiteral("VOICE"),
            QStringLiteral("Get your Alohaa API key"),
            QStringLiteral("Walk through these in your Alohaa dashboard. Keep this screen open — you'll come back to paste the key."),
            {{QStringLiteral("Sign in to your Alohaa dashboard"), QStringLiteral("app.alohaa.ai")},
             {QStringLiteral("Open Settings → Integrations → API Keys"), QStringLiteral("Find the API Keys section under Integrations.")},
             {QStringLiteral("Click Generate API Key"), QStringLiteral("A new key will be created for you.")},
             {QStringLiteral("Come back here and paste it"), QStringLiteral("Copy the key and paste it on the next screen.")}},
            QStringLiteral("Paste your API key"),
            QStringLiteral("Paste the API key you generated in your Alohaa dashboard."),
            QStringLiteral("API Key"),
            QStringLiteral("your alohaa api key"),
            QStringLiteral("Your key is stored encrypted in your account. Revoke it anytime from the Alohaa dashboard."),
            QStringLiteral("Alohaa connected"),
            QStringLiteral("I can now make and receive voice calls on your behalf.")};
}

namespace twilio {
// Used by both step lists below: as the whole detail of the first sign-in step, and at the end of
// "It's in the Twilio Console at " in whereItGoes().
inline const QString console = QStringLiteral("console.twilio.com");
inline const QString instructionsTitle = QStringLiteral("Find your credentials");
inline const QString instructionsIntro =
    QStringLiteral("Both values live on your Twilio Console dashboard. Keep this screen open — you'll come back to paste them.");
// Steps for the entry side of the wizard, before anything is saved. A list is built on each call,
// so a caller may change its copy without affecting another wizard. The last step tells the two
// values apart by the AC prefix, the same mark sidHint and sidWarning use.
inline QList<ApiKeySetupStep> instructions()
{
    return {{QStringLiteral("Sign in to the Twilio Console"), console},
            {QStringLiteral("Look at the Account Info panel"), QStringLiteral("Your Account SID is shown at the top of the dashboard.")},
            {QStringLiteral("Click \"Show\" next to Auth Token"), QStringLiteral("It's hidden by default, right below the Account SID.")},
            {QStringLiteral("Come back here and paste both"),
             QStringLiteral("Account SID starts with AC. Auth Token is the longer string next to it.")}};
}
// Steps for after the save, matching the numbered rows of ConnectorWizardSpec::doneSteps. The
// fourth says "Paste the address above", so the webhook address has to be shown, and shown before
// these rows. With an empty WizardDone::detail there is no address and that step would point at
// nothing.
inline QList<ApiKeySetupStep> whereItGoes()
{
    return {{QStringLiteral("Open Phone Numbers → Manage → Active Numbers"), QStringLiteral("It's in the Twilio Console at ") + console},
            {QStringLiteral("Pick the number you want texting with"), QStringLiteral("Tap it to open its settings.")},
            {QStringLiteral("Scroll to Messaging → \"A message comes in\""), QStringLiteral("Set the dropdown to Webhook.")},
            {QStringLiteral("Paste the address above"), QStringLiteral("Keep the method set to HTTP POST.")},
            {QStringLiteral("Save"), QStringLiteral("That's it — texts to this number now reach me.")}};
}
inline const QString securityNote =
    QStringLiteral("I keep these private and secure. If you ever roll your Auth Token in Twilio, just reconnect here with the new one.");
inline const QString entryTitle = QStringLiteral("Paste your credentials");
inline const QString entrySubtitle = QStringLiteral("I'll test them against Twilio before saving.");
// Explains why the Account SID is readable on screen while a secret would be masked. It goes with
// a field whose WizardFieldSpec::masked is false; masking the field would make this sentence
// wrong.
inline const QString sidNote =
    QStringLiteral("This one's an ID, not a secret — Twilio shows it in plain text on your dashboard, so I do too.");
inline const QString sidHint = QStringLiteral("ACxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
// Names two conditions, the AC prefix and a length of 34, which is AC plus 32 more characters. A
// check that shows this text should test both: a SID cut to 33 characters still starts with AC,
// and an Auth Token may be long yet lack the prefix.
inline const QString sidWarning = QStringLiteral("Should start with AC and be 34 characters long — check you copied the whole thing.");
// The failure sentences from here to the fallback each imply a different next move: check the
// values, wait, fill in a blank, or try the save again. Pairing a code with the wrong one sends
// the user to fix something that isn't broken.
inline const QString invalidCredentials = QStringLiteral(
    "Those didn't authenticate with Twilio. Double-check you copied the whole Account SID and Auth Token from the Console.");
inline const QString unreachable = QStringLiteral("I couldn't reach Twilio right now. Try again in a minute.");
inline const QString missing = QStringLiteral("The Account SID or Auth Token field was blank.");
// Says that Twilio accepted the credentials and the save failed afterwards. It fits only a failure
// that comes after the check, otherwise the user is told that untested values are good.
inline const QString persistFailed = QStringLiteral("Twilio checked out, but I couldn't save your credentials. Try again in a minute.");
inline const QString fallback = QStringLiteral("Something went wrong saving your credentials. Try again in a minute.");
// Describes a save that worked but gave no webhook address. The user can't repair this by pasting
// again, so the text sends them to support instead of suggesting another try. It takes the place
// of the address and its steps, not of an entry error.
inline const QString noWebhook = QStringLiteral(
    "Your Account SID and Auth Token are saved, but I couldn't work out the address to give Twilio — that's a problem on my side, "
    "not something you did wrong. Please contact support so I can get this sorted before texts can reach me.");
// The counterpart of noWebhook: the credentials are saved and an address exists, but texts arrive
// only once the user has entered it at Twilio. It leads into the steps of whereItGoes().
inline const QString oneMoreStep = QStringLiteral("One more step — point Twilio at me so your texts actually reach me.");
} // namespace twilio

namespace telegram_bot {
// A made-up token showing the shape: digits, a colon, then letters. It has no closing full stop,
// so it can serve as a field hint as well as inside a sentence.
inline const QString exampleToken = QStringLiteral("123456789:ABCdefGHIjklMNOpqrSTUvwxYZ");
inline const QString instructionsTitle = QStringLiteral("Create a bot");
inline const QString instructionsIntro =
    QStringLiteral("Do this from your phone or Telegram Desktop. Keep this screen open — you'll come back to paste the token.");
// The third step mentions the colon because the token is a single value: a user who takes the
// colon for a separator would copy just one half of it.
inline QList<ApiKeySetupStep> instructions()
{
    // The last detail is joined from three pieces, "Looks like ", exampleToken and a full stop.
    // The stop is added here and not in the constant, so that it ends the sentence without
    // becoming part of the example.
    return {{QStringLiteral("Open a chat with @BotFather"),
             QStringLiteral("Search for \"BotFather\" in Telegram — it has a blue verified badge.")},
            {QStringLiteral("Send /newbot"),
             QStringLiteral("Follow the prompts — it will ask for a name and a username ending in 'bot'.")},
            {QStringLiteral("Copy the token it gives you"),
             QStringLiteral("BotFather replies with a message containing your bot token — a long string with a colon in it.")},
            {QStringLiteral("Come back here and paste it"), QStringLiteral("Looks like ") + exampleToken + QLatin1Char('.')}};
}
inline const QString securityNote = QStringLiteral(
    "I keep your bot token private and secure. Revoke it anytime by sending /revoke to @BotFather — I'll let you know if it stops working.");
inline const QString entryTitle = QStringLiteral("Paste the bot token");
inline const QString entrySubtitle = QStringLiteral("I'll test it against Telegram before saving.");
inline const QString invalidToken =
    QStringLiteral("That bot token didn't check out with Telegram. Double-check you copied the whole thing from @BotFather.");
// The name is also used in the twilio, mailgun and razorpay namespaces, as are several others.
// Write the namespace when using one: with two of them opened by using-directives in the same
// scope, a bare "unreachable" is ambiguous and doesn't compile.
inline const QString unreachable = QStringLiteral("I couldn't reach Telegram right now. Try again in a minute.");
inline const QString missing = QStringLiteral("The bot token field was blank.");
inline const QString persistFailed = QStringLiteral("Telegram checked out, but I couldn't save your bot token. Try again in a minute.");
inline const QString fallback = QStringLiteral("Something went wrong saving your bot token. Try again in a minute.");
// A partial success: the token is stored, but Telegram isn't yet set up to deliver messages. The
// advice is to reconnect, whereas persistFailed means nothing was stored, so the two must not be
// exchanged.
inline const QString deliveryFailed =
    QStringLiteral("Saved your bot token, but I couldn't finish setting up delivery with Telegram. Try reconnecting in a moment.");
} // namespace telegram_bot

namespace mailgun {
// Built on example.com, a domain reserved for examples, so the placeholder can't be a customer's
// real sending domain.
inline const QString exampleDomain = QStringLiteral("mail.example.com");
inline const QString instructionsTitle = QStringLiteral("Find your details");
inline const QString instructionsIntro =
    QStringLiteral("You'll need four things from your Mailgun dashboard. Keep this screen open — you'll come back to paste them.");
// Four steps for four values, one each, unlike the other step lists, which walk through a sequence
// ending back in the wizard. A value added to or dropped from the entry step needs the same change
// here, in the "four things" of the intro and in the missing sentence.
inline QList<ApiKeySetupStep> instructions()
{
    return {{QStringLiteral("Your sending domain"),
             QStringLiteral("Sending → Domains in your Mailgun dashboard — copy the one you want me to watch.")},
            {QStringLiteral("Which region it lives in"), QStringLiteral("Shown right next to the domain — US or EU. A domain only exists in one.")},
            {QStringLiteral("Your API key"), QStringLiteral("Profile menu (top right) → API Security → Mailgun API Keys.")},
            {QStringLiteral("Your signing key"),
             QStringLiteral("Same API Security page — it's listed separately from the API key, above it. It's a different secret, not the same value.")}};
}
// The API key and the signing key come from the same Mailgun page and are easily confused. The
// note gives their separate uses, so the user doesn't paste one value into both fields.
inline const QString securityNote = QStringLiteral(
    "The signing key is not your API key — it's how I confirm mail addressed to your domain really came through Mailgun. Both are needed.");
inline const QString entryTitle = QStringLiteral("Paste your details");
inline const QString entrySubtitle = QStringLiteral("I'll test them against Mailgun before saving.");
// Mentions the region because a domain exists in either US or EU: a correct key and domain still
// fail when the other region is picked. Without that hint the user would keep checking two values
// that are right.
inline const QString invalidCredentials = QStringLiteral(
    "Those didn't check out with Mailgun. Double-check your API key and domain, and that you picked the right region — a domain only "
    "exists in one of US or EU.");
inline const QString unreachable = QStringLiteral("I couldn't reach Mailgun right now. Try again in a minute.");
inline const QString missing = QStringLiteral("Fill in your API key, domain, region, and signing key.");
inline const QString persistFailed = QStringLiteral("Mailgun checked out, but I couldn't save your details. Try again in a minute.");
inline const QString fallback = QStringLiteral("Something went wrong saving your details. Try again in a minute.");
// Here the details are saved and mail forwarding is what failed, so mail for the domain can't be
// counted on yet. As with the Telegram delivery sentence, the way forward is to reconnect, not to
// look for new keys.
inline const QString forwardingFailed = QStringLiteral(
    "Saved your details, but I couldn't finish setting up mail forwarding for your domain. Try reconnecting in a moment.");
} // namespace mailgun

namespace razorpay {
inline const QString instructionsTitle = QStringLiteral("Generate an API key");
inline const QString instructionsIntro =
    QStringLiteral("Walk through these in your Razorpay dashboard. Keep this screen open — you'll come back to paste the keys.");
// Shows a live-mode key ID, but the steps accept test mode as well, with IDs like rzp_test_xxxx.
// It is an example and not a pattern to check against: requiring the live prefix would turn away
// keys the instructions allow.
inline const QString keyIdHint = QStringLiteral("rzp_live_xxxxxxxxxxxx");
// The third step joins two facts the user needs before clicking: the mode decides whether
// real-money data is seen, and the ID and secret are shown together once. The warning to copy both
// stands before the return step because a closed dialog means generating a new pair.
inline QList<ApiKeySetupStep> instructions()
{
    return {{QStringLiteral("Sign in to your Razorpay dashboard"), QStringLiteral("dashboard.razorpay.com")},
            {QStringLiteral("Open Account & Settings → API Keys"), QStringLiteral("Left nav. The page lists any keys you've already generated.")},
            {QStringLiteral("Generate a new key"),
             QStringLiteral("Click Generate Key (Live mode if you want real-money data; Test mode is fine for trial). Razorpay shows the Key "
                            "ID + Key Secret once — copy both before closing the dialog.")},
            {QStringLiteral("Come back here and paste them"),
             QStringLiteral("Key ID looks like rzp_live_xxxx or rzp_test_xxxx. Key Secret is the longer string next to it.")}};
}
// Tells the user that a revoked key is noticed at the next call and not at the moment of revoking.
// That is a promise about behaviour, so the sentence has to change if the failure is reported at
// another time.
inline const QString securityNote = QStringLiteral(
    "I store the key pair encrypted in your tenant. Revoke them anytime from your Razorpay dashboard — Ostrel Trevik will surface the "
    "failure on next call.");
// For keys Razorpay has refused, so it asks for both parts to be checked; the reply doesn't have
// to say which one was wrong. When no answer came from Razorpay, unreachable applies, since the
// keys may well be right.
inline const QString invalidKeys = QStringLiteral(
    "Those keys didn't authenticate against Razorpay. Double-check you copied both the Key ID and the Key Secret exactly.");
inline const QString unreachable = QStringLiteral("I couldn't reach Razorpay right now. Try again in a minute.");
} // namespace razorpay

} // namespace wizard_texts
