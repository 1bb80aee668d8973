#pragma once

// The common start-up of every branded entry.
int morvaneMain(int argc, char** argv);
