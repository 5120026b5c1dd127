#pragma once

// Converts a field's value to the value stored in its column and back; the host supplies the two
// of Qor_sdkUserLocalAdapter. For the roles column the value is an NSArray of Qor_sdkInt (any
// NSNumber is accepted back), for the dashboards column an NSArray of Qor_sdkDashboardDataLocal;
// the stored value is an NSString in both.
//
// The database calls decodeDatabaseValue: for each row it reads and encodeValue: for each row it
// writes, on the thread that runs the statement, inside the statement. A result of another kind
// raises NSInvalidArgumentException; an exception the adapter raises passes on to the caller of
// the read or write, which then has no effect.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkColumnAdapter <NSObject>
- (id)decodeDatabaseValue:(id)databaseValue;
- (id)encodeValue:(id)value;
@end

NS_ASSUME_NONNULL_END
