#import <Foundation/Foundation.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

@interface QorProbe : NSObject {
  int32_t ident_;
}
- (id)initWithId:(int32_t)ident name:(NSString*)name;
- (void)runBlock:(void (^)(int32_t))block;
@end

@implementation QorProbe
- (id)initWithId:(int32_t)ident name:(NSString*)name {
  self = [super init];
  if (self) ident_ = ident + (int32_t)[name length];
  return self;
}
- (void)runBlock:(void (^)(int32_t))block {
  block(ident_);
}
@end

TEST(ObjcToolchain, BlocksExceptionsAndEncodings) {
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  QorProbe* probe = [[QorProbe alloc] initWithId:40 name:@"ab"];
  __block int32_t seen = 0;
  [probe runBlock:^(int32_t v) {
    seen = v;
  }];
  EXPECT_EQ(seen, 42);

  BOOL caught = NO;
  @try {
    [NSException raise:NSGenericException format:@"boom %d", 1];
  } @catch (NSException* e) {
    caught = [[e reason] isEqualToString:@"boom 1"];
  }
  EXPECT_TRUE(caught);

  Method m = class_getInstanceMethod([QorProbe class], @selector(initWithId:name:));
  EXPECT_STREQ(method_getTypeEncoding(m), "@28@0:8i16@20");
  [probe release];
  [pool release];
}
