#import "bridge/db/host_database.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#import "bridge/data/data_values.h"
#import "bridge/data/raise_failure.h"
#include "bridge/db/db_calls.h"
#include "bridge/db/opaque_objc_ref.h"
#import "bridge/db/row_values.h"
#import "bridge/db/sdk_objects.h"
#import "bridge/values.h"

namespace qor::objc {
namespace {

// Runs `send` (a message to a host object and its conversions); an Objective-C exception it
// raises is rethrown as the C++ failure it stands for.
template <class F>
auto callHost(F&& send) -> decltype(send()) {
  using R = decltype(send());
  std::exception_ptr failure;
  if constexpr (std::is_void_v<R>) {
    @try {
      send();
    } @catch (NSException* raised) {
      failure = failureOfException(raised);
    }
    if (failure) rethrowFailure(failure);
  } else {
    std::optional<R> result;
    @try {
      result.emplace(send());
    } @catch (NSException* raised) {
      failure = failureOfException(raised);
    }
    if (failure) rethrowFailure(failure);
    return std::move(*result);
  }
}

// The rows of a live query the host returned, read back as T; null for nil.
template <class T>
std::shared_ptr<db::Query<T>> typedFromHost(id _Nullable query, T (*fromObject)(id)) {
  if (query == nil) return nullptr;
  if (![query isKindOfClass:[Qor_sdkQueryImpl class]]) {
    [NSException raise:NSInvalidArgumentException
                format:@"not a live query of the SDK: %@", classNameOf(query)];
  }
  // The function keeps the live query, and so its database, for as long as the select lives.
  return typedQuery<T>([static_cast<Qor_sdkQueryImpl*>(query) qor_objectQuery],
                       [fromObject, kept = OpaqueObjcRef(query)](const OpaqueObjcRef& row) {
                         return callHost([&] { return fromObject(objectOf(row)); });
                       });
}

template <class T, class C>
T rowOf(id row) {
  return toCpp(static_cast<C*>(row));
}

int32_t idOf(id row) { return unboxInt(expectKind(row, [NSNumber class])); }

class HostTransacter : public virtual db::Transacter {
 public:
  explicit HostTransacter(id<Qor_sdkTransacter> host) : host_(requireObject(host, "the host")) {}

 protected:
  template <class P>
  P host() const {
    return static_cast<P>(objectOf(host_));
  }

  // A C++ failure of the body crosses the host's transaction as an exception carrying it, so
  // that the host rolls back, and comes back out as itself.
  void runTransaction(bool noEnclosing, const std::function<void()>& body) override {
    const std::function<void()>* run = &body;
    void (^block)(void) = ^{
      const std::exception_ptr failure = runCatching(*run);
      if (failure) raiseFailure(failure);
    };
    callHost([&] {
      [host<id<Qor_sdkTransacter>>() transactionNoEnclosing:noEnclosing ? YES : NO body:block];
    });
  }

 private:
  OpaqueObjcRef host_;
};

class HostAccountQueries final : public HostTransacter, public db::AccountQueries {
 public:
  using HostTransacter::HostTransacter;
  using db::AccountQueries::getAccount;

  std::shared_ptr<db::Query<db::AccountLocal>> getAccount() override {
    return typedFromHost(callHost([&] { return [queries() getAccount]; }),
                         &rowOf<db::AccountLocal, Qor_sdkAccountLocal>);
  }
  void insertAccount(const db::AccountLocal& row) override {
    callHost([&] { [queries() insertAccountAccountLocal:toObjc(row)]; });
  }
  void deleteAll() override {
    callHost([&] { [queries() deleteAll]; });
  }

 private:
  id<Qor_sdkAccountQueries> queries() const { return host<id<Qor_sdkAccountQueries>>(); }
};

class HostAppSettingsQueries final : public HostTransacter, public db::AppSettingsQueries {
 public:
  using HostTransacter::HostTransacter;
  using db::AppSettingsQueries::getAppSettings;

  std::shared_ptr<db::Query<db::AppSettingsLocal>> getAppSettings() override {
    return typedFromHost(callHost([&] { return [queries() getAppSettings]; }),
                         &rowOf<db::AppSettingsLocal, Qor_sdkAppSettingsLocal>);
  }
  void insertAppSettings(const db::AppSettingsLocal& row) override {
    callHost([&] { [queries() insertAppSettingsAppSettingsLocal:toObjc(row)]; });
  }
  void deleteAppSettings() override {
    callHost([&] { [queries() delete]; });
  }

