/*
 * Registers the bindings that the other root modules build on, as chains of lookups. UrlProvider
 * asks for UrlSettings, which asks for the settings store; HttpExceptionMapper asks for
 * ErrorCodeMapper. Creating the object at the end of a chain creates the ones before it when they
 * do not exist yet.
 */
#include "qor/di/components/root/root_common_module.h"

#include <memory>

#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/mapper/error_code_mapper.h"
#include "qor/data/core/remote/mapper/http_exception_mapper.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/core/settings/url_settings_impl.h"
#include "qor/di/components/root/bind_stateless.h"
#include "qor/di/components/root/platform_stores.h"
#include "qor/di/container/container.h"

namespace qor::di {

Module rootCommonModule() {
  return Module("rootCommonModule", [](Container& module) {
    module.singleton<platform::SettingsStore>([](Container&) { return openSettingsStore(); });
    module.singleton<platform::SecureStore>([](Container&) { return openSecureStore(); });
    // The error documents are read with the wire bodies' lenient reader, so the mapper needs no
    // JSON instance of its own.
    bindStateless<ErrorCodeMapper>(module);
    module.singleton<HttpExceptionMapper>([](Container& c) {
      return std::make_shared<HttpExceptionMapper>(c.get<ErrorCodeMapper>());
    });
    // Takes both stores. Its settings store is the same object that UrlSettings receives below,
    // because the binding is a singleton, so the two see each other's changes to it at once.
    module.singleton<AuthSettings>([](Container& c) {
      return std::make_shared<AuthSettingsImpl>(c.get<platform::SettingsStore>(),
                                                c.get<platform::SecureStore>());
    });
    module.singleton<UrlSettings>([](Container& c) {
      return std::make_shared<UrlSettingsImpl>(c.get<platform::SettingsStore>());
    });
    module.singleton<UrlProvider>(
        [](Container& c) { return std::make_shared<UrlProviderImpl>(c.get<UrlSettings>()); });
  });
}

}  // namespace qor::di
