// The GCC Objective-C runtime has no blocks header; GNUstep expects one.
#pragma once
#include <Block.h>
