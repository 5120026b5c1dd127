#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

// Records a careless host made: nil where an object is declared, elements of other classes, NaN
// and very long text. They are odd values, not faults: text, hash, equality and copies work.

namespace qor::objc::testing {
namespace {

class HostileValues : public ObjcTest {};

Qor_sdkUser* userWith(NSString* name, id dashboards, float limit) {
  return [[[Qor_sdkUser alloc] initWithId:INT32_MIN
                                     name:name
                                 fullName:name
                                    email:@""
                               dashboards:dashboards
                  isAccountPayableManager:YES
                            proposalLimit:limit
                       proposalCurrencyId:0
                             subscriberId:0
                     defaultHvUserSetupId:0] autorelease];
}

TEST_F(HostileValues, OddRecordsStillHaveTextHashEqualityAndCopies) {
  id none = nil;
  NSString* longText = [@"" stringByPaddingToLength:1 << 20 withString:@"x" startingAtIndex:0];
  NSArray* records = @[
    userWith(none, none, NAN), userWith(longText, @[ [NSNull null], @"d", @3 ], INFINITY),
    userWith(@"", @"not an array", -0.0f),
    [[[Qor_sdkQorSdkToken alloc] initWithToken:none authorization:none] autorelease]
  ];
  for (id record in records) {
    EXPECT_GT([[record description] length], 0u);
    (void)[record hash];
    EXPECT_TRUE([record isEqual:record]);
    EXPECT_FALSE([record isEqual:none]);
    EXPECT_FALSE([record isEqual:@"x"]);
    EXPECT_TRUE([[[record copy] autorelease] isEqual:record]);
  }
}

}  // namespace
}  // namespace qor::objc::testing
