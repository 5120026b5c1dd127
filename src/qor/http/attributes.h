#pragma once

#include <any>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qor::http {

// Names an attribute. Keys compare by identity, never by name: two keys with the same name are
// different attributes. Keep keys in static storage; an Attributes bag holds plain pointers.
class AttributeKeyBase {
 public:
  explicit AttributeKeyBase(std::string name) : name_(std::move(name)) {}
  AttributeKeyBase(const AttributeKeyBase&) = delete;
  AttributeKeyBase& operator=(const AttributeKeyBase&) = delete;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// A key whose values have type T. A marker attribute (only its presence counts) uses
// AttributeKey<std::monostate>.
template <class T>
class AttributeKey : public AttributeKeyBase {
 public:
  using AttributeKeyBase::AttributeKeyBase;
};

using MarkerKey = AttributeKey<std::monostate>;

// A typed key-value bag carried by one request. Copying copies every value, so a repeated
// request keeps the attributes of the original. Not thread-safe.
class Attributes {
 public:
  template <class T>
  void put(const AttributeKey<T>& key, T value) {
    for (auto& [k, v] : entries_) {
      if (k == &key) {
        v = std::move(value);
        return;
      }
    }
    entries_.emplace_back(&key, std::any(std::move(value)));
  }
  void put(const MarkerKey& key) { put(key, std::monostate{}); }

  // The value under `key`, or null when the bag has none. Valid until the bag changes.
  template <class T>
  const T* get(const AttributeKey<T>& key) const {
    for (const auto& [k, v] : entries_) {
      if (k == &key) return std::any_cast<T>(&v);
    }
    return nullptr;
  }

  bool contains(const AttributeKeyBase& key) const;
  void remove(const AttributeKeyBase& key);
  bool empty() const { return entries_.empty(); }
  // The keys in insertion order.
  std::vector<const AttributeKeyBase*> keys() const;

 private:
  std::vector<std::pair<const AttributeKeyBase*, std::any>> entries_;
};

}  // namespace qor::http
