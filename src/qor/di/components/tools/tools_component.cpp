/*
 * Makes the tools and token API objects, each through a short-lived child container that takes the
 * shared objects from the root. The token child adds one binding; the tools child adds two, since
 * its interactor needs a repository that the child itself binds.
 */
#include "qor/di/components/tools/tools_component.h"

#include <utility>

#include "qor/data/repositories/tools_repository_impl.h"
#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/di/tags/validator_tag.h"
#include "qor/domain/logic/token/token_interactor.h"
#include "qor/domain/logic/tools/tools_interactor.h"

namespace qor::di {

ToolsComponent::ToolsComponent(const Container& rootScope) : rootScope_(rootScope) {}

std::unique_ptr<Container> ToolsComponent::makeToolsChild() const {
  auto child = std::make_unique<Container>();
  child->extend(rootScope_);
  // The URL settings come from the root, so the new repository of each request still works on the
  // same store.
  child->provider<ToolsRepository>(
      [](Container& c) { return std::make_shared<ToolsRepositoryImpl>(c.get<UrlSettings>()); });
  // The lookups go through this child, which is how the creator finds the ToolsRepository bound
  // just above as well as the root's objects.
  child->provider<QorTools>([](Container& c) {
    auto toolsRepository = c.get<ToolsRepository>();
    auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
    auto emptyValueValidator = c.get<Validator>(ValidatorTag::EmptyValue);
    return std::make_shared<ToolsInteractor>(std::move(toolsRepository), std::move(failureMapper),
                                             std::move(emptyValueValidator));
  });
  return child;
}

std::unique_ptr<Container> ToolsComponent::makeTokenChild() const {
  auto child = std::make_unique<Container>();
  child->extend(rootScope_);
  child->provider<QorToken>([](Container& c) {
    auto tokenRepository = c.get<TokenRepository>();
    auto failureMapper = c.get<FailureMapper>(ExceptionMapperTag::Failure);
    auto deviceProvider = c.get<DeviceProvider>();
    return std::make_shared<TokenInteractor>(std::move(deviceProvider), std::move(failureMapper),
                                             std::move(tokenRepository));
  });
  return child;
}

std::shared_ptr<QorTools> ToolsComponent::provideTools() const {
  // The child is destroyed at the end of this statement; the returned pointer keeps the interactor
  // alive.
  return makeToolsChild()->get<QorTools>();
}

std::shared_ptr<QorToken> ToolsComponent::provideToken() const {
  return makeTokenChild()->get<QorToken>();
}

}  // namespace qor::di
