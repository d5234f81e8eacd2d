#include "engine/data/Button.h"
