#pragma once

// The scope picker's state as plain data: a rule's token list read into a selection (classify)
// and a selection written back into tokens (computeBoundTo). Tokens the picker does not model
// are carried through a save unchanged, in their order and with their repeats.

#include <QList>
#include <QString>
#include <QStringList>

// A set that iterates in first-insertion order; removing an item and adding it again moves it
// to the end.
class OrderedTextSet {
public:
    void add(const QString& value)
    {
        if (!m_items.contains(value)) m_items.append(value);
    }
    void remove(const QString& value) { m_items.removeAll(value); }
    bool contains(const QString& value) const { return m_items.contains(value); }
    void clear() { m_items.clear(); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QStringList& items() const { return m_items; }

private:
    QStringList m_items;
};

class DecisionScopeSelection {
public:
    enum class Mode { everywhere, messaging, engagement, tracking, business, subject };

    Mode mode = Mode::everywhere;
    OrderedTextSet messagingChannels;
    OrderedTextSet engagementPlatforms;
    OrderedTextSet trackingPipelines;
    bool trackingEverything = false;
    bool trackingKeep = true; // true writes "layer3", false "layer2"
    OrderedTextSet businessVendors;
    OrderedTextSet subjectIds;
    QStringList unknownTags;
    // Which categories the rule held when it was read.
    bool initialHasMessaging = false;
    bool initialHasEngagement = false;
    bool initialHasTracking = false;
    bool initialHasBusiness = false;
    bool initialHasSubject = false;

    // Resets, then reads the tokens; the mode is the first category present (messaging,
    // engagement, tracking, business, subject), else everywhere. A mode without any named
    // channel or platform selects them all.
    void classify(const QStringList& tokens);
    // The mode's tokens, then the carried ones. Full channel or platform selections collapse
    // to the pipeline token alone.
    QStringList computeBoundTo() const;
    // Same distinct tokens, order and repeats aside; case-sensitive.
    static bool boundToSetEquals(const QStringList& first, const QStringList& second);
};
