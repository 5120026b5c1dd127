#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/tools/qor_tools.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/common/validator.h"
#include "qor/domain/repositories/tools_repository.h"

namespace qor {

// QorTools: stores the four base URLs of the service after checking that none is empty (their
// form is not examined, nothing is trimmed). Holds only its constructor arguments; a new object
// per request of the host. Made with std::make_shared: each operation holds the object from the
// call that makes it to its end, so the host may drop the object while operations it started run.
//
// Threads: the main queue. Failures: an empty URL throws EmptyParamsException and stores none of
// the four; everything else throws what `failureMapper` makes of it.
class ToolsInteractor final : public QorTools,
                              public std::enable_shared_from_this<ToolsInteractor> {
 public:
  ToolsInteractor(std::shared_ptr<ToolsRepository> toolsRepository,
                  std::shared_ptr<const FailureMapper> failureMapper,
                  std::shared_ptr<const Validator> emptyValueValidator);

  asio::awaitable<void> setupUrls(ConfigurationBaseUrlsParams baseUrls) override;

 private:
  // The operation's body, run while the public operation that made it holds this object.
  asio::awaitable<void> setupUrlsHeld(ConfigurationBaseUrlsParams baseUrls);

  std::shared_ptr<ToolsRepository> toolsRepository_;
  std::shared_ptr<const FailureMapper> failureMapper_;
  std::shared_ptr<const Validator> emptyValueValidator_;
};

}  // namespace qor
