/*
 * Checks the order of sources for the device id: the platform first, then the stored id, and last
 * a generated one that is saved so later calls find it. The calls go through separate use-case
 * objects over one harness, so their agreement rests on the shared store and not on the object.
 */
#include "qor/domain/logic/device/get_device_id_use_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/support/domain_harness.h"

namespace qor {
namespace {

using domain_testing::DomainHarness;

TEST(GetDeviceIdUseCase, PrefersThePlatformIdThenTheStoredIdThenGeneratesOne) {
  DomainHarness h;
  const auto deviceId = [&] { return h.run(h.makeGetDeviceIdUseCase()->invoke(NoParams{})); };

  // Nothing anywhere: one id generated, stored, then read back.
  EXPECT_EQ(deviceId(), "generated-1");
  EXPECT_EQ(deviceId(), "generated-1");
  EXPECT_EQ(h.deviceProvider->generated, 1);
  EXPECT_EQ(h.backend.calls({"saveUniqueId"}),
            std::vector<std::string>{"saveUniqueId(generated-1)"});

  // A platform id wins; the store is neither read nor written.
  h.deviceProvider->platformId = "platform";
  h.backend.log.clear();
  EXPECT_EQ(deviceId(), "platform");
  EXPECT_TRUE(h.backend.log.empty());
  EXPECT_EQ(h.deviceRepository->stored, "generated-1");

  // A stored id of blanks counts as present.
  h.deviceProvider->platformId = "";
  h.deviceRepository->stored = " ";
  EXPECT_EQ(deviceId(), " ");
}

TEST(GetDeviceIdUseCase, OverlappingCallsOfSeparateObjectsStoreAndReturnOneId) {
  DomainHarness h;
  auto first = h.makeGetDeviceIdUseCase();
  auto second = h.makeGetDeviceIdUseCase();
  std::vector<std::string> ids;
  // A coroutine lambda reaches its captures through the closure, so collect has to stay alive
  // until both jobs are done.
  auto collect = [&](std::shared_ptr<GetDeviceIdUseCase> useCase) -> asio::awaitable<void> {
    ids.push_back(co_await useCase->invoke(NoParams{}));
  };
  domain_testing::Outcome a, b;
  auto jobA = h.launch(collect(first), a);
  auto jobB = h.launch(collect(second), b);
  ASSERT_TRUE(h.runUntilDone({&a, &b}));
  EXPECT_EQ(ids, (std::vector<std::string>{"generated-1", "generated-1"}));
  // If looking and saving could interleave, both calls would find the store empty and generate an
  // id each.
  EXPECT_EQ(h.backend.count("saveUniqueId"), 1);
  EXPECT_EQ(h.deviceProvider->generated, 1);
}

}  // namespace
}  // namespace qor
