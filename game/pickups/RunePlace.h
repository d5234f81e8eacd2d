#pragma once

#include "engine/core/Component.h"

// Marks a rune place (the object is also tagged "RunePlace"); the rune manager finds places by their tag.
class RunePlace : public engine::Component {};
