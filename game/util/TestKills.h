#pragma once

#include "engine/core/Component.h"

// Development test component kept by test scenes; it does nothing.
class TestKills : public engine::Component {};
