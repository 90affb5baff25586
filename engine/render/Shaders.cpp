/*
 * Builds OpenGL programs from pieces of GLSL text: linkProgram compiles both stages through
 * compileShader, which joins the pieces after a fixed version header, and each result passes one
 * status check that fills the error text. A failed step deletes what was made before it and
 * returns 0, so callers have nothing to release.
 */
#include "engine/render/Shaders.h"

#include <string>

#include <epoxy/gl.h>

namespace zorvel
{
namespace
{
/// The info log of a shader or program that failed, as an error naming what failed.
bool compiledOrLinked(GLuint object, bool program, const std::string& what, std::string& err)
{
    GLint ok = 0;
    // A log longer than 2047 characters arrives cut but still terminated.
    char info[2048] = {};
    if (program)
    {
        glGetProgramiv(object, GL_LINK_STATUS, &ok);
        if (!ok)
            glGetProgramInfoLog(object, sizeof info, nullptr, info);
    }
    else
    {
        glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
        if (!ok)
            glGetShaderInfoLog(object, sizeof info, nullptr, info);
    }
    if (!ok)
        err = what + ": " + info;
    return ok != 0;
}

} // namespace

/// A shader from pieces of source after the version line (the shared lighting, then the body).
unsigned compileShader(unsigned kind, std::initializer_list<const char*> pieces, std::string& err)
{
    // GLSL wants the version line ahead of all code, so no piece may carry its own.
    std::string src = "#version 330 core\nprecision highp float;\n";
    for (const char* p : pieces)
        src += p;
    const char* text = src.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    if (!compiledOrLinked(s, false, kind == GL_VERTEX_SHADER ? "vertex shader" : "fragment shader", err))
    {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned linkProgram(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
                     std::string& err)
{
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertex, err);
    if (!vs)
        return 0;
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragment, err);
    if (!fs)
    {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here and go away with the program, so the failure path
    // below need not delete them again.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!compiledOrLinked(p, true, "shader program", err))
    {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}
} // namespace zorvel
