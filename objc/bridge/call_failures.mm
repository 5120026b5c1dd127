#import "bridge/call_failures.h"

#import "bridge/strings.h"
#import "core/qor_sdk_errors.h"

@implementation Qor_sdkHostError

- (instancetype)qor_initWithError:(NSError*)error {
  self = [super initWithMessage:[error localizedDescription]];
  if (self) _error = [error retain];
  return self;
}

- (void)dealloc {
  [_error release];
  [super dealloc];
}

- (NSError*)error {
  return _error;
}

@end

@implementation Qor_sdkMisuseFailure

+ (Qor_sdkMisuseFailure*)failureWithMessage:(NSString*)message {
  return [[[Qor_sdkMisuseFailure alloc] initWithMessage:message] autorelease];
}

@end

namespace qor::objc {

NSError* toNSError(Qor_sdkThrowable* failure) {
  if ([failure isKindOfClass:[Qor_sdkHostError class]]) {
    return [static_cast<Qor_sdkHostError*>(failure) error];
  }
  NSString* message = [failure message];
  NSDictionary* info =
      [NSDictionary dictionaryWithObjectsAndKeys:failure, Qor_sdkFailureKey,
                                                 message != nil ? message : [failure description],
                                                 NSLocalizedDescriptionKey, nil];
  return [NSError errorWithDomain:Qor_sdkErrorDomain code:0 userInfo:info];
}

Qor_sdkThrowable* fromNSError(NSError* error) {
  // A host may hand anything where it declares an NSError; no message is sent to it.
  if (![error isKindOfClass:[NSError class]]) {
    return [Qor_sdkMisuseFailure
        failureWithMessage:[NSString stringWithFormat:@"Expected an NSError, got %@",
                                                      classNameOf(error)]];
  }
  id held = [[error userInfo] objectForKey:Qor_sdkFailureKey];
  if ([[error domain] isEqualToString:Qor_sdkErrorDomain] &&
      [held isKindOfClass:[Qor_sdkThrowable class]]) {
    return held;
  }
  return [[[Qor_sdkHostError alloc] qor_initWithError:error] autorelease];
}

}  // namespace qor::objc
