#pragma once

// Brings the event loop to rest without waiting on the clock: the posted events, deferred
// deletes and zero-time timers that are ready now run, and so does whatever they post in
// turn, until a round delivers nothing. To show that something did not happen, a test settles
// (and advances its fake clock past any time that matters) before it checks; unlike a fixed
// wait, a loaded machine can neither cut the work short nor stretch it out.
//
//     QVERIFY(settle());
//
// False, with a warning naming the events that kept coming, when the loop is still busy after
// maxRounds rounds (a repeating zero timer, an animation that never stops).
[[nodiscard]] bool settle(int maxRounds = 500);
