// The account screens take the back key through the screen stack's one-a-frame rule.
#pragma once

#include "foundation/ui/ScreenBackKey.h"

namespace client {

using foundation::TakeBackKey;

}  // namespace client
