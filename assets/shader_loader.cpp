#include "assets/shader_loader.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

namespace {

// The whole file as zero-terminated text; text mode may deliver fewer bytes
// than its size (CR LF pairs), so the buffer is zero-filled. A file that
// cannot be opened or measured yields empty text.
std::vector<char> readSourceText(const char* path)
{
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        std::printf("Shader source %s could not be opened.\n", path);
        return std::vector<char>(1, '\0');
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::rewind(file);
    std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    if (size > 0) {
        const std::size_t got = std::fread(text.data(), 1, static_cast<std::size_t>(size), file);
        text[got] = '\0';
    }
    std::fclose(file);
    return text;
}

void compileAndReport(GLuint shader, const char* okText)
{
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        std::printf("%s", okText);
        return;
    }
    char log[200] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::printf("%s", log);
}

}  // namespace

uint32_t loadShaderSource(uint32_t shaderType, const char* path)
{
    const GLuint shader = glCreateShader(shaderType);
    const std::vector<char> text = readSourceText(path);
    std::printf("%s\n", text.data());
    const char* source = text.data();
    glShaderSource(shader, 1, &source, nullptr);
    return shader;
}

void buildShaderProgram(Scene& scene)
{
    const GLuint vertexShader = loadShaderSource(GL_VERTEX_SHADER, "vertex.txt");
    const GLuint fragmentShader = loadShaderSource(GL_FRAGMENT_SHADER, "fragment.txt");
    compileAndReport(vertexShader, "VertexShader...OK!\n");
    compileAndReport(fragmentShader, "FragmentShader...OK!\n");

    scene.shaderProgram = glCreateProgram();
    glAttachShader(scene.shaderProgram, vertexShader);
    glAttachShader(scene.shaderProgram, fragmentShader);
    glLinkProgram(scene.shaderProgram);
    GLint linked = GL_FALSE;
    glGetProgramiv(scene.shaderProgram, GL_LINK_STATUS, &linked);
    std::printf("%s", linked == GL_TRUE ? "Linking successful!\n" : "Linking did not succeed!\n");
}
