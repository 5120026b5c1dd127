#pragma once

// The SDK's JSON serializers (data/qor_sdk_json_serializer.h) over the codec of
// bridge/data/json_records.h. Internal.

#import <Foundation/Foundation.h>

#include <memory>

#import "base/qor_sdk_base.h"
#import "bridge/data/data_values.h"
#import "bridge/data/json_records.h"
#import "bridge/data/raise_failure.h"
#import "bridge/strings.h"
#import "data/qor_sdk_json_serializer.h"
#import "data/qor_sdk_record_descriptor.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// The class-specific half of a serializer. Immutable; any thread.
class JsonCodec {
 public:
  virtual ~JsonCodec() = default;
  JsonCodec() = default;
  JsonCodec(const JsonCodec&) = delete;
  JsonCodec& operator=(const JsonCodec&) = delete;

  virtual NSString* encode(id value) const = 0;
  virtual id decode(NSString* text) const = 0;
  virtual json::RecordDescriptor describe() const = 0;
};

// The codec of the exported class C standing for the C++ record T (converted by data_values.h).
template <class T, class C>
class JsonCodecOf final : public JsonCodec {
 public:
  NSString* encode(id value) const override {
    return toObjc(encodeJsonRecord(toCpp(static_cast<C*>(expectKind(value, [C class])))));
  }

  id decode(NSString* text) const override {
    Decoded<T> decoded = decodeJsonRecord<T>(toCpp(text));
    if (decoded.failure) raiseFailure(decoded.failure);
    return toObjc(*decoded.value);
  }

  json::RecordDescriptor describe() const override { return describeJsonRecord<T>(); }
};

// A serializer that lives for the rest of the process.
id<Qor_sdkJsonSerializer> makeImmortalSerializer(std::unique_ptr<const JsonCodec> codec);

// The one serializer of C, made on the first call.
template <class T, class C>
id<Qor_sdkJsonSerializer> serializerOf() {
  static const id<Qor_sdkJsonSerializer> serializer =
      makeImmortalSerializer(std::make_unique<const JsonCodecOf<T, C>>());
  return serializer;
}

}  // namespace qor::objc

@interface Qor_sdkRecordDescriptor (QorPrivate)
- (instancetype)qor_initWithSerialName:(NSString*)serialName
                                  keys:(NSArray<NSString*>*)keys
                              optional:(NSArray<NSNumber*>*)optional;
@end

NS_ASSUME_NONNULL_END
