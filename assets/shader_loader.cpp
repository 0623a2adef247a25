#include "assets/shader_loader.h"

#include <GL/glew.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/file_bytes.h"
#include "assets/load_reasons.h"

namespace {

// Shader sources are a few kilobytes; anything this large is not one.
constexpr std::size_t MAX_SHADER_SOURCE_BYTES = 16u << 20;

// The whole file as zero-terminated text. A file that cannot be read (also a
// directory, a FIFO or a device, which have no size or no end) yields empty text.
std::vector<char> readSourceText(const char* path)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!readFileBytes(path, MAX_SHADER_SOURCE_BYTES, bytes, reason)) {
        reportLoadReason(path, reason);
        std::printf("Shader source %s could not be opened.\n", path);
        return std::vector<char>(1, '\0');
    }
    std::vector<char> text(bytes.begin(), bytes.end());
    text.push_back('\0');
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
