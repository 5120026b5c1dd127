#import "base/qor_sdk_throwable.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#import "bridge/array_private.h"
#import "bridge/base_private.h"
#import "bridge/failures.h"
#import "bridge/strings.h"
#import "bridge/throwable_private.h"

namespace {

using Trace = std::vector<void *>;

constexpr int kMaxFrames = 64;

Trace *captureTrace() {
  void *frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // The first frame is this function.
  return new Trace(frames + (count > 0 ? 1 : 0), frames + count);
}

}  // namespace

@implementation Qor_sdkThrowable

- (instancetype)init {
  return [self initWithMessage:nil cause:nil];
}

- (instancetype)initWithMessage:(NSString *)message {
  return [self initWithMessage:message cause:nil];
}

- (instancetype)initWithCause:(Qor_sdkThrowable *)cause {
  return [self initWithMessage:nil cause:cause];
}

- (instancetype)initWithMessage:(NSString *)message cause:(Qor_sdkThrowable *)cause {
  self = [super init];
  if (self) {
    _qorMessage = [message copy];
    _qorCause = [cause retain];
    _qorTrace = captureTrace();
  }
  return self;
}

- (void)dealloc {
  qor::objc::releaseFailureCore(self, _qorCore);
  delete static_cast<Trace *>(_qorTrace);
  [_qorCause release];
  [_qorMessage release];
  [super dealloc];
}

- (void)qor_setCore:(void *)core {
  qor::objc::releaseFailureCore(self, _qorCore);
  _qorCore = core;
}

- (void *)qor_core {
  return _qorCore;
}

- (NSString *)qor_typeName {
  return [[self class] qor_qualifiedName];
}

- (NSString *)message {
  return _qorMessage;
}

- (Qor_sdkThrowable *)cause {
  return _qorCause;
}

- (Qor_sdkArray<NSString *> *)getStackTrace {
  const auto *trace = static_cast<const Trace *>(_qorTrace);
  NSMutableArray *frames = [NSMutableArray array];
  if (trace != nullptr && !trace->empty()) {
    char **symbols = backtrace_symbols(trace->data(), static_cast<int>(trace->size()));
    for (std::size_t i = 0; i < trace->size(); ++i) {
      [frames addObject:symbols != nullptr ? qor::objc::toObjc(symbols[i])
                                           : [NSString stringWithFormat:@"%p", (*trace)[i]]];
    }
    std::free(symbols);
  }
  return [Qor_sdkArray qor_arrayWithObjects:frames];
}

- (void)printStackTrace {
  std::fprintf(stderr, "%s\n", [[self description] UTF8String]);
  Qor_sdkArray<NSString *> *frames = [self getStackTrace];
  for (int32_t i = 0; i < [frames size]; ++i) {
    std::fprintf(stderr, "\tat %s\n", [[frames getIndex:i] UTF8String]);
  }
}

- (NSString *)description {
  NSString *name = [self qor_typeName];
  NSString *message = [self message];
  return message == nil ? name : [NSString stringWithFormat:@"%@: %@", name, message];
}

@end
