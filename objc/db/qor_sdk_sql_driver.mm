#import "db/qor_sdk_sql_driver.h"

#include <string>

#import "bridge/db/sdk_objects.h"
#import "bridge/strings.h"

namespace {

// The SDK's own cache file, which only the SDK's own connection may open.
constexpr const char *kSdkFileName = "qorsdk.db";

bool isPlainFileName(const std::string &name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace

namespace qor::objc {

const std::shared_ptr<db::SqlDriver> &sdkDriver(id<Qor_sdkSqlDriver> driver) {
  if (![static_cast<id>(driver) isKindOfClass:[Qor_sdkSqliteDriver class]]) {
    [NSException raise:NSInvalidArgumentException
                format:@"the SDK runs statements only through a Qor_sdkSqliteDriver, got %@",
                       classNameOf(driver)];
  }
  return [static_cast<Qor_sdkSqliteDriver *>(driver) qor_driver];
}

}  // namespace qor::objc

@implementation Qor_sdkSqliteDriver

- (instancetype)initWithSchema:(id<Qor_sdkSqlSchema>)schema name:(NSString *)name {
  self = [super init];
  if (self == nil) return nil;
  const std::string fileName = qor::objc::toCpp(name);
  NSString *refusal = nil;
  if (schema != [Qor_sdkSqlSchemaImpl qor_schema]) {
    refusal = [NSString stringWithFormat:@"the driver takes the database's schema object, got %@",
                                         qor::objc::classNameOf(schema)];
  } else if (!isPlainFileName(fileName) || fileName == kSdkFileName) {
    refusal =
        [NSString stringWithFormat:@"\"%@\" is not a file name a host database may use", name];
  }
  if (refusal != nil) {
    [self release];
    [NSException raise:NSInvalidArgumentException format:@"%@", refusal];
  }
  qor::objc::DriverOutcome outcome = qor::objc::makeSqliteDriver(fileName);
  if (outcome.failure) {
    [self release];
    qor::objc::raiseIfFailed(outcome.failure);
  }
  _core = new std::shared_ptr<qor::db::SqlDriver>(std::move(outcome.driver));
  return self;
}

- (void)dealloc {
  delete static_cast<std::shared_ptr<qor::db::SqlDriver> *>(_core);
  [super dealloc];
}

- (const std::shared_ptr<qor::db::SqlDriver> &)qor_driver {
  if (_core == nullptr) {
    [NSException raise:NSInvalidArgumentException
                format:@"the driver was not made by initWithSchema:name:"];
  }
  return *static_cast<std::shared_ptr<qor::db::SqlDriver> *>(_core);
}

@end
