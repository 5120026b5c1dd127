#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>

#import "objc/support/objc_test.h"
#import "qor_sdk.h"

using qor::objc::testing::raised;
using qor::objc::testing::str;

namespace {

class HvResultTest : public qor::objc::testing::ObjcTest {
 protected:
  Qor_sdkHvResultCompanion* companion = [Qor_sdkHvResultCompanion companion];
  Qor_sdkThrowable* failure =
      [[[Qor_sdkThrowable alloc] initWithMessage:@"went wrong"] autorelease];
};

TEST_F(HvResultTest, MembersOfSuccessesAndFailures) {
  Qor_sdkInt* fortyTwo = [Qor_sdkInt numberWithInt:42];
  NSString* fallback = @"default";
  struct Row {
    const char* name;
    Qor_sdkHvResult* result;
    BOOL isSuccess;
    id value;
    id exception;
    id orDefault;
    std::string text;
    NSUInteger hash;
  };
  const Row rows[] = {
      {"42", [companion successValue:fortyTwo], YES, fortyTwo, nil, fortyTwo, "HvResult(value=42)",
       42},
      {"nil", [companion successValue:nil], YES, nil, nil, nil, "HvResult(value=null)", 0},
      {"true", [companion successValue:[Qor_sdkBoolean numberWithBool:YES]], YES,
       [Qor_sdkBoolean numberWithBool:YES], nil, [Qor_sdkBoolean numberWithBool:YES],
       "HvResult(value=true)", 1},
      {"text", [companion successValue:@"ab"], YES, @"ab", nil, @"ab", "HvResult(value=ab)",
       97 * 31 + 98},
      {"failure", [companion failureException:failure], NO, nil, failure, fallback,
       "HvResult(value=Failure(exception=" + str([failure description]) + "))",
       static_cast<uint32_t>([failure hash])},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ([row.result isSuccess], row.isSuccess);
    EXPECT_EQ([row.result isFailure], !row.isSuccess);
    EXPECT_TRUE(row.value == nil ? [row.result getOrNull] == nil
                                 : [[row.result getOrNull] isEqual:row.value]);
    EXPECT_EQ([row.result exceptionOrNull], row.exception);
    id orDefault = [row.result getOrDefaultDefaultValue:fallback];
    EXPECT_TRUE(row.orDefault == nil ? orDefault == nil : [orDefault isEqual:row.orDefault]);
    EXPECT_EQ(str([row.result description]), row.text);
    EXPECT_EQ([row.result hash], row.hash);
  }
}

TEST_F(HvResultTest, EqualityFollowsTheValueOrTheFailureObject) {
  Qor_sdkThrowable* other = [[[Qor_sdkThrowable alloc] initWithMessage:@"went wrong"] autorelease];
  Qor_sdkHvResult* fails = [companion failureException:failure];
  struct Row {
    const char* name;
    id a;
    id b;
    BOOL equal;
  };
  const Row rows[] = {
      {"same failure object", fails, [companion failureException:failure], YES},
      {"equal texts, another failure", fails, [companion failureException:other], NO},
      {"equal values", [companion successValue:@"x"],
       [companion successValue:[NSMutableString stringWithString:@"x"]], YES},
      {"box and plain number", [companion successValue:[Qor_sdkInt numberWithInt:3]],
       [companion successValue:[NSNumber numberWithInt:3]], YES},
      {"nil and nil", [companion successValue:nil], [companion successValue:nil], YES},
      {"nil and a value", [companion successValue:nil], [companion successValue:@""], NO},
      {"success holding the failure object", [companion successValue:failure], fails, NO},
      {"not a result", [companion successValue:@"x"], @"x", NO},
      {"nil", fails, nil, NO},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ([row.a isEqual:row.b], row.equal);
    if (row.equal) EXPECT_EQ([row.a hash], [row.b hash]);
  }
}

TEST_F(HvResultTest, ActionsRunInsideTheCallOnTheirSideOnlyAndReturnTheReceiver) {
  Qor_sdkHvResult* success = [companion successValue:@"v"];
  Qor_sdkHvResult* fails = [companion failureException:failure];
  __block int successes = 0;
  __block int failures = 0;
  __block id seen = nil;
  void (^onValue)(id) = ^(id value) {
    ++successes;
    seen = value;
  };
  void (^onFailure)(Qor_sdkThrowable*) = ^(Qor_sdkThrowable* exception) {
    ++failures;
    seen = exception;
  };
  EXPECT_EQ([success onSuccessAction:onValue], success);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(seen, @"v");
  EXPECT_EQ([success onFailureAction:onFailure], success);
  EXPECT_EQ([fails onSuccessAction:onValue], fails);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ([fails onFailureAction:onFailure], fails);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(seen, failure);
  // A nil action is skipped.
  void (^noAction)(id) = nullptr;
  void (^noFailureAction)(Qor_sdkThrowable*) = nullptr;
  EXPECT_EQ([success onSuccessAction:noAction], success);
  EXPECT_EQ([fails onFailureAction:noFailureAction], fails);
}

TEST_F(HvResultTest, CopyMakesASuccessHoldingTheNewValue) {
  Qor_sdkHvResult* copied = [[companion failureException:failure] doCopyValue:@"new"];
  EXPECT_TRUE([copied isSuccess]);
  EXPECT_EQ(str([copied getOrNull]), "new");
  EXPECT_TRUE([[[companion successValue:@"a"] doCopyValue:nil] getOrNull] == nil);
}

TEST_F(HvResultTest, GetOrThrowRaisesACatchableExceptionHoldingTheFailure) {
  Qor_sdkHvResult* fails = [companion failureException:failure];
  NSException* exception = raised(^{
    [fails getOrThrow];
  });
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception name]), str(Qor_sdkHvResultFailureException));
  EXPECT_EQ([[exception userInfo] objectForKey:Qor_sdkFailureKey], failure);
  EXPECT_EQ(str([exception reason]), str([failure description]));
  EXPECT_EQ(str([[companion successValue:@"v"] getOrThrow]), "v");
  EXPECT_TRUE([[companion successValue:nil] getOrThrow] == nil);
}

