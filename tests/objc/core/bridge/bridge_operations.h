#pragma once

// C++ operations and streams for the Objective-C++ bridge test: their coroutines and catches
// live in bridge_operations.cpp, as the surface's do in its .cpp files.

#include <any>
#include <boost/asio.hpp>
#include <exception>
#include <functional>

#include "qor/runtime/flow.h"

namespace qor::objc::testing {

// Answers `value` after one turn of the main queue.
boost::asio::awaitable<bool> answerAfterATurn(bool value);

// Raises `failure`, the very object, after one turn of the main queue.
boost::asio::awaitable<bool> failAfterATurn(std::exception_ptr failure);

// An SDK failure object (a record, so a copy would be a different object).
std::exception_ptr makeSdkFailure();

// 1, 2, 3, ... one value per turn, forever; each value an int.
runtime::Flow<std::any> countingForever();

// Calls `raise` (an Objective-C++ function raising an NSException) and returns an awaitable
// that never gets made: the operation fails before it exists.
boost::asio::awaitable<bool> failBeforeStarting(const std::function<void()>& raise);

// Whether `failure` is the engine's ForeignException (read in C++, where it can be caught).
bool isForeignException(const std::exception_ptr& failure);

}  // namespace qor::objc::testing
