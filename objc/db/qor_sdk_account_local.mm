#import "db/qor_sdk_account_local.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &accountLocalShape() {
  using namespace qor::objc;
  static const DataClassShape shape{"AccountLocal",
                                    {int32Property("id", @selector(id)),
                                     boolProperty("isUniversalUser", @selector(isUniversalUser))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkAccountLocal

QOR_ROW_CLASS(accountLocalShape())

- (instancetype)initWithId:(int32_t)identifier isUniversalUser:(BOOL)isUniversalUser {
  self = [super init];
  if (self) {
    _id = identifier;
    _isUniversalUser = isUniversalUser;
  }
  return self;
}

- (Qor_sdkAccountLocal *)doCopyId:(int32_t)identifier isUniversalUser:(BOOL)isUniversalUser {
  return [[[Qor_sdkAccountLocal alloc] initWithId:identifier
                                  isUniversalUser:isUniversalUser] autorelease];
}

- (int32_t)component1 {
  return [self id];
}

- (BOOL)component2 {
  return [self isUniversalUser];
}

- (int32_t)id {
  return _id;
}

- (BOOL)isUniversalUser {
  return _isUniversalUser;
}

@end
