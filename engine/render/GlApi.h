#pragma once

// OpenGL 3.3 core entry points, linked directly from the system's GL dispatch library. Only calls inside the
// OpenGL ES 3.0 subset are used, so the same code and shaders port to phones.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
