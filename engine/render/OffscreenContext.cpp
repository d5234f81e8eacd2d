/*
 * Sets up OpenGL through EGL without a window and gives it a framebuffer to draw into. Create
 * opens a display, makes a context current with no surface, then has MakeFramebuffer attach colour
 * and depth storage; a failing step returns null with a reason. The GL calls here act on whichever
 * context is current, so this one must still be current when Bind, ReadPixels or the destructor
 * runs.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

EGLDisplay OpenDisplay() {
    // The entry point belongs to an EGL extension, so it is looked up at run time; a null result
    // or a failed initialisation leads on to the default display.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return nullptr;
    };
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) return fail("no EGL display");
    if (!eglBindAPI(EGL_OPENGL_API)) return fail("EGL cannot drive desktop OpenGL");
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // With no matching config the context is requested without one, which works only where the
    // driver supports contexts without a config.
    EGLContext context = eglCreateContext(display, count > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttribs);
    // Making the context current with no surface can fail even after creation succeeds, so the
    // context is destroyed here before giving up.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return fail("no OpenGL 3.3 core context without a surface");
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = display;
    c->context_ = context;
    c->width_ = std::max(1, width);
    c->height_ = std::max(1, height);
    // On failure c goes out of scope, and its destructor frees the framebuffer objects and the
    // context.
    if (!c->MakeFramebuffer()) return fail("the off-screen framebuffer is incomplete");
    return c;
}

bool OffscreenContext::MakeFramebuffer() {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenContext::~OffscreenContext() {
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    // The context is released from the thread first, since EGL puts off destroying one that is
    // still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised: EGL displays belong to the whole process, and terminating one unloads the
    // driver while it still holds allocations of its own.
}

void OffscreenContext::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

ImageRgba OffscreenContext::ReadPixels() const {
    Bind();
    return Renderer::ReadPixels(width_, height_);
}

}  // namespace engine
