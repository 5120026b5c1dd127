#pragma once

// A host's API object for the tests: one object answering all seven API protocols. Every
// selector is journaled ("name:arg"); its completion handler is then kept for the test to call,
// or called inside the method with `result` and `error`, or the method raises, as `mode` says.
// subscribeUser and subscribeSubsidiaries answer `stream`. Objective-C++ only; main thread.

#import <Foundation/Foundation.h>

#include <string>
#include <vector>

#import "bridge/objc_ref.h"
#import "qor_sdk.h"

typedef void (^QorTestCompletion)(id result, NSError* error);

typedef NS_ENUM(NSInteger, QorTestHostMode) {
  QorTestHostKeeps,
  QorTestHostAnswersInside,
  QorTestHostRaises,
};

// What a test host holds; C++ objects live behind a pointer under this runtime.
struct QorTestHostState {
  QorTestHostMode mode = QorTestHostKeeps;
  // True while a method of the host runs.
  bool insideMethod = false;
  qor::objc::ObjcRef result;
  qor::objc::ObjcRef error;
  qor::objc::ObjcRef stream;
  std::vector<std::string> journal;
  // The completion handlers kept, in call order.
  std::vector<qor::objc::HeldBlock<QorTestCompletion>> kept;
};

@interface QorTestHost : NSObject <Qor_sdkQorAuth,
                                   Qor_sdkQorAuthorizedUser,
                                   Qor_sdkQorMigration,
                                   Qor_sdkQorToken,
                                   Qor_sdkQorTools,
                                   Qor_sdkQorUnauthorizedUser,
                                   Qor_sdkQorUserAccess> {
 @public
  QorTestHostState* state;
}
@end

// A host's stream: records each collection's collector and completion handler; emit: hands a value
// to the last collector with a completion handler that journals the collector's answer.
struct QorTestHostFlowState {
  qor::objc::ObjcRef collector;
  qor::objc::HeldBlock<QorTestCompletion> done{nullptr};
  // "ok" or "error: <message>", per emitted value, as the collector answered.
  std::vector<std::string> answers;
  int collections = 0;
};

@interface QorTestHostFlow : NSObject <Qor_sdkFlow> {
 @public
  QorTestHostFlowState* state;
}
- (void)emit:(id)value;
@end
