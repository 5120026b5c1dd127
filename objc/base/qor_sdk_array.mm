#import "base/qor_sdk_array.h"

#include <vector>

#import "base/qor_sdk_number.h"
#import "bridge/array_private.h"
#import "bridge/base_private.h"

namespace {

// The elements, each retained; nil stays nil.
using Elements = std::vector<id>;

void checkIndex(int32_t index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= size) {
    [NSException raise:NSRangeException
                format:@"index %d is outside an array of size %zu", index, size];
  }
}

}  // namespace

// The iterator handed out by -iterator; it keeps its array alive.
@interface Qor_sdkArrayIterator : Qor_sdkBase <Qor_sdkIterator> {
 @private
  Qor_sdkArray *_array;
  int32_t _next;
}
- (instancetype)initWithArray:(Qor_sdkArray *)array;
@end

@implementation Qor_sdkArray

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)qor_arrayWithObjects:(NSArray *)objects {
  Qor_sdkArray *array = [qor::objc::createInstance(self) autorelease];
  auto *elements = new Elements();
  elements->reserve([objects count]);
  for (id object in objects) elements->push_back([object retain]);
  array->_elements = elements;
  return array;
}

+ (instancetype)arrayWithSize:(int32_t)size init:(id _Nullable (^)(Qor_sdkInt *index))init {
  if (size < 0) {
    [NSException raise:NSInvalidArgumentException format:@"array size %d is negative", size];
  }
  if (init == nil) [NSException raise:NSInvalidArgumentException format:@"init block is nil"];
  Qor_sdkArray *array = [qor::objc::createInstance(self) autorelease];
  auto *elements = new Elements();
  array->_elements = elements;
  elements->reserve(static_cast<std::size_t>(size));
  for (int32_t i = 0; i < size; ++i) {
    elements->push_back([init([Qor_sdkInt numberWithInt:i]) retain]);
  }
  return array;
}

- (void)dealloc {
  auto *elements = static_cast<Elements *>(_elements);
  if (elements != nullptr) {
    for (id element : *elements) [element release];
    delete elements;
  }
  [super dealloc];
}

- (int32_t)size {
  auto *elements = static_cast<Elements *>(_elements);
  return elements == nullptr ? 0 : static_cast<int32_t>(elements->size());
}

- (id)getIndex:(int32_t)index {
  checkIndex(index, static_cast<std::size_t>([self size]));
  return (*static_cast<Elements *>(_elements))[static_cast<std::size_t>(index)];
}

- (void)setIndex:(int32_t)index value:(id)value {
  checkIndex(index, static_cast<std::size_t>([self size]));
  id &slot = (*static_cast<Elements *>(_elements))[static_cast<std::size_t>(index)];
  [value retain];
  [slot release];
  slot = value;
}

- (id<Qor_sdkIterator>)iterator {
  return [[[Qor_sdkArrayIterator alloc] initWithArray:self] autorelease];
}

// The one mutable class: a copy must not see later changes of the original.
- (id)copyWithZone:(NSZone *)zone {
  (void)zone;
  Qor_sdkArray *copy = qor::objc::createInstance([self class]);
  auto *elements = static_cast<Elements *>(_elements);
  copy->_elements = new Elements(elements == nullptr ? Elements() : *elements);
  for (id element : *static_cast<Elements *>(copy->_elements)) [element retain];
  return copy;
}

@end

@implementation Qor_sdkArrayIterator

- (instancetype)initWithArray:(Qor_sdkArray *)array {
  self = [super init];
  if (self) _array = [array retain];
  return self;
}

- (void)dealloc {
  [_array release];
  [super dealloc];
}

- (BOOL)hasNext {
  return _next < [_array size];
}

- (id)next {
  if (![self hasNext]) {
    [NSException raise:NSRangeException format:@"the iterator has no element left"];
  }
  return [_array getIndex:_next++];
}

@end
