#include "qor/platform/store_file.h"

#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "qor/platform/background_chore.h"
#include "qor/platform/log/log.h"

namespace qor::platform {
namespace {

std::filesystem::path folderHolding(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// "<name>.damaged-20240131T235959Z", with "-2", "-3"... when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
  char stamp[32] = "";
  const time_t now = ::time(nullptr);
  struct tm utc {};
  if (::gmtime_r(&now, &utc) != nullptr) ::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.string() + ".damaged-" + stamp;
  std::filesystem::path candidate = base;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path file, Validator isValid, Durability durability,
                     WriteFn write, std::string logTag)
    : file_(std::move(file)),
      isValid_(isValid),
      durability_(durability),
      folderSync_(durability == Durability::kSyncedData
                      ? std::make_unique<FolderSync>(folderHolding(file_))
                      : nullptr),
      write_(std::move(write)),
      logTag_(std::move(logTag)),
      watch_(file_,
             [file = file_](const std::string& name) { return isTemporaryFileName(file, name); }) {}

std::optional<nlohmann::json> StoreFile::reload(const FileLock* held) {
  // Asked before the file is read, so a change after this read is seen by the next ask. Under
  // the lock a change is about to be made: the stamp is taken whatever the watch says. A read
  // that failed is tried again at the next call, and a change that found the file replaced
  // reads it again, whatever the watch saw.
  const bool replaced = std::exchange(replacedSinceRead_, false);
  const bool mayHaveChanged = watch_.mayHaveChanged() || unsettled_ || replaced;
  try {
    unsettled_ = false;
    return load(held, mayHaveChanged);
  } catch (...) {
    unsettled_ = true;
    throw;
  }
}

std::optional<FileLock> StoreFile::lockForSettingAside() const {
  try {
    return FileLock::tryLock(FileLock::lockFileFor(file_));
  } catch (const std::system_error&) {
    return std::nullopt;  // left for later: reading needs no lock
  }
}

std::optional<nlohmann::json> StoreFile::load(const FileLock* held, bool mayHaveChanged) {
  // Never a live writer's file: those are locked. No folder, no file to scan for.
  std::error_code noFolder;
  if (firstScanPending_ && std::filesystem::exists(folderHolding(file_), noFolder)) {
    removeStrayTemporaryFiles();
  }
  firstScanPending_ = false;
  // A damaged file found before is set aside by the first read that has the lock, or can have it
  // at once: a read never waits for it.
  std::optional<FileLock> own;
  if (held == nullptr && damagedPending_ && (own = lockForSettingAside())) held = &*own;
  const bool settleDamage = held != nullptr && damagedPending_;
  if (loaded_ && !settleDamage) {
    if (held == nullptr && !mayHaveChanged) return std::nullopt;
    ++stampsTaken_;
    if (stampFile(file_) == stamp_) return std::nullopt;
  }

  // The stamp comes from the descriptor read, so it is that of the version these contents are.
  FileSnapshot snapshot = readFileSnapshot(file_);
  std::optional<nlohmann::json> document = parse(snapshot);
  if (!document && held == nullptr && (own = lockForSettingAside())) {
    // Read again under the lock: what is set aside must be what was found damaged, not a
    // version a writer put in its place meanwhile.
    held = &*own;
    snapshot = readFileSnapshot(file_);
    document = parse(snapshot);
  }
  damagedPending_ = false;
  if (!document) {
    if (held != nullptr) {
      setAside();
      snapshot.stamp = FileStamp{};
    } else {
      // Another holds the lock: it reads as empty until a read or a change can set it aside.
      damagedPending_ = true;
    }
    document = nlohmann::json::object();
  }
  remember(std::move(snapshot.stamp));
  loaded_ = true;
  return document;
}

std::optional<nlohmann::json> StoreFile::parse(const FileSnapshot& snapshot) const {
  if (!snapshot.contents || snapshot.contents->empty()) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(*snapshot.contents, nullptr, /*allow_exceptions=*/false);
  if (!isValid_(parsed)) return std::nullopt;
  return parsed;
}

void StoreFile::remember(FileStamp stamp) {
  FileStamp previous = std::exchange(stamp_, std::move(stamp));
  // Its pin can be the last hold on a replaced version, and freeing a file waits for the file
  // system's journal: that is let go on the worker.
  if (previous.pin) runInBackground([pin = std::move(previous.pin)] {});
}

void StoreFile::setAside() {
  // Under the lock: the file renamed is the one just read, no writer of ours replaced it.
  const std::filesystem::path aside = asideName(file_);
  if (::rename(file_.c_str(), aside.c_str()) != 0) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot set the damaged file aside: " + file_.string());
  }
  log::Log::w("Damaged file " + file_.string() + " set aside as " + aside.filename().string() +
                  "; starting afresh",
              logTag_);
}

template <class Step>
auto StoreFile::inFolder(const Step& step) {
  prepareFolder(/*missing=*/false);
  try {
    return step();
  } catch (const std::system_error& e) {
    if (e.code() != std::errc::no_such_file_or_directory) throw;
  }
  // Removed since this object made it: by hand, or with the whole app container.
  prepareFolder(/*missing=*/true);
  return step();
}

bool StoreFile::change(const Prepare& prepare) {
  // One clock for the lock waits of this change, however many races it loses: it waits one
  // bound in all.
  WaitClock clock;
  for (int lostRaces = 0;; ++lostRaces) {
    // Writers that keep replacing the file faster than this one writes would beat it at every
    // try: after its second lost race the change is made under the lock, which others then
    // wait for across one write.
    if (lostRaces == kLostRacesBeforeHolding) return changeHolding(clock, prepare);
    std::optional<std::string> contents = prepare(nullptr);
    if (!contents) return false;
    // Only a holder of the lock sets the damaged file aside: this change is made under it.
    if (damagedPending_) return changeHolding(clock, prepare);
    const FileStamp read = stamp_;
    FileReplacement replacement = writeReplacement(*contents);
    {
      const FileLock held(FileLock::lockFileFor(file_), clock);
      if (stampFile(file_) == read) {
        install(replacement);
        return true;
      }
    }
    // Another writer replaced the file since it was read: made again from its version, outside
    // the lock, and checked again.
    replacedSinceRead_ = true;
  }
}

bool StoreFile::changeHolding(WaitClock& clock, const Prepare& prepare) {
  const FileLock held = inFolder([&] { return FileLock(FileLock::lockFileFor(file_), clock); });
  const std::optional<std::string> contents = prepare(&held);
  if (!contents) return false;
  FileReplacement replacement = writeReplacement(*contents);
  install(replacement);
  return true;
}

FileReplacement StoreFile::writeReplacement(std::string_view contents) {
  return inFolder([&] {
    // Only when the watch saw one made (a writer that died), or could not watch.
    if (watch_.strayFilesMayExist()) removeStrayTemporaryFiles();
    return FileReplacement(file_, contents, kFileMode, durability_, write_);
  });
}

void StoreFile::install(FileReplacement& replacement) {
  FileStamp written = replacement.install();
  FileWatch::noteOwnChange();
  loaded_ = true;
  if (folderSync_) {
    // The replaced version goes with the folder's sync: one chore for the worker, not two.
    folderSync_->request(std::exchange(stamp_, std::move(written)).pin);
  } else {
    remember(std::move(written));
  }
}

void StoreFile::prepareFolder(bool missing) {
  // Once per object (per process), and whenever the folder is missing.
  if (!missing && folderPrepared_) return;
  ensureDirectory(folderHolding(file_), kFolderMode);
  folderPrepared_ = true;
  ++foldersPrepared_;
}

void StoreFile::checkWritable() {
  // As large as the version last read or written, which the next one will be about.
  const auto size = static_cast<std::size_t>(std::max<int64_t>(stamp_.size, 0));
  inFolder([&] { checkReplaceable(file_, size, kFileMode, write_); });
  // A holder that stopped would keep the next change out: found out before anything is sent.
  const FileLock held(FileLock::lockFileFor(file_));
}

void StoreFile::removeStrayTemporaryFiles() {
  removeStaleTemporaryFiles(file_);
  watch_.strayFilesRemoved();
  firstScanPending_ = false;
  ++strayScans_;
}

}  // namespace qor::platform
