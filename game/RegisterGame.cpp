#include "game/RegisterGame.h"

void RegisterGameComponents() {}
