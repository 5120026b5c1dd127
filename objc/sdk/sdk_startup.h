#pragma once

// What the start-up object builds, in C++: the SDK below the Objective-C surface, started from
// the host's four start-up values. Internal.

#include <memory>
#include <string>

#include "qor/di/http/http_engine_factory.h"
#include "qor/sdk/qor_sdk.h"

namespace qor::objc {

// The platform's HTTP engine factory (libcurl here): one object for the whole process, made on
// first use; it makes no engine until an HTTP client asks for one. Thread-safe.
std::shared_ptr<HttpEngineFactory> platformEngineFactory();

// A new QorSdk over the process's engine factory, a new device provider of the three texts, the
// database object of "qorsdk.db" in the app container's databases folder (shared by every SDK
// object of the process) and the console log writer (tag "app"), registered when
// `enableLogging` is on and no SDK object registered one before.
//
// Sends no request, runs no SQL statement and reads no setting; it only prepares the databases
// folder. It does not fail for want of that folder: when it cannot be made (or there is no home
// folder at all), the first operation that needs the database fails instead. Main thread.
std::shared_ptr<QorSdk> startQorSdk(bool enableLogging, std::string appVersion,
                                    std::string authorizationToken, std::string deviceDescription);

}  // namespace qor::objc
