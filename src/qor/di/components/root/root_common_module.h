#pragma once

#include "qor/di/container/module.h"

namespace qor::di {

// "rootCommonModule", the first module of the root: what every other layer builds on. Untagged
// singletons, in this order: the key-value settings store (platform::SettingsStore), the secure
// store (platform::SecureStore), ErrorCodeMapper, HttpExceptionMapper, the token store
// (AuthSettings), the base-URL store (UrlSettings) and the endpoint URL provider (UrlProvider).
// Every API object of one SDK object works on these same objects. Their creators only construct;
// none reads or writes a store.
Module rootCommonModule();

}  // namespace qor::di
