#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::testing::str;

namespace {

class Throwables : public qor::objc::testing::ObjcTest {};

}  // namespace

TEST_F(Throwables, KeepMessageAndCauseAndPrintTheirTypeName) {
  Qor_sdkThrowable* cause = [[[Qor_sdkThrowable alloc] init] autorelease];
  Qor_sdkThrowable* failure = [[[Qor_sdkThrowable alloc] initWithMessage:@"disk full"
                                                                   cause:cause] autorelease];
  EXPECT_EQ(str([failure message]), "disk full");
  EXPECT_EQ([failure cause], cause);
  EXPECT_EQ(str([failure description]), "Qor_sdkThrowable: disk full");
  EXPECT_EQ(str([cause description]), "Qor_sdkThrowable");
  EXPECT_EQ([[[[Qor_sdkThrowable alloc] initWithCause:cause] autorelease] cause], cause);
  EXPECT_EQ([[[[Qor_sdkThrowable alloc] initWithMessage:@"m"] autorelease] cause], nil);
  EXPECT_FALSE([failure isEqual:[[[Qor_sdkThrowable alloc] initWithMessage:@"disk full"
                                                                     cause:cause] autorelease]]);
}

TEST_F(Throwables, KeepTheStackWhereTheyWereMade) {
  Qor_sdkThrowable* failure = [[[Qor_sdkThrowable alloc] initWithMessage:@"m"] autorelease];
  Qor_sdkArray<NSString*>* frames = [failure getStackTrace];
  ASSERT_GT([frames size], 1);
  for (int32_t i = 0; i < [frames size]; ++i) {
    EXPECT_TRUE([[frames getIndex:i] isKindOfClass:[NSString class]]);
  }
  EXPECT_NE([failure getStackTrace], frames);
}
