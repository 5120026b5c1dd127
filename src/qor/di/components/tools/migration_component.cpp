/*
 * Wires a child container for one migration request and takes a single interactor out of it.
 */
#include "qor/di/components/tools/migration_component.h"

#include <utility>

#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/di/tags/validator_tag.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/logic/migration/migration_interactor.h"

namespace qor::di {

MigrationComponent::MigrationComponent(const Container& rootScope) : rootScope_(rootScope) {}

std::unique_ptr<Container> MigrationComponent::makeChild() const {
  auto child = std::make_unique<Container>();
  child->extend(rootScope_);
  // As a provider, it gives a second interactor for a second lookup in one child. A missing
  // dependency shows at that lookup, not in makeChild.
  child->provider<QorMigration>([](Container& c) {
    auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
    auto emptyValueValidator = c.get<Validator>(ValidatorTag::EmptyValue);
    auto tokenRepository = c.get<TokenRepository>();
    auto getAccountDataUseCase = c.get<GetAccountDataUseCase>();
    auto userRepository = c.get<UserRepository>();
    auto accountLock = c.get<AccountLock>();
    return std::make_shared<MigrationInteractor>(
        std::move(failureMapper), std::move(emptyValueValidator), std::move(tokenRepository),
        std::move(getAccountDataUseCase), std::move(userRepository), std::move(accountLock));
  });
  return child;
}

std::shared_ptr<QorMigration> MigrationComponent::provideMigration() const {
  // The temporary child lives to the end of this statement, long enough for the creator's lookups.
  // The interactor can outlive it because it is given shared pointers, not the container.
  return makeChild()->get<QorMigration>();
}

}  // namespace qor::di
