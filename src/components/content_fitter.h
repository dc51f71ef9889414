// A marker the scene carries on content whose size is fitted elsewhere; it has no behaviour.
#pragma once

#include "engine/core/component.h"

class ContentFitter : public engine::Component {};
