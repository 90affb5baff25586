#pragma once
#include <initializer_list>
#include <string>

namespace zorvel
{
/// A shader of the given kind (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER) from pieces of GLSL that follow
/// the version and precision lines (the shared lighting chunk, then the body); 0 with `err` naming
/// the shader and carrying its log when it does not compile. Needs a current OpenGL context.
unsigned compileShader(unsigned kind, std::initializer_list<const char*> pieces, std::string& err);
/// A program of a vertex and a fragment shader, each from its pieces; 0 with `err` when either does
/// not compile or the two do not link.
unsigned linkProgram(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
                     std::string& err);
} // namespace zorvel
