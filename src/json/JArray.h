#pragma once
// The document model lives in one header; this name is kept for readers looking for it.
#include "json/JToken.h"
