#pragma once

// Shared pieces of the Objective-C surface's tests.

#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qor::objc::testing {

// The data-class hash: 31 * h + code over the codes, as an NSUInteger.
NSUInteger fold(std::initializer_list<int32_t> codes);
// The string hash over UTF-16 code units.
int32_t textCode(NSString* text);

// Each test runs inside its own autorelease pool, drained when the test ends.
class ObjcTest : public ::testing::Test {
 protected:
  ObjcTest() : pool_([[NSAutoreleasePool alloc] init]) {}
  ~ObjcTest() override { [pool_ drain]; }

 private:
  NSAutoreleasePool* pool_;
};

// The NSException that `body` raised, or nil.
NSException* raised(void (^body)(void));

// The UTF-8 text of an NSString ("(nil)" for nil), for gtest's messages.
std::string str(NSString* text);

// The exported naming rule for an enumeration entry: MLP_INFO -> mlpInfo.
std::string lowerCamel(const std::string& entryName);

}  // namespace qor::objc::testing
