#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <objc/runtime.h>

#include <cstdint>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::testing::raised;
using qor::objc::testing::str;

namespace {

class Base : public qor::objc::testing::ObjcTest {};

}  // namespace

TEST_F(Base, ObjectsWithoutValueEqualityUseIdentityAndTheDefaultText) {
  Qor_sdkSsoAuthState* bare = [[[Qor_sdkSsoAuthState alloc] init] autorelease];
  Qor_sdkSsoAuthState* other = [[[Qor_sdkSsoAuthState alloc] init] autorelease];
  EXPECT_TRUE([bare isEqual:bare]);
  EXPECT_FALSE([bare isEqual:other]);
  EXPECT_FALSE([bare isEqual:nil]);
  EXPECT_EQ([bare hash], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bare)));
  EXPECT_EQ(str([bare description]),
            str([NSString stringWithFormat:@"com.halvane.qorsdk.api.features.auth.SsoAuthState@%x",
                                           static_cast<unsigned>([bare hash])]));

  Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful* registered =
      [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful ssoClientRegistrationSuccessful];
  EXPECT_EQ(str([registered description]),
            str([NSString stringWithFormat:@"com.halvane.qorsdk.api.features.auth.SsoAuthState."
                                           @"SsoClientRegistrationSuccessful@%x",
                                           static_cast<unsigned>([registered hash])]));
}

TEST_F(Base, CopyReturnsTheObjectItself) {
  id objects[] = {
      [[[Qor_sdkDashboard alloc] initWithId:1 name:@"a"] autorelease],
      [[[Qor_sdkSsoAuthState alloc] init] autorelease],
      [Qor_sdkFeatureParams badge],
      [Qor_sdkUnit unit],
      [Qor_sdkAuthExceptionUserIdExceptionAccountLocked accountLocked],
      [[[Qor_sdkThrowable alloc] initWithMessage:@"m"] autorelease],
  };
  for (id object : objects) {
    id copy = [object copy];
    EXPECT_EQ(copy, object) << str([object description]);
    [copy release];
  }
}

TEST_F(Base, ClassesTheSdkAloneMakesRefuseAlloc) {
  Class classes[] = {[Qor_sdkArray class],
                     [Qor_sdkUnit class],
                     [Qor_sdkFeatureParams class],
                     [Qor_sdkEnum class],
                     [Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful class],
                     [Qor_sdkAuthExceptionUserIdExceptionAccountLocked class]};
  for (Class cls : classes) {
    NSException* exception = raised(^{
      [cls performSelector:@selector(alloc)];
    });
    ASSERT_NE(exception, nil) << class_getName(cls);
    EXPECT_EQ(str([exception name]), str(NSGenericException));
    EXPECT_EQ(str([exception reason]),
              std::string(class_getName(cls)) +
                  " must be allocated and initialized with a factory method");
  }
}

TEST_F(Base, TheUnitIsOneObjectWithItsOwnText) {
  EXPECT_EQ([Qor_sdkUnit unit], [Qor_sdkUnit unit]);
  EXPECT_EQ(str([[Qor_sdkUnit unit] description]), "Unit");
}
