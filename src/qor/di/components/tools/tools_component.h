#pragma once

#include <memory>

#include "qor/api/features/token/qor_token.h"
#include "qor/api/features/tools/qor_tools.h"
#include "qor/di/container/container.h"

namespace qor::di {

// Builds QorTools (ToolsInteractor over a new ToolsRepositoryImpl) and QorToken
// (TokenInteractor). Each request builds a child container that extends the root and imports no
// module: the base-URL store, the token repository, the general failure mapper, the empty-value
// validator and the device provider are the root's shared objects.
//
// Holds the root container, which must outlive it; keeps nothing between requests. Threads:
// the main thread.
class ToolsComponent {
 public:
  explicit ToolsComponent(const Container& rootScope);
  ToolsComponent(const ToolsComponent&) = delete;
  ToolsComponent& operator=(const ToolsComponent&) = delete;

  std::shared_ptr<QorTools> provideTools() const;
  std::shared_ptr<QorToken> provideToken() const;

  // The child container of one request of each kind, ready for its lookup (for tests).
  std::unique_ptr<Container> makeToolsChild() const;
  std::unique_ptr<Container> makeTokenChild() const;

 private:
  const Container& rootScope_;
};

}  // namespace qor::di
