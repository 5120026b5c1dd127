#pragma once

#include <filesystem>
#include <memory>

#include "qor/db/qor_sdk_database.h"

namespace qor {

// The database object of `file` (e.g. the app container's databasesDir() / "qorsdk.db") for
// this process: made on first use and handed to every later caller while anyone holds it, then
// made anew. SDK objects of one process given the same object share one connection and one
// set of live-query registries, so a write through one SDK object re-runs the other's live
// queries. Spellings of one path (relative, with "." or "..", through a symbolic link) share an
// object.
//
// Making one creates the file's folder and opens nothing (see db::SqlDriver); the file is
// opened, and created with the schema, at the first statement. Thread-safe.
std::shared_ptr<db::QorSdkDatabase> sharedDatabase(const std::filesystem::path& file);

}  // namespace qor
