#import <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <chrono>

#include "qor/runtime/main_queue.h"

// Proves that the Objective-C surface can be built here: an NSObject subclass whose block
// callback is run from the main queue, an NSException caught with @try, and the runtime's type
// encodings.

@interface QorProbe : NSObject {
  int32_t ident_;
}
- (id)initWithId:(int32_t)ident name:(NSString*)name;
- (void)deliverOn:(qor::runtime::MainQueue*)queue to:(void (^)(int32_t))callback;
@end

@implementation QorProbe
- (id)initWithId:(int32_t)ident name:(NSString*)name {
  self = [super init];
  if (self) ident_ = ident + (int32_t)[name length];
  return self;
}
- (void)deliverOn:(qor::runtime::MainQueue*)queue to:(void (^)(int32_t))callback {
  // The block outlives this call, so it is copied to the heap and released after it ran.
  void (^held)(int32_t) = Block_copy(callback);
  [self retain];
  queue->post([self, held] {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    held(ident_);
    Block_release(held);
    [self release];
    [pool release];
  });
}
@end

TEST(ObjcToolchain, BlockCallbackRunsLaterOnTheMainQueue) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  qor::runtime::MainQueue queue;
  QorProbe* probe = [[QorProbe alloc] initWithId:40 name:@"ab"];
  // A block captures the address, since __block variables cannot also be captured by lambdas.
  int32_t seen = 0;
  int32_t* seenAt = &seen;
  [probe deliverOn:&queue
                to:^(int32_t v) {
                  *seenAt = v;
                }];
  [probe release];
  EXPECT_EQ(seen, 0) << "the callback must not run inside the call";
  EXPECT_TRUE(queue.runUntil([&] { return seen != 0; }, std::chrono::seconds(5)));
  EXPECT_EQ(seen, 42);
  [pool release];
}

TEST(ObjcToolchain, ExceptionsAndTypeEncodings) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  BOOL caught = NO;
  @try {
    [NSException raise:NSGenericException format:@"boom %d", 1];
  } @catch (NSException* e) {
    caught = [[e reason] isEqualToString:@"boom 1"];
  }
  EXPECT_TRUE(caught);

  Method m = class_getInstanceMethod([QorProbe class], @selector(initWithId:name:));
  EXPECT_STREQ(method_getTypeEncoding(m), "@28@0:8i16@20");
  [pool release];
}
