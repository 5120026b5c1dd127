#pragma once

// A live query: one fixed select of a database object, with a row mapper. It runs nothing until
// it is executed, and runs its statement again on every execution, on the calling thread:
// - executeAsList: every row's value, in result order;
// - executeAsOne: the value of the only row (no row, or more than one, fails);
// - executeAsOneOrNull: the value of the only row, nil for none (more than one fails).
// A row's value is a row object (Qor_sdkAccountLocal...), a box (Qor_sdkInt), or what the
// query's mapper block returned for it; a mapper block that returns nil raises
// NSInvalidArgumentException. Failures of the statement or of a column adapter raise
// Qor_sdkFailureException; what a mapper block or a host column adapter raises passes unchanged.
//
// Listeners: a listener added is told (queryResultsChanged) after every commit that wrote the
// query's table, once per commit and never for a rolled-back write, on the thread that
// committed. It is kept (retained) until it is removed; adding it twice tells it twice, removing
// it removes one of them. A listener must be quick and should not execute the query inside
// queryResultsChanged; an exception it raises is stopped and logged (its name only). Listeners
// left when the live query is released are removed with it.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkQueryListener <NSObject>
- (void)queryResultsChanged;
@end

@protocol Qor_sdkQuery <NSObject>
- (NSArray *)executeAsList;
- (id)executeAsOne;
- (id _Nullable)executeAsOneOrNull;
- (void)addListenerListener:(id<Qor_sdkQueryListener>)listener;
- (void)removeListenerListener:(id<Qor_sdkQueryListener>)listener;
@end

NS_ASSUME_NONNULL_END
