#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"

using qor::objc::testing::MatchesRuntime;
using qor::objc::testing::normalisedEncoding;
using qor::objc::testing::parameterSelector;
using qor::objc::testing::ruleEncoding;
using qor::objc::testing::Signature;

// A class of known methods, to show what the harness catches.
@interface Qor_sdkEncodingProbe : NSObject
+ (id)probe;
- (id)initWithId:(int32_t)identifier name:(NSString*)name;
- (void)isFeatureEnabledFeature:(id)feature callback:(void (^)(id))callback;
- (BOOL)isCurrent;
@end

@implementation Qor_sdkEncodingProbe
+ (id)probe {
  return nil;
}
- (id)initWithId:(int32_t)identifier name:(NSString*)name {
  (void)identifier;
  (void)name;
  return [super init];
}
- (void)isFeatureEnabledFeature:(id)feature callback:(void (^)(id))callback {
  (void)feature;
  (void)callback;
}
- (BOOL)isCurrent {
  return NO;
}
@end

TEST(TypeEncoding, RuleGivesTheLiteralEncodings) {
  const std::pair<const char*, const char*> cases[] = {
      {"@i@", "@28@0:8i16@20"},
      {"@c@@@", "@41@0:8c16@17@25@33"},
      {"@@", "@24@0:8@16"},
      {"@", "@16@0:8"},
      {"Q", "Q16@0:8"},
      {"vi@", "v28@0:8i16@20"},
      {"v@@", "v32@0:8@16@24"},
      {"v@@@", "v40@0:8@16@24@32"},
      {"@i@@c", "@37@0:8i16@20@28c36"},
      {"@c", "@17@0:8c16"},
      {"c", "c16@0:8"},
      {"i@", "i24@0:8@16"},
      {"vci", "v21@0:8c16i17"},
      {"@i@@@@cfiii", "@69@0:8i16@20@28@36@44c52f53i57i61i65"},
  };
  for (const auto& [types, encoding] : cases) EXPECT_EQ(ruleEncoding(types), encoding) << types;
}

TEST(TypeEncoding, NormalisesTheCompilersEncodings) {
  const std::pair<const char*, const char*> cases[] = {
      {"@44@0:8C16@20@28@36", "@41@0:8c16@17@25@33"},
      {"v32@0:8@16@?24", "v32@0:8@16@24"},
      {"C16@0:8", "c16@0:8"},
      {"v24@0:8i16f20", "v24@0:8i16f20"},
      {"@24@0:8@\"NSString\"16", "@24@0:8@16"},
  };
  for (const auto& [runtime, rule] : cases) EXPECT_EQ(normalisedEncoding(runtime), rule) << runtime;
}

TEST(TypeEncoding, NamesMembersByTheirParameters) {
  EXPECT_EQ(parameterSelector("initWith", {"id", "name"}), "initWithId:name:");
  EXPECT_EQ(parameterSelector("doCopy", {"id", "name"}), "doCopyId:name:");
  EXPECT_EQ(parameterSelector("authWithUserId", {"userId", "password", "callback"}),
            "authWithUserIdUserId:password:callback:");
  EXPECT_EQ(parameterSelector("invokeDriver", {"driver", "UserLocalAdapter"}),
            "invokeDriverDriver:UserLocalAdapter:");
}

TEST(TypeEncoding, AcceptsMatchingRows) {
  const Signature rows[] = {
      {"Qor_sdkEncodingProbe", "initWithId:name:", "@i@"},
      {"Qor_sdkEncodingProbe", "isFeatureEnabledFeature:callback:", "v@@"},
      {"Qor_sdkEncodingProbe", "isCurrent", "c"},
      {"Qor_sdkEncodingProbe", "+probe", "@"},
  };
  for (const Signature& row : rows) EXPECT_TRUE(MatchesRuntime(row));
}

TEST(TypeEncoding, CatchesMissingMethodsWrongTypesAndWrongOrder) {
  const Signature rows[] = {
      {"Qor_sdkEncodingProbe", "initWithId:named:", "@i@"},           // wrong selector
      {"Qor_sdkEncodingProbe", "initWithId:name:", "@f@"},            // wrong type
      {"Qor_sdkEncodingProbe", "initWithId:name:", "@@i"},            // wrong order
      {"Qor_sdkEncodingProbe", "isCurrent", "i"},                     // wrong result
      {"Qor_sdkEncodingProbe", "+isCurrent", "c"},                    // not a class method
      {"Qor_sdkEncodingProbe", "hash", "Q"},                          // only NSObject's
      {"Qor_sdkEncodingProbe", "isCurrent", "c", "Qor_sdkIterator"},  // protocol not adopted
      {"Qor_sdkNoSuchClass", "init", "@"},
  };
  for (const Signature& row : rows) {
    EXPECT_FALSE(MatchesRuntime(row)) << row.owner << " " << row.selector << " " << row.types;
  }
}
