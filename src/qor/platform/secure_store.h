#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qor::platform {

// A write, removal or batch the secure store could not carry out. The message
// names the key or the operation, never a value.
class SecureStoreException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One change of a batch: a value to store, or nullopt to remove the item.
struct SecureStoreChange {
  std::string key;
  std::optional<std::string> value;
};

// The secure credential store (the platform keychain): one text item per key.
// Every write, removal and batch takes effect before the call returns; a
// failed one throws SecureStoreException and leaves the store as it was. A
// read throws SecureStoreException too when the store cannot be read at all
// (its file unreadable, say): that is no missing item.
// Values are never logged nor put into failure messages.
// Implementations are safe to call from any thread; callers use the main one.
class SecureStore {
 public:
  virtual ~SecureStore() = default;
  SecureStore() = default;
  SecureStore(const SecureStore&) = delete;
  SecureStore& operator=(const SecureStore&) = delete;

  // The item's text; nullopt when no item exists (an item holding "" exists).
  // Throws SecureStoreException when the store cannot be read.
  virtual std::optional<std::string> read(const std::string& key) const = 0;
  virtual void write(const std::string& key, const std::string& value) = 0;
  // Removing a missing item is no failure.
  virtual void remove(const std::string& key) = 0;
  // Applies every change in order, all or nothing.
  virtual void writeBatch(const std::vector<SecureStoreChange>& changes) = 0;
  // Throws SecureStoreException (naming the store and the reason) when a change could not be
  // stored now, as far as can be told without making one; changes nothing. For a caller about
  // to do what cannot be undone and then store its result: a single-use refresh token spent
  // whose renewed tokens could not be kept would end the session.
  virtual void checkWritable() = 0;
  // A number that differs from an earlier one whenever what read() gives may have changed since:
  // a change through this object, or one from outside (another process, a removed or replaced
  // file) that taking the number noticed, as a read would. Lets a caller keep a value read
  // before without reading it again. Never throws: a store that cannot be read gives a new
  // number, so the caller reads and meets the failure.
  virtual uint64_t generation() const = 0;
};

}  // namespace qor::platform
