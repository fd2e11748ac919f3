// The least that a start can cost: the engine's libraries, a headless window and one line of text.
// Usage: bare_window FONT

#include <cstdio>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(uv.x - 0.5, -0.05 * uv.y, 0, 1);
})";

// Only alpha is used, which holds the shape of the letters, so the order of the colour bytes
// doesn't matter.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D line;
in vec2 uv;
out vec4 color;
void main() { color = texture(line, uv).aaaa; })";

void AddShader(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

bool OpenWindow() {
    // Set before SDL_Init, which picks the driver; this one needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
    return window && SDL_GL_CreateContext(window);
}

bool DrawLine(const char* fontFile) {
    TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(fontFile, 28) : nullptr;
    // A failure of the library, the font or the rendering ends up as a null line, so one test
    // covers them.
    const SDL_Surface* line =
        font ? TTF_RenderUTF8_Blended(font, "One line of text", {255, 255, 255, 255}) : nullptr;
    if (!line) return false;

    // The width comes from the pitch, four bytes a pixel, so that padding at the end of the rows
    // can't slant the image.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, line->pitch / 4, line->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 line->pixels);
    // The default filter wants mipmaps; without them the texture would be incomplete and sample as
    // black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const GLuint program = glCreateProgram();
    AddShader(program, GL_VERTEX_SHADER, kVertexShader);
    AddShader(program, GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(program);
    glUseProgram(program);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Waits for the drawing to end, so that "drawn" is not reported too early.
    glFinish();
    // Also catches shaders that failed, since using a program that didn't link is a GL error.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    const bool drawn = argc == 2 && OpenWindow() && DrawLine(argv[1]);
    // BootBench stops its clock at the word "drawn".
    std::fputs(drawn ? "drawn\n" : "failed\n", stderr);
    return drawn ? 0 : 1;
}