 private:
  id<Qor_sdkAppSettingsQueries> queries() const { return host<id<Qor_sdkAppSettingsQueries>>(); }
};

class HostFeaturesQueries final : public HostTransacter, public db::FeaturesQueries {
 public:
  using HostTransacter::HostTransacter;
  using db::FeaturesQueries::getFeatures;

  std::shared_ptr<db::Query<db::FeaturesLocal>> getFeatures() override {
    return typedFromHost(callHost([&] { return [queries() getFeatures]; }),
                         &rowOf<db::FeaturesLocal, Qor_sdkFeaturesLocal>);
  }
  void insertFeatures(const db::FeaturesLocal& row) override {
    callHost([&] { [queries() insertFeaturesFeaturesLocal:toObjc(row)]; });
  }
  void deleteFeatures() override {
    callHost([&] { [queries() deleteFeatures]; });
  }

 private:
  id<Qor_sdkFeaturesQueries> queries() const { return host<id<Qor_sdkFeaturesQueries>>(); }
};

class HostSubsidiariesQueries final : public HostTransacter, public db::SubsidiariesQueries {
 public:
  using HostTransacter::HostTransacter;
  using db::SubsidiariesQueries::selectAll;

  std::shared_ptr<db::Query<db::SubscriberLocal>> selectAll() override {
    return typedFromHost(callHost([&] { return [queries() selectAll]; }),
                         &rowOf<db::SubscriberLocal, Qor_sdkSubscriberLocal>);
  }
  void insert(const db::SubscriberLocal& row) override {
    callHost([&] { [queries() insertSubscriberLocal:toObjc(row)]; });
  }
  void deleteAll() override {
    callHost([&] { [queries() deleteAll]; });
  }
  void setCurrent(bool isCurrent, int32_t id) override {
    callHost([&] { [queries() setCurrentIsCurrent:isCurrent ? YES : NO id:id]; });
  }
  void removeOldCurrent(int32_t id) override {
    callHost([&] { [queries() removeOldCurrentId:id]; });
  }

 private:
  id<Qor_sdkSubsidiariesQueries> queries() const { return host<id<Qor_sdkSubsidiariesQueries>>(); }
};

class HostUserPermissionsQueries final : public HostTransacter, public db::UserPermissionsQueries {
 public:
  using HostTransacter::HostTransacter;
  using db::UserPermissionsQueries::getPermissions;

  std::shared_ptr<db::Query<db::UserPermissionsLocal>> getPermissions() override {
    return typedFromHost(callHost([&] { return [queries() getPermissions]; }),
                         &rowOf<db::UserPermissionsLocal, Qor_sdkUserPermissionsLocal>);
  }
  void insertPermissions(const db::UserPermissionsLocal& row) override {
    callHost([&] { [queries() insertPermissionsUserPermissionsLocal:toObjc(row)]; });
  }
  void deletePermissions() override {
    callHost([&] { [queries() deletePermissions]; });
  }

 private:
  id<Qor_sdkUserPermissionsQueries> queries() const {
    return host<id<Qor_sdkUserPermissionsQueries>>();
  }
};

class HostUserQueries final : public HostTransacter, public db::UserQueries {
 public:
  using HostTransacter::HostTransacter;
  using db::UserQueries::getUser;

  std::shared_ptr<db::Query<db::UserLocal>> getUser() override {
    return typedFromHost(callHost([&] { return [queries() getUser]; }),
                         &rowOf<db::UserLocal, Qor_sdkUserLocal>);
  }
  std::shared_ptr<db::Query<int32_t>> getUserId() override {
    return typedFromHost(callHost([&] { return [queries() getUserId]; }), &idOf);
  }
  void insertUser(const db::UserLocal& row) override {
    callHost([&] { [queries() insertUserUserLocal:toObjc(row)]; });
  }
  void deleteUser() override {
    callHost([&] { [queries() deleteUser]; });
  }

 private:
  id<Qor_sdkUserQueries> queries() const { return host<id<Qor_sdkUserQueries>>(); }
};

// The C++ object of an SDK query object of class C, sharing its database's ownership; null for
// another object.
template <class Q, class C>
std::shared_ptr<Q> sdkQueries(id queries) {
  if (![queries isKindOfClass:[C class]]) return nullptr;
  C* sdk = queries;
  return std::shared_ptr<Q>([sdk qor_transacter], &[sdk qor_queries]);
}

class HostQorSdkDatabase final : public HostTransacter, public db::QorSdkDatabase {
 public:
  using HostTransacter::HostTransacter;

