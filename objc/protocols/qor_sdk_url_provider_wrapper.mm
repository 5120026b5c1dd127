#import "protocols/qor_sdk_url_provider_wrapper.h"

#import "bridge/base_private.h"

#include <string>
#include <vector>

#import "bridge/strings.h"

namespace qor::objc {

// A list of URLs for the host.
static NSArray<NSString *> *urlList(const std::vector<std::string> &urls) {
  NSMutableArray *out = [NSMutableArray arrayWithCapacity:urls.size()];
  for (const std::string &url : urls) [out addObject:qor::objc::toObjc(url)];
  return [[out copy] autorelease];
}

id<Qor_sdkUrlProvider> toObjc(std::shared_ptr<UrlProvider> api) {
  return wrapApi([Qor_sdkUrlProviderWrapper class], std::move(api));
}

std::shared_ptr<UrlProvider> sdkUrlProviderOf(id _Nullable object) {
  return wrappedApi<UrlProvider>([Qor_sdkUrlProviderWrapper class], object);
}

}  // namespace qor::objc

// Each selector answers the provider's URL of the same name.
#define QOR_URL(name)                                                    \
  -(NSString *)name {                                                    \
    return qor::objc::toObjc(qor::objc::sdkUrlProviderOf(self)->name()); \
  }

@implementation Qor_sdkUrlProviderWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.data.core.providers.UrlProviderImpl";
}

- (NSArray<NSString *> *)provideAuthorizationUrls {
  return qor::objc::urlList(qor::objc::sdkUrlProviderOf(self)->provideAuthorizationUrls());
}

- (NSArray<NSString *> *)provideUnAuthorizationUrls {
  return qor::objc::urlList(qor::objc::sdkUrlProviderOf(self)->provideUnAuthorizationUrls());
}

QOR_URL(provideDashboardSettings)
QOR_URL(provideDashboardUserSettings)
QOR_URL(provideFeatures)
QOR_URL(provideRefreshJwtToken)
QOR_URL(provideRefreshToken)
QOR_URL(provideRequestSetup)
QOR_URL(provideRetrieveAccessToken)
QOR_URL(provideRetrieveJwtToken)
QOR_URL(provideSso)
QOR_URL(provideSsoClientRegistration)
QOR_URL(provideStoreListForSubscriber)
QOR_URL(provideSubsidiaries)
QOR_URL(provideUserPermissions)
QOR_URL(provideUserProfile)

@end
