#import "bridge/data/raise_failure.h"

#import "bridge/failures.h"
#import "bridge/hidden_failures.h"
#import "data/qor_sdk_failure_exception.h"

namespace qor::objc {

void raiseFailure(const std::exception_ptr& failure) {
  Qor_sdkThrowable* object = toObjcFailure(failure);
  @throw [NSException exceptionWithName:Qor_sdkFailureException
                                 reason:[object description]
                               userInfo:@{Qor_sdkFailureKey : object}];
}

std::exception_ptr failureOfException(NSException* exception) {
  id carried = [[exception userInfo] objectForKey:Qor_sdkFailureKey];
  if ([[exception name] isEqualToString:Qor_sdkFailureException] &&
      [carried isKindOfClass:[Qor_sdkThrowable class]]) {
    return toCppFailure(carried);
  }
  NSString* reason = [exception reason];
  NSString* text = reason != nil ? [NSString stringWithFormat:@"%@: %@", [exception name], reason]
                                 : [exception name];
  Qor_sdkUnexportedFailure* failure =
      [[[Qor_sdkUnexportedFailure alloc] qor_initWithTypeName:[exception name]
                                                         text:text
                                                      message:reason
                                                        cause:nil] autorelease];
  return toCppFailure(failure);
}

}  // namespace qor::objc
