#pragma once

// Which cards the connection settings form shows, decided once from the page's inputs and the
// stream it loaded. Pure: the page's controller only exposes the answer.

struct ConnectionSettingsFacts {
    bool firstTime = false;
    bool connected = true;
    bool messaging = false;
    bool webhookKind = false;
    bool pollKind = false;
    bool hasId = false;
    bool hasSurfaces = false; // the catalogue of the product or provider is not empty
    bool hasRules = false;    // the stream has bound rules
};

struct ConnectionSettingsCards {
    bool notConnected = false; // the "You haven't connected ..." card in place of the form
    bool welcome = false;
    bool header = false;
    bool health = false;
    bool watch = false;
    bool messaging = false;    // "How I handle messages here"
    bool whenTellYou = false;  // the mode toggle and the batch window
    bool checkIn = false;      // the cadence picker
    bool rules = false;
    bool saveRow = false;
    bool operator==(const ConnectionSettingsCards&) const = default;
};

ConnectionSettingsCards decideConnectionSettingsCards(const ConnectionSettingsFacts& facts);
