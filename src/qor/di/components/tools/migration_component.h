#pragma once

#include <memory>

#include "qor/api/features/migration/qor_migration.h"
#include "qor/di/container/container.h"

namespace qor::di {

// Builds QorMigration (MigrationInteractor). Each request builds a child container that extends
// the root and imports no module: the interactor gets a new GetAccountDataUseCase (with its own
// new use cases) over the root's shared token and user repositories, general failure mapper,
// empty-value validator and account lock.
//
// Holds the root container, which must outlive it; keeps nothing between requests. Threads:
// the main thread.
class MigrationComponent {
 public:
  explicit MigrationComponent(const Container& rootScope);
  MigrationComponent(const MigrationComponent&) = delete;
  MigrationComponent& operator=(const MigrationComponent&) = delete;

  std::shared_ptr<QorMigration> provideMigration() const;

  // The child container of one provideMigration request, ready for its lookup (for tests).
  std::unique_ptr<Container> makeChild() const;

 private:
  const Container& rootScope_;
};

}  // namespace qor::di
