/*
 * Draws into an off-screen framebuffer and hands its picture on. BindForDrawing selects the
 * framebuffer that drawing goes to, Resolve copies its colour into the plain one, and ShowInWindow
 * and ReadPixels read only that plain one, so a multisampled picture must be resolved first. With
 * one sample per pixel both names stand for the same framebuffer and Resolve has nothing to do.
 * Create and Destroy handle all the GL objects together, and Resize is one followed by the other.
 */
#include "render/RenderTarget.h"

#include "render/RenderError.h"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

namespace roomfall {

namespace {

// Leaves the new renderbuffer bound; the caller attaches it to the framebuffer bound at that time.
GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return renderbuffer;
}

void CheckComplete(const char* which) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError(std::string("the ") + which + " framebuffer is not complete");
    }
}

} // namespace

// A size of zero, as a minimised window may report, becomes 1 by 1, because an attachment without
// area makes a framebuffer incomplete.
RenderTarget::RenderTarget(glm::ivec2 size, int samples) : _size(glm::max(size, glm::ivec2(1))) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4; asking for 0 gives 1.
    _samples = std::clamp(samples, 1, std::max(maxSamples, 1));
    Create();
}

RenderTarget::~RenderTarget() {
    Destroy();
}

void RenderTarget::Resize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    // Compared after the clamp, so repeated calls with a zero size do not reallocate a 1 by 1
    // target.
    if (size == _size) {
        return;
    }
    Destroy();
    _size = size;
    Create();
}

void RenderTarget::Create() {
    glGenFramebuffers(1, &_resolvedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFramebuffer);
    _resolvedColor = MakeRenderbuffer(GL_RGBA8, _size, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColor);
    if (_samples > 1) {
        // Checked now because the check looks at the bound framebuffer, and the next lines bind
        // another. With one sample the check at the end covers this one.
        CheckComplete("resolved");
        glGenFramebuffers(1, &_drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
        _drawColor = MakeRenderbuffer(GL_RGBA8, _size, _samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColor);
    } else {
        // The equal names are the mark by which Destroy and Resolve recognise a target without
        // multisampling.
        _drawFramebuffer = _resolvedFramebuffer;
    }
    // Depth takes the sample count of the drawing colour buffer; a framebuffer with mixed counts
    // is not complete.
    _depth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, _size, _samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    CheckComplete("drawing");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Destroy() {
    // A shared framebuffer is deleted once, below, under its resolved name.
    if (_drawFramebuffer != _resolvedFramebuffer) {
        glDeleteFramebuffers(1, &_drawFramebuffer);
        glDeleteRenderbuffers(1, &_drawColor);
    }
    glDeleteRenderbuffers(1, &_depth);
    glDeleteFramebuffers(1, &_resolvedFramebuffer);
    glDeleteRenderbuffers(1, &_resolvedColor);
    _drawFramebuffer = _drawColor = _depth = _resolvedFramebuffer = _resolvedColor = 0;
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void RenderTarget::Resolve() const {
    if (_drawFramebuffer == _resolvedFramebuffer) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFramebuffer);
    // Blitting from a multisampled framebuffer to a plain one merges the samples of each pixel; GL
    // requires both rectangles to have the same size for this.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ShowInWindow(glm::ivec2 windowSize, glm::ivec2 bottomLeft) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    // The clear obeys the colour mask, so a mask left by earlier drawing would keep old values in
    // the window.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Only the read binding changes; the window's framebuffer stays bound as the destination of
    // the blit.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFramebuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, bottomLeft.x, bottomLeft.y, bottomLeft.x + _size.x,
                      bottomLeft.y + _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    const std::size_t row = static_cast<std::size_t>(_size.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(_size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFramebuffer);
    // Rows are packed without padding, which matches the buffer of exactly width times 4 times
    // height bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(_size.y); ++y) {
        // GL returns the bottom row first. With 3 rows, row 0 of the result comes from offset 2 *
        // row, and row 2 from offset 0.
        std::memcpy(topDown.data() + y * row, bottomUp.data() + (bottomUp.size() - (y + 1) * row), row);
    }
    return topDown;
}

} // namespace roomfall
