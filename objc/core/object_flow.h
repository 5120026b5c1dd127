#pragma once

// Streams as the Objective-C surface handles them: each value in object form, carried in a
// std::any that only the surface's Objective-C++ code looks into. This file gives such streams
// from the SDK's own streams and from streams that answer through callbacks (a host's stream),
// and collects one into a callback-style collector (a host's collector). Each collection of a
// stream made here is a fresh collection of its source.
//
// Main thread only. Defined in object_flow.cpp, so that their coroutines and catches are never
// compiled in an Objective-C++ file.

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "objc/core/pending_reply.h"
#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"
#include "qor/runtime/flow.h"

namespace qor::objc {

using ObjectFlow = runtime::Flow<std::any>;

// `flow` with each value converted by `convert` as it is collected. Instantiated for User and
// std::vector<Subscriber>.
template <class T>
ObjectFlow objectFlow(runtime::Flow<T> flow, std::function<std::any(const T&)> convert);

extern template ObjectFlow objectFlow<User>(runtime::Flow<User>,
                                            std::function<std::any(const User&)>);
extern template ObjectFlow objectFlow<std::vector<Subscriber>>(
    runtime::Flow<std::vector<Subscriber>>,
    std::function<std::any(const std::vector<Subscriber>&)>);

// A stream whose every collection fails with `failure` (not null) before any value.
ObjectFlow failingFlow(std::exception_ptr failure);

// One collection of a stream that answers through callbacks. Each event of the source answers
// the PendingReply it was handed: with a value (a non-empty std::any), with an empty std::any
// when the stream ends, or with the failure that ends it.
struct StreamFeed {
  // Starts the collection; the source answers `reply` with its first event.
  std::function<void(const std::shared_ptr<PendingReply>&)> start;
  // The collector has taken the last value; the source answers `reply` with the next event.
  std::function<void(const std::shared_ptr<PendingReply>&)> next;
  // The collection ended before the source did (cancelled, the collector failed, or the source
  // failed): `failure` says why. Called once, and only then; must not throw.
  std::function<void(std::exception_ptr failure)> stop;
};

// A stream that opens a new feed for each collection and passes its values on in order, taking
// the next one only once the collector is done with the last.
ObjectFlow fedFlow(std::function<StreamFeed()> open);

// Collects `flow` into a callback-style collector: each value goes to `send` with a new
// PendingReply, and the next value is taken only once that reply is answered; a failure as the
// answer ends the collection with that failure. Ends when the stream ends.
asio::awaitable<void> collectEach(
    ObjectFlow flow, std::function<void(std::any, const std::shared_ptr<PendingReply>&)> send);

}  // namespace qor::objc
