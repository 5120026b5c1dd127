#import "bridge/data/json_serializer_impl.h"

#import "bridge/autorelease_pool.h"
#import "bridge/base_private.h"

@interface Qor_sdkJsonSerializerImpl : Qor_sdkBase <Qor_sdkJsonSerializer> {
 @private
  const qor::objc::JsonCodec* _codec;
  Qor_sdkRecordDescriptor* _descriptor;
}
@end

@implementation Qor_sdkJsonSerializerImpl

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (instancetype)qor_initWithCodec:(const qor::objc::JsonCodec*)codec {
  self = [super init];
  if (self) {
    _codec = codec;
    const qor::json::RecordDescriptor described = codec->describe();
    NSMutableArray<NSString*>* keys = [NSMutableArray array];
    NSMutableArray<NSNumber*>* optional = [NSMutableArray array];
    for (const auto& element : described.elements) {
      [keys addObject:qor::objc::toObjc(element.key)];
      [optional addObject:[NSNumber numberWithBool:element.optional]];
    }
    _descriptor = [qor::objc::allocateInstance([Qor_sdkRecordDescriptor class])
        qor_initWithSerialName:qor::objc::toObjc(described.serialName)
                          keys:keys
                      optional:optional];
  }
  return self;
}

- (void)dealloc {
  [_descriptor release];
  delete _codec;
  [super dealloc];
}

- (Qor_sdkRecordDescriptor*)descriptor {
  return _descriptor;
}

- (NSString*)encodeJsonValue:(id)value {
  return _codec->encode(value);
}

- (id)decodeJsonText:(NSString*)text {
  return _codec->decode(text);
}

@end

namespace qor::objc {

id<Qor_sdkJsonSerializer> makeImmortalSerializer(std::unique_ptr<const JsonCodec> codec) {
  // Made on first use, possibly on a thread without a pool of its own.
  AutoreleasePool pool;
  return [allocateInstance([Qor_sdkJsonSerializerImpl class]) qor_initWithCodec:codec.release()];
}

}  // namespace qor::objc
