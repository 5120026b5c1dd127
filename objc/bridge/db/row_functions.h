#pragma once

// The row functions of the SDK's live queries: how a C++ row becomes the object a live query
// yields. Templates for the query objects' files. Internal.

#import <Foundation/Foundation.h>

#include <Block.h>

#include <functional>
#include <memory>

#import "bridge/data/data_values.h"
#include "bridge/db/opaque_objc_ref.h"
#import "bridge/db/row_values.h"
#include "qor/db/row.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// A mapper block's result; nil raises NSInvalidArgumentException.
inline OpaqueObjcRef mappedValue(id _Nullable value) {
  if (value == nil) {
    [NSException raise:NSInvalidArgumentException format:@"a mapper block returned nil"];
  }
  return OpaqueObjcRef(value);
}

// The row object of each row.
template <class Row>
std::function<OpaqueObjcRef(const Row&)> rowFunction() {
  return [](const Row& row) { return OpaqueObjcRef(toObjc(row)); };
}

// Hands each row's column values, in column order and in object form, to `mapper` (a block taking
// one object per column and returning an object), which the function keeps.
template <class Row, class Block>
std::function<OpaqueObjcRef(const Row&)> mapperFunction(Block mapper) {
  requireObject(mapper, "the mapper block");
  // Blocks are kept with the Blocks runtime's own calls: they need not answer retain.
  std::shared_ptr<const void> kept(_Block_copy((const void*)mapper),
                                   [](const void* block) { _Block_release(block); });
  return [kept](const Row& row) {
    Block block = (Block) const_cast<void*>(kept.get());
    return mappedValue(db::applyFields(
        [&](const auto&... column) { return block(columnObject(column)...); }, row));
  };
}

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
