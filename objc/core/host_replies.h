#pragma once

// How the SDK calls host objects (a host's API object behind an interactor, a host's stream or
// collector) and takes their answers. Every message to a host object goes through sendToHost or
// askHost, which stop whatever the host's method raises right there (logged by its name), so
// that no Objective-C exception of the host ever unwinds into the SDK's tasks.
//
// A completion handler made by replyHandler answers one PendingReply:
//  - (result, nil): the result, checked against what the call declares (ReplyKind): numbers and
//    Booleans as any NSNumber, read by their own type and handed on as the SDK's box; records
//    as the very objects given; for a call without a value anything, answered as the unit. A
//    missing result or one of another class fails the call (Qor_sdkMisuseFailure).
//  - (nil, error): a failure; for an NSError the SDK made, its very failure object, else a
//    Qor_sdkHostError keeping the error.
//  - both: fails the call, then raises NSGenericException (naming the two values) in the
//    host's call of the handler, to flag the misuse.
//  Only the first call counts, whichever thread made it. Called off the main thread, it hands its
//  answer to the main queue. The waiting task resumes in a later turn either way.
//
// For Objective-C++ files; main thread.

#import <Foundation/Foundation.h>

#include <functional>
#include <memory>

#import "bridge/objc_ref.h"
#import "core/calls.h"
#include "objc/core/pending_reply.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// What a call to a host object declares as its result.
enum class ReplyKind { kUnit, kBoolean, kInt, kSsoAuthState, kToken };

// A completion handler, on the heap, answering `reply` for the call `selector`.
HeldBlock<CompletionBlock> replyHandler(std::shared_ptr<PendingReply> reply, SEL selector,
                                        ReplyKind kind);

// Runs `fn` on the main thread: inside the call there, else in a later turn of the main queue.
void runOnMain(std::function<void()> fn);

// Runs `send` (which sends a message to a host object); NO when it raised.
BOOL callHost(void (^send)(void));

// Runs `send` (which sends `selector` to a host object). When it raises, `reply` is answered
// with a failure naming the selector (unless the host answered it first).
void sendToHost(void (^send)(void), const std::shared_ptr<PendingReply>& reply, SEL selector);

// Runs `ask` (which sends a message to a host object) and returns its answer; nil when it
// raised.
id _Nullable askHost(id _Nullable (^ask)(void));

typedef void (^HostSend)(CompletionBlock done);

// The operation of one call to a host object: when it runs, `send` sends the message with a
// completion handler from replyHandler, and the operation waits for that answer.
ObjectOperation hostOperation(SEL selector, ReplyKind kind, HostSend send);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
