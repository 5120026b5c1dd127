#import "api/qor_sdk_subscriber.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &subscriberShape() {
  static const qor::objc::DataClassShape shape{
      "Subscriber",
      {qor::objc::int32Property("id", @selector(id)),
       qor::objc::objectProperty("name", @selector(name)),
       qor::objc::objectProperty("description", @selector(description_)),
       qor::objc::boolProperty("isCurrent", @selector(isCurrent))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkSubscriber

QOR_DATA_CLASS(subscriberShape())

- (instancetype)initWithId:(int32_t)identifier
                      name:(NSString *)name
               description:(NSString *)description
                 isCurrent:(BOOL)isCurrent {
  self = [super init];
  if (self) {
    _id = identifier;
    _name = [name copy];
    _description = [description copy];
    _isCurrent = isCurrent;
  }
  return self;
}

- (void)dealloc {
  [_description release];
  [_name release];
  [super dealloc];
}

- (Qor_sdkSubscriber *)doCopyId:(int32_t)identifier
                           name:(NSString *)name
                    description:(NSString *)description
                      isCurrent:(BOOL)isCurrent {
  return [[[Qor_sdkSubscriber alloc] initWithId:identifier
                                           name:name
                                    description:description
                                      isCurrent:isCurrent] autorelease];
}

- (int32_t)component1 {
  return [self id];
}

- (NSString *)component2 {
  return [self name];
}

- (NSString *)component3 {
  return [self description_];
}

- (BOOL)component4 {
  return [self isCurrent];
}

- (int32_t)id {
  return _id;
}

- (NSString *)name {
  return _name;
}

- (NSString *)description_ {
  return _description;
}

- (BOOL)isCurrent {
  return _isCurrent;
}

@end
