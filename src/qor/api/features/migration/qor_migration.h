#pragma once

// Hand-over of the tokens of a login the host made earlier. Implemented by the
// domain's MigrationInteractor.

#include <boost/asio.hpp>

#include "qor/api/features/migration/configuration_migration_params.h"

namespace qor {

namespace asio = boost::asio;

class QorMigration {
 public:
  virtual ~QorMigration() = default;

  // Stores the tokens, then loads the profile, so the user counts as signed
  // in. Runs on the main queue; an empty token text throws
  // ValidationParamsException::EmptyParamsException, other failures an SdkException.
  virtual asio::awaitable<void> migration(ConfigurationMigrationParams params) = 0;
};

}  // namespace qor
