#pragma once

#include "engine/core/Component.h"

// Carried by scenes as it is; it has no behaviour.
class TagManager : public engine::Component {};
