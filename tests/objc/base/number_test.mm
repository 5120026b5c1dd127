#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#import "base/qor_sdk_number.h"
#import "objc/support/objc_test.h"

using qor::objc::testing::raised;
using qor::objc::testing::str;

namespace {

class Boxes : public qor::objc::testing::ObjcTest {};

struct BoxCase {
  NSNumber* box;
  NSNumber* plain;
  const char* type;
  Class cls;
};

}  // namespace

TEST_F(Boxes, EachHoldsItsValueAndBehavesAsAPlainNumberOfItsType) {
  const BoxCase cases[] = {
      {[Qor_sdkBoolean numberWithBool:YES], [NSNumber numberWithBool:YES], "C",
       [Qor_sdkBoolean class]},
      {[Qor_sdkByte numberWithChar:-7], [NSNumber numberWithChar:-7], "c", [Qor_sdkByte class]},
      {[Qor_sdkShort numberWithShort:-300], [NSNumber numberWithShort:-300], "s",
       [Qor_sdkShort class]},
      {[Qor_sdkInt numberWithInt:-70000], [NSNumber numberWithInt:-70000], "i", [Qor_sdkInt class]},
      {[Qor_sdkLong numberWithLongLong:-5000000000LL], [NSNumber numberWithLongLong:-5000000000LL],
       "q", [Qor_sdkLong class]},
      {[Qor_sdkUByte numberWithUnsignedChar:200], [NSNumber numberWithUnsignedChar:200], "C",
       [Qor_sdkUByte class]},
      {[Qor_sdkUShort numberWithUnsignedShort:60000], [NSNumber numberWithUnsignedShort:60000], "S",
       [Qor_sdkUShort class]},
      {[Qor_sdkUInt numberWithUnsignedInt:4000000000U],
       [NSNumber numberWithUnsignedInt:4000000000U], "I", [Qor_sdkUInt class]},
      {[Qor_sdkULong numberWithUnsignedLongLong:18000000000000000000ULL],
       [NSNumber numberWithUnsignedLongLong:18000000000000000000ULL], "Q", [Qor_sdkULong class]},
      {[Qor_sdkFloat numberWithFloat:2.5f], [NSNumber numberWithFloat:2.5f], "f",
       [Qor_sdkFloat class]},
      {[Qor_sdkDouble numberWithDouble:-0.125], [NSNumber numberWithDouble:-0.125], "d",
       [Qor_sdkDouble class]},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(NSStringFromClass(c.cls).UTF8String);
    EXPECT_EQ([c.box class], c.cls);
    EXPECT_TRUE([c.box isKindOfClass:[NSNumber class]]);
    EXPECT_STREQ([c.box objCType], c.type);
    EXPECT_TRUE([c.box isEqual:c.plain]);
    EXPECT_TRUE([c.plain isEqual:c.box]);
    EXPECT_EQ([c.box hash], [c.plain hash]);
    EXPECT_EQ([c.box compare:c.plain], NSOrderedSame);
    EXPECT_EQ([c.box longLongValue], [c.plain longLongValue]);
    EXPECT_EQ([c.box unsignedLongLongValue], [c.plain unsignedLongLongValue]);
    EXPECT_EQ([c.box doubleValue], [c.plain doubleValue]);
    EXPECT_EQ([c.box boolValue], [c.plain boolValue]);
    EXPECT_EQ(str([c.box stringValue]), str([c.plain stringValue]));
    id copy = [c.box copy];
    EXPECT_EQ(copy, c.box);
    [copy release];
  }
}

TEST_F(Boxes, InitializersTakeIntegersAndDoublesAsACastWould) {
  EXPECT_EQ([[[[Qor_sdkByte alloc] initWithInteger:300] autorelease] charValue], 44);
  EXPECT_EQ([[[[Qor_sdkInt alloc] initWithInteger:-5] autorelease] intValue], -5);
  EXPECT_EQ([[[[Qor_sdkUShort alloc] initWithInteger:-1] autorelease] unsignedShortValue], 65535);
  EXPECT_EQ([[[[Qor_sdkFloat alloc] initWithDouble:0.1] autorelease] floatValue], 0.1f);
  EXPECT_EQ([[[[Qor_sdkDouble alloc] initWithInteger:7] autorelease] doubleValue], 7.0);
}

