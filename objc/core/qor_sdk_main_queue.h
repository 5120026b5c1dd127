#pragma once

// Running the main queue: the host's side of our stand-in for the platform's main queue, not a
// type of the SDK's exported surface.
//
// Every answer of the SDK (callbacks, stream values) arrives as a step of the process's main
// queue, which an app on the platform gets from the system's run loop. Here the host runs it:
// its main thread calls these functions whenever it waits for the SDK, or a run-loop timer of
// the host calls Qor_sdkRunMainQueueFor(0) to run what is ready. The queue exists from the
// first use of the SDK (or of these functions) to the end of the process, and collects the
// SDK's steps while nobody runs it. Tests may bind a queue of their own in its place
// (MainLoopDispatcher::Binding); these functions then run that one.
//
// Call them on the main thread only, and not from inside a step of the queue (a callback). On
// any other thread they raise NSGenericException before anything runs.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

#ifdef __cplusplus
extern "C" {
#endif

// Runs the main queue's steps on the calling thread until `done` answers YES or `timeout`
// seconds have passed, whichever comes first; returns `done`'s last answer. `done` is asked
// before the first step and after each one. An exception that `done` raises stops the run and
// comes out of this call. A time-out of 0 or less (or NaN) asks `done` without waiting. A nil
// `done` never holds.
BOOL Qor_sdkRunMainQueueUntil(BOOL (^done)(void), NSTimeInterval timeout);

// Runs the main queue's steps on the calling thread for `interval` seconds; 0 or less runs the
// steps that are ready now (and those they make ready) without waiting.
void Qor_sdkRunMainQueueFor(NSTimeInterval interval);

#ifdef __cplusplus
}
#endif

NS_ASSUME_NONNULL_END
