#pragma once

#include "engine/core/Component.h"

// A marker component with no fields and no behaviour; nothing looks for it.
class FknPcOfShiet : public engine::Component {};