// A host that changes its array afterwards changes neither the result nor its hash.
TEST_F(HvResultTest, AnArrayValueIsCopied) {
  NSMutableArray* values = [NSMutableArray arrayWithObject:@"a"];
  Qor_sdkHvResult* results[] = {[companion successValue:values],
                                [[companion successValue:nil] doCopyValue:values]};
  for (Qor_sdkHvResult* result : results) {
    const NSUInteger hash = [result hash];
    [values addObject:@"b"];
    EXPECT_EQ([[result getOrNull] count], 1u);
    EXPECT_EQ([result hash], hash);
    EXPECT_EQ(str([result description]), "HvResult(value=[a])");
    [values removeLastObject];
  }
}

TEST_F(HvResultTest, TheCompanionIsOneObjectAndResultsComeOnlyFromFactories) {
  EXPECT_EQ([Qor_sdkHvResultCompanion companion], companion);
  Qor_sdkThrowable* none = nil;
  EXPECT_EQ(str([raised(^{
              [companion failureException:none];
            }) name]),
            "NSInvalidArgumentException");
  EXPECT_EQ(str([raised(^{
              [Qor_sdkHvResult performSelector:@selector(alloc)];
            }) name]),
            "NSGenericException");
  EXPECT_EQ(str([raised(^{
              [Qor_sdkHvResultCompanion performSelector:@selector(alloc)];
            }) name]),
            "NSGenericException");
  // copy gives the object itself.
  Qor_sdkHvResult* success = [companion successValue:@"v"];
  EXPECT_EQ([[success copy] autorelease], success);
}

}  // namespace