TEST_F(Boxes, ReadingAnotherTypeNeverOverflows) {
  Qor_sdkDouble* huge = [Qor_sdkDouble numberWithDouble:1e300];
  EXPECT_EQ([huge intValue], std::numeric_limits<int>::max());
  EXPECT_EQ([[Qor_sdkDouble numberWithDouble:-1e300] longLongValue],
            std::numeric_limits<long long>::lowest());
  EXPECT_EQ([[Qor_sdkFloat numberWithFloat:NAN] intValue], 0);
  EXPECT_EQ([huge hash], 0u);
  EXPECT_TRUE([[Qor_sdkFloat numberWithFloat:0.5f] boolValue]);
}

TEST_F(Boxes, CompareAcrossSignedUnsignedAndReal) {
  EXPECT_EQ([[Qor_sdkInt numberWithInt:-1] compare:[Qor_sdkULong numberWithUnsignedLongLong:1]],
            NSOrderedAscending);
  EXPECT_EQ(
      [[Qor_sdkULong numberWithUnsignedLongLong:~0ULL] compare:[Qor_sdkLong numberWithLongLong:-1]],
      NSOrderedDescending);
  EXPECT_EQ([[Qor_sdkInt numberWithInt:3] compare:[Qor_sdkDouble numberWithDouble:2.5]],
            NSOrderedDescending);
  EXPECT_FALSE([[Qor_sdkDouble numberWithDouble:NAN] isEqual:[Qor_sdkDouble numberWithDouble:NAN]]);
  EXPECT_FALSE([[Qor_sdkInt numberWithInt:1] isEqual:@"1"]);
  NSNumber* none = nil;
  NSException* refused = raised(^{
    [[Qor_sdkInt numberWithInt:1] compare:none];
  });
  ASSERT_NE(refused, nil);
  EXPECT_EQ(str([refused name]), str(NSInvalidArgumentException));
}

TEST_F(Boxes, RefuseEveryOtherFactoryAndInitializer) {
  struct Refusal {
    void (^call)(void);
    const char* reason;
  };
  const Refusal cases[] = {{^{
      [Qor_sdkNumber numberWithInt:1];
}
, "Qor_sdkNumber can't be created with numberWithInt:, use properly typed factory"
}
, {^{
      [Qor_sdkNumber numberWithBool:YES];
}
, "Qor_sdkNumber can't be created with numberWithBool:, use properly typed factory"
}
, {^{
      [Qor_sdkInt numberWithBool:YES];
}
, "Qor_sdkInt can't be created with numberWithBool:, use properly typed factory"
}
, {^{
      [Qor_sdkInt numberWithInteger:1];
}
, "Qor_sdkInt can't be created with numberWithInteger:, use properly typed factory"
}
, {^{
      [Qor_sdkFloat numberWithDouble:1];
}
, "Qor_sdkFloat can't be created with numberWithDouble:, use properly typed factory"
}
, {^{
      [[Qor_sdkNumber alloc] initWithInt:1];
}
, "Qor_sdkNumber can't be initialized with initWithInt:, use properly typed initialized"
}
, {^{
      [[Qor_sdkInt alloc] initWithLongLong:1];
}
, "Qor_sdkInt can't be initialized with initWithLongLong:, use properly typed initialized"
}
, {^{
      [[Qor_sdkBoolean alloc] initWithInteger:1];
}
, "Qor_sdkBoolean can't be initialized with initWithInteger:, use properly typed initialized"
}
, {^{
      [[Qor_sdkInt alloc] performSelector:@selector(init)];
}
, "Qor_sdkInt can't be initialized with init, use properly typed initialized"
}
,
}
;
for (const Refusal& c : cases) {
  NSException* exception = raised(c.call);
  ASSERT_NE(exception, nil) << c.reason;
  EXPECT_EQ(str([exception name]), str(NSGenericException));
  EXPECT_EQ(str([exception reason]), c.reason);
}
}
