#pragma once

// Runs blocks in one database transaction. Adopted by the database (Qor_sdkQorSdkDatabase) and by
// each of its query objects; all of them share the transaction of their driver's connection.
//
// A block started while another is open on the same connection joins it; the outermost commits
// when it and every nested block returned normally, and rolls back otherwise (also when an
// enclosing block caught what a nested block raised). Whatever the block raises passes on to the
// caller after the rollback. Live queries of the tables written are told once each, after the
// outermost commit, never after a rollback. With noEnclosing, a transaction requested while one
// is open fails at once (Qor_sdkFailureException, "Already in a transaction").
//
// Blocks run synchronously on the calling thread and hold the connection for their whole length.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@protocol Qor_sdkTransacter <NSObject>
- (void)transactionNoEnclosing:(BOOL)noEnclosing body:(void (^)(void))body;
// The block's result, once the transaction committed (or joined an enclosing one).
- (id _Nullable)transactionWithResultNoEnclosing:(BOOL)noEnclosing
                                            body:(id _Nullable (^)(void))body;
@end

NS_ASSUME_NONNULL_END
