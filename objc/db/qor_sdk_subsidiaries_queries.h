#pragma once

// The statements of table SubscriberLocal (the subsidiaries) of a database object
// (Qor_sdkQorSdkDatabase).
//
// Reads return a new live query (Qor_sdkQuery) on every call and run nothing; its statement runs
// each time the live query is executed. The mapper variant hands each row's column values to the
// block (integers as Qor_sdkInt, flags as Qor_sdkBoolean, texts as NSString) and takes the
// block's non-nil result as the row's value; the live query keeps the block. Writes run at once
// on the calling thread and then tell this table's live queries (after the outermost commit when
// inside a transaction). Every statement text is fixed and every value is bound. Failures raise
// Qor_sdkFailureException (see db/qor_sdk_query.h for reads).

#import <Foundation/Foundation.h>

#import "db/qor_sdk_query.h"
#import "db/qor_sdk_transacter.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkBoolean;
@class Qor_sdkInt;
@class Qor_sdkSubscriberLocal;

@protocol Qor_sdkSubsidiariesQueries <Qor_sdkTransacter>
// Every row, as Qor_sdkSubscriberLocal.
- (id<Qor_sdkQuery>)selectAll;
- (id<Qor_sdkQuery>)selectAllMapper:(id (^)(Qor_sdkInt *identifier, NSString *name,
                                            NSString *description,
                                            Qor_sdkBoolean *isCurrent))mapper;
// Inserts the row, replacing the row with the same id.
- (void)insertSubscriberLocal:(Qor_sdkSubscriberLocal *)subscriberLocal;
- (void)deleteAll;
// Sets the current flag of the row with that id (a missing id changes nothing).
- (void)setCurrentIsCurrent:(BOOL)isCurrent id:(int32_t)identifier;
// Clears the current flag of every current row whose id differs from the given one.
- (void)removeOldCurrentId:(int32_t)identifier;
@end

NS_ASSUME_NONNULL_END
