/*
 * Compiles a fragment source together with the fixed vertex stage, links both and lists the
 * uniforms that can be set from outside. Compiling and linking report through Check, which turns
 * the log into an exception. ListUniforms keeps the engine's own three uniforms apart, for Use to
 * fill, and gives each texture a unit. Use has to come before Set, which writes to whichever
 * program is current.
 */
#include "engine/gfx/device/DeviceProgram.h"

#include <array>

#include <GLES3/gl3.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"

namespace overture::engine {
namespace {

// The version line has to be the very first, so the text starts right after the opening bracket.
constexpr std::string_view kVertexStage = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 _Model, _ViewProjection;
out vec3 vPosition, vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 position = _Model * vec4(aPosition, 1.0);
    vPosition = position.xyz;
    // The cofactors keep a normal upright on its face under any scale.
    mat3 m = mat3(_Model);
    vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = _ViewProjection * position;
}
)";

constexpr std::string_view kFragmentPrelude = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
in vec3 vPosition, vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec2 _TargetSize;
out vec4 outColor;
)";

/// Throws the object's log unless its status is good.
void Check(GLuint object, GLenum status, decltype(glGetShaderiv) query,
           decltype(glGetShaderInfoLog) readLog) {
    GLint good = GL_FALSE;
    query(object, status, &good);
    if (good) return;
    // A longer log is cut off at 4095 characters and the closing zero.
    std::array<char, 4096> log{};
    readLog(object, log.size(), nullptr, log.data());
    throw FormatError(std::string(Trim(log.data())));
}

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // An attached shader lives on until its program lets go of it, so this is right after success
    // as well as when Check throws.
    const ScopeExit release([shader] { glDeleteShader(shader); });
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    Check(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    glAttachShader(program, shader);
}

int FloatCountOf(GLenum type) {
    switch (type) {
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        default: return 0;
    }
}

}  // namespace

DeviceProgram::DeviceProgram(std::string_view fragmentSource) {
    AttachStage(program_.Id(), GL_VERTEX_SHADER, std::string(kVertexStage));
    AttachStage(program_.Id(), GL_FRAGMENT_SHADER, std::string(kFragmentPrelude).append(fragmentSource));
    glLinkProgram(program_.Id());
    Check(program_.Id(), GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    ListUniforms();
}

void DeviceProgram::ListUniforms() {
    // The glUniform1i below writes to the current program.
    glUseProgram(program_.Id());
    GLint count = 0;
    glGetProgramiv(program_.Id(), GL_ACTIVE_UNIFORMS, &count);
    // Units count textures alone: a vec4 between two textures leaves them at units 0 and 1.
    for (GLint index = 0, units = 0; index < count; ++index) {
        std::array<char, 256> text{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(program_.Id(), index, text.size(), nullptr, &length, &type, text.data());
        const std::string name = text.data();
        const GLint location = glGetUniformLocation(program_.Id(), name.c_str());

        if (name == "_Model") {
            model_ = location;
        } else if (name == "_ViewProjection") {
            viewProjection_ = location;
        } else if (name == "_TargetSize") {
            targetSize_ = location;
        } else if (type == GL_SAMPLER_2D && length == 1) {
            // A program keeps its uniforms' values, so the unit is set just this once.
            glUniform1i(location, units);
            uniforms_.push_back({.name = name, .location = location, .unit = units++});
        } else if (FloatCountOf(type) > 0 && length == 1) {
            // A length above 1 is an array, which ends in the exception below, as do matrices and
            // integers.
            uniforms_.push_back({.name = name, .location = location, .floatCount = FloatCountOf(type)});
        } else {
            throw FormatError("uniform {} is no float, vector or sampler2D", name);
        }
    }
}

void DeviceProgram::Use(const Mat4& model, const Mat4& viewProjection, Vec2 targetSize) const {
    glUseProgram(program_.Id());
    // A uniform that the shader does not use is not listed and keeps location -1, which OpenGL
    // ignores.
    glUniformMatrix4fv(model_, 1, GL_FALSE, &model[0].x);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0].x);
    glUniform2fv(targetSize_, 1, &targetSize.x);
}

void DeviceProgram::Set(const Uniform& uniform, Vec4 value) {
    static constexpr std::array kSetters{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
    // The uniform must not be a texture, whose floatCount is 0. For a vec3 this picks
    // glUniform3fv, which reads x, y and z and leaves w aside.
    kSetters[uniform.floatCount - 1](uniform.location, 1, &value.x);
}

}  // namespace overture::engine
