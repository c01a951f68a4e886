// The tuning values live with the saving pot that reads them; the menu loads them at start.
#pragma once

#include "economy/MiscConfig.h"

namespace menus {

using MiscConfig = economy::MiscConfig;

}  // namespace menus