  db::AccountQueries& accountQueries() override {
    return part(callHost([&] { return [database() accountQueries]; }), &toCppAccountQueries);
  }
  db::AppSettingsQueries& appSettingsQueries() override {
    return part(callHost([&] { return [database() appSettingsQueries]; }),
                &toCppAppSettingsQueries);
  }
  db::FeaturesQueries& featuresQueries() override {
    return part(callHost([&] { return [database() featuresQueries]; }), &toCppFeaturesQueries);
  }
  db::SubsidiariesQueries& subsidiariesQueries() override {
    return part(callHost([&] { return [database() subsidiariesQueries]; }),
                &toCppSubsidiariesQueries);
  }
  db::UserQueries& userQueries() override {
    return part(callHost([&] { return [database() userQueries]; }), &toCppUserQueries);
  }
  db::UserPermissionsQueries& userPermissionsQueries() override {
    return part(callHost([&] { return [database() userPermissionsQueries]; }),
                &toCppUserPermissionsQueries);
  }

 private:
  id<Qor_sdkQorSdkDatabase> database() const { return host<id<Qor_sdkQorSdkDatabase>>(); }

  // The C++ query object of what the host returned. Everything handed out is kept for the life
  // of this object, since callers hold plain references.
  template <class Q, class P>
  Q& part(P _Nullable queries, std::shared_ptr<Q> (*toCpp)(P)) {
    const void* key = queries;
    for (const auto& [host, kept] : parts_) {
      if (host.get() == key) {
        if (auto* found = dynamic_cast<Q*>(kept.get())) return *found;
      }
    }
    std::shared_ptr<Q> made =
        callHost([&] { return toCpp(requireObject(queries, "a query object")); });
    Q& reference = *made;
    parts_.emplace_back(OpaqueObjcRef(key), std::shared_ptr<db::Transacter>(std::move(made)));
    return reference;
  }

  std::vector<std::pair<OpaqueObjcRef, std::shared_ptr<db::Transacter>>> parts_;
};

}  // namespace

std::shared_ptr<db::QorSdkDatabase> toCppDatabase(id<Qor_sdkQorSdkDatabase> database) {
  if ([database isKindOfClass:[Qor_sdkQorSdkDatabaseImpl class]]) {
    return [static_cast<Qor_sdkQorSdkDatabaseImpl*>(database) qor_database];
  }
  return std::make_shared<HostQorSdkDatabase>(database);
}

std::shared_ptr<db::AccountQueries> toCppAccountQueries(id<Qor_sdkAccountQueries> queries) {
  auto sdk = sdkQueries<db::AccountQueries, Qor_sdkAccountQueriesImpl>(queries);
  return sdk ? sdk : std::make_shared<HostAccountQueries>(queries);
}

std::shared_ptr<db::AppSettingsQueries> toCppAppSettingsQueries(
    id<Qor_sdkAppSettingsQueries> queries) {
  auto sdk = sdkQueries<db::AppSettingsQueries, Qor_sdkAppSettingsQueriesImpl>(queries);
  return sdk ? sdk : std::make_shared<HostAppSettingsQueries>(queries);
}

std::shared_ptr<db::FeaturesQueries> toCppFeaturesQueries(id<Qor_sdkFeaturesQueries> queries) {
  auto sdk = sdkQueries<db::FeaturesQueries, Qor_sdkFeaturesQueriesImpl>(queries);
  return sdk ? sdk : std::make_shared<HostFeaturesQueries>(queries);
}

std::shared_ptr<db::SubsidiariesQueries> toCppSubsidiariesQueries(
    id<Qor_sdkSubsidiariesQueries> queries) {
  auto sdk = sdkQueries<db::SubsidiariesQueries, Qor_sdkSubsidiariesQueriesImpl>(queries);
  return sdk ? sdk : std::make_shared<HostSubsidiariesQueries>(queries);
}

std::shared_ptr<db::UserPermissionsQueries> toCppUserPermissionsQueries(
    id<Qor_sdkUserPermissionsQueries> queries) {
  auto sdk = sdkQueries<db::UserPermissionsQueries, Qor_sdkUserPermissionsQueriesImpl>(queries);
  return sdk ? sdk : std::make_shared<HostUserPermissionsQueries>(queries);
}

std::shared_ptr<db::UserQueries> toCppUserQueries(id<Qor_sdkUserQueries> queries) {
  auto sdk = sdkQueries<db::UserQueries, Qor_sdkUserQueriesImpl>(queries);
  return sdk ? sdk : std::make_shared<HostUserQueries>(queries);
}

}  // namespace qor::objc
