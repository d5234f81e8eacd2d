#pragma once

#include "engine/core/Asset.h"

// A sound event: what the audio manager plays when a component asks for it by this asset.
class AudioEvent : public engine::Asset {};
