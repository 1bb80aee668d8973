#pragma once

#include <QStringList>

// The scripted onboarding walk of `local_backend --onboarding`: the demo workspace starts not yet
// onboarded, and the walker leads its user through a few substeps to the completion.
namespace local_onboarding {
void enableWalk();
// Whether the demo workspace still has onboarding ahead of it (the walk is on and not completed).
bool onboardingPending();
// Whether the scripted walk is on (completed or not).
bool walkEnabled();
// The providers the local connect flow connected since the backend started, in order.
QStringList connectedProviders();
// The products connected with them ("meta_facebook" brings "meta_instagram"), in order.
QStringList connectedProducts();
// How many times the connect page asked for the accounts to be read.
int scrapeTriggers();
void markConnected(const QString& provider, const QString& product = {});
// The step-list onboarding and its interview start again.
void resetStepList();
// The research pieces whose interview ended, in order; they read as answered in the walker's state.
QStringList interviewedResearchPieces();
bool stepListCompleted();
} // namespace local_onboarding
