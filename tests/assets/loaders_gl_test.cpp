/*
 * Exercises the asset loaders against a real OpenGL context: 3DS models turned into per-mesh GL
 * data, images decoded and uploaded as textures, shader sources compiled and linked, and the board
 * and scene set-up built on them. Each test first calls enterFreshFolder, which sets up the
 * window, GLEW and DevIL once per process and then moves into a new temporary folder with a models
 * subfolder. The loaders resolve models/ and the shader files against that working folder. Console
 * text is caught with gtest's stdout capture and compared exactly, and refusal reasons are
 * collected through setLoadReasonReporter into a global vector. Loads that end the process are
 * checked with death tests, and any test that installs a reporter clears it before returning.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <IL/il.h>
#include <lib3ds/node.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "replay/replay_run.h"
#include "render/setup_scene.h"
#include "replay/script_text.h"
#include "scene/build_board.h"
#include "scene/model_files.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_3ds.h"
#include "assets/load_reasons.h"
#include "assets/model_loader.h"
#include "assets/shader_loader.h"
#include "assets/texture_loader.h"

namespace {

// A window and context of our own, and a fresh working folder with "models".
std::string enterFreshFolder()
{
    // The GL context and the libraries are set up once for the whole process; only the folder
    // changes from test to test.
    static bool ready = false;
    if (!ready) {
        // glutInit takes argc and argv by pointer and may rewrite them, so both are built from
        // writable local storage.
        int argc = 1;
        char name[] = "loaders";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
        // The window supplies the current GL context that glewInit and every later GL call need.
        glutCreateWindow("loaders");
        EXPECT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
        ilInit();
        ready = true;
    }
    const std::string folder = makeTemporaryFolder("loaders");
    // Relative paths such as "models/x.3ds" and "vertex.txt" now resolve inside this new folder,
    // so files from earlier tests never leak in.
    EXPECT_EQ(chdir(folder.c_str()), 0);
    std::filesystem::create_directory("models");
    return folder;
}

std::string captured()
{
    // Text written through stdio may still sit in its buffer. Flushing first puts it into the
    // capture before the capture is collected.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

GLint bufferSize(GLuint buffer)
{
    GLint size = 0;
    // Leaves buffer bound to GL_ARRAY_BUFFER.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    return size;
}

GLint textureLevelValue(GLuint texture, GLenum what)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Reads level 0, and leaves texture bound to GL_TEXTURE_2D.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    return value;
}

FixtureMesh triangleMesh(const std::string& name, const std::string& material)
{
    // Drops the square's last face, leaving a mesh whose face count of 1 tells it apart.
    FixtureMesh mesh = squareMesh(name, material);
    mesh.faces.pop_back();
    return mesh;
}

// Four RGB pixels, 12 bytes, for the 2×2 test images.
const std::vector<unsigned char> RGB_PIXELS = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

// Loads with nothing loaded before, so each call reads its file anew.
Model* loadModelAlone(const char* path)
{
    // The cache starts empty and is destroyed on return, so no texture is shared with any other
    // load.
    TextureCache none;
    return loadModel(path, none);
}

GLuint loadTextureAlone(const char* fileName)
{
    TextureCache none;
    return loadTexture(fileName, none);
}

// The textures made while `load` ran. GL hands out names in increasing
// order, so they lie between two probe names taken around it.
template <typename Load>
int texturesMadeBy(Load load)
{
    // Any name strictly between the two probes that is still a texture afterwards was made by load
    // and kept. Textures that load makes and then deletes are not counted.
    GLuint before = 0, after = 0;
    glGenTextures(1, &before);
    load();
    glGenTextures(1, &after);
    int made = 0;
    for (GLuint name = before + 1; name < after; ++name)
        made += glIsTexture(name) == GL_TRUE ? 1 : 0;
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
    return made;
}

}  // namespace

TEST(LoadersGLTest, AFileWithoutNodesUploadsEachMeshOnce)
{
    enterFreshFolder();
    Fixture3ds fixture;
    fixture.meshes = {squareMesh("first", ""), triangleMesh("second", ""), squareMesh("third", "")};
    ASSERT_TRUE(writeFixture3ds(fixture, "models/plain.3ds"));
    const Model* model = loadModelAlone("models/plain.3ds");
    // Each mesh adds three entries: a texture name, a vertex buffer name and a face count. Three
    // meshes therefore give 9.
    ASSERT_EQ(model->meshes.size(), 9u);
    std::vector<std::string> nodeOrder;
    // The entries follow the file's node list, which is walked here to find which triple belongs
    // to the one-face mesh.
    for (Lib3dsNode* node = model->file->nodes; node != nullptr; node = node->next)
        nodeOrder.push_back(node->name);
    ASSERT_EQ(nodeOrder.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const uint32_t faces = nodeOrder[i] == "second" ? 1 : 2;
        EXPECT_EQ(model->meshes[3 * i], 0u) << "no material, no texture";
        EXPECT_EQ(model->meshes[3 * i + 2], faces) << nodeOrder[i];
        // Each face takes 108 bytes of buffer, so each square's buffer holds 216 bytes and the
        // triangle's holds 108.
        EXPECT_EQ(bufferSize(model->meshes[3 * i + 1]), static_cast<GLint>(108 * faces)) << nodeOrder[i];
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(LoadersGLTest, ADummyNodeAddsNoMeshButItsChildrenDo)
{
    enterFreshFolder();
    Fixture3ds fixture;
    fixture.meshes = {squareMesh("left", ""), triangleMesh("right", "")};
    // The dummy node has no mesh of its own. Its two children bring 2 and 1 faces, giving 6
    // entries whose face counts add up to 3.
    fixture.nodes = {{"$$$DUMMY", 0, -1}, {"left", 1, 0}, {"right", 2, 0}};
    ASSERT_TRUE(writeFixture3ds(fixture, "models/dummy.3ds"));
    const Model* model = loadModelAlone("models/dummy.3ds");
    ASSERT_EQ(model->meshes.size(), 6u);
    EXPECT_EQ(model->meshes[2] + model->meshes[5], 3u);
}

TEST(LoadersGLTest, NodesWhoseMeshCannotBeFoundAreSkipped)
{
    enterFreshFolder();
    Fixture3ds fixture;
    fixture.meshes = {squareMesh("real", "")};
    // "ghost" names no mesh in the file and is skipped without error, so only "real" adds its
    // three entries.
    fixture.nodes = {{"ghost", 0, -1}, {"real", 1, -1}};
    ASSERT_TRUE(writeFixture3ds(fixture, "models/ghost.3ds"));
    EXPECT_EQ(loadModelAlone("models/ghost.3ds")->meshes.size(), 3u);
}

TEST(LoadersGLTest, MaterialsGiveTexturesAndTheirFormats)
{
    enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/rgb.png", 2, 2, 3, {}, RGB_PIXELS));
    std::vector<unsigned char> rgba;
    // Copies each RGB pixel and adds an alpha of 128, so the second image goes up with an alpha
    // channel.
    for (std::size_t i = 0; i < RGB_PIXELS.size(); i += 3)
        rgba.insert(rgba.end(), {RGB_PIXELS[i], RGB_PIXELS[i + 1], RGB_PIXELS[i + 2], 128});
    ASSERT_TRUE(writeFixturePng("models/rgba.png", 2, 2, 4, {}, rgba));
    Fixture3ds fixture;
    // "bare" has no texture map, and mesh "d" names a material that does not exist; both must give
    // texture 0.
    fixture.materials = {{"plain", "rgb.png"}, {"clear", "rgba.png"}, {"bare", ""}};
    fixture.meshes = {squareMesh("a", "plain"), squareMesh("b", "clear"), squareMesh("c", "bare"),
                      squareMesh("d", "unknown")};
    ASSERT_TRUE(writeFixture3ds(fixture, "models/textured.3ds"));

    testing::internal::CaptureStdout();
    const Model* model = loadModelAlone("models/textured.3ds");
    const std::string out = captured();
    // The loader prints each image name as it uses it; here only the presence of the names is
    // checked.
    EXPECT_NE(out.find("rgb.png"), std::string::npos) << out;
    EXPECT_NE(out.find("rgba.png"), std::string::npos) << out;
    ASSERT_EQ(model->meshes.size(), 12u);
    // Keyed by texture name, so a texture shared by two meshes would count once. The RGB image
    // must give 0 alpha bits and the RGBA image 8.
    std::map<uint32_t, int> alphaBits;
    int textured = 0;
    for (std::size_t i = 0; i < 12; i += 3)
        if (model->meshes[i] != 0) {
            ++textured;
            EXPECT_EQ(textureLevelValue(model->meshes[i], GL_TEXTURE_RED_SIZE), 8);
            alphaBits[model->meshes[i]] = textureLevelValue(model->meshes[i], GL_TEXTURE_ALPHA_SIZE);
        }
    EXPECT_EQ(textured, 2);  // no texture map and an unknown material give 0
    std::multiset<int> alphas;
    for (auto [texture, bits] : alphaBits)
        alphas.insert(bits);
    EXPECT_EQ(alphas, (std::multiset<int>{0, 8}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(LoadersGLTest, AColourIndexedImageGoesUpAsItsColours)
{
    enterFreshFolder();
    // A palette image holding index 1 then index 0, so the uploaded row must read palette colour 1
    // and then colour 0.
    ASSERT_TRUE(writeFixturePng("models/indexed.png", 2, 1, 1, {{10, 20, 30, 255}, {200, 150, 100, 255}}, {1, 0}));
    const GLuint texture = loadTextureAlone("indexed.png");
    ASSERT_NE(texture, 0u);
    unsigned char texels[6] = {};
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    EXPECT_EQ(std::vector<unsigned char>(texels, texels + 6), (std::vector<unsigned char>{200, 150, 100, 10, 20, 30}));
}

TEST(LoadersGLTest, AMissingOrHostileImageGivesTextureZeroAndTheMessage)
{
    enterFreshFolder();
    testing::internal::CaptureStdout();
    // Texture names are looked up under models/. With no file the loader returns 0 and prints the
    // requested name, then its failure line, with no newline between or after them.
    EXPECT_EQ(loadTextureAlone("tex.png"), 0u);
    EXPECT_EQ(captured(), "tex.pngLoad of texture models/tex.png die not succeed! File not found!");

    // A 159-byte Targa whose width x height x depth wraps 32 bits.
    std::vector<unsigned char> targa(159, 0);
    // Type 2, with both sides 65535 and 32 bits per pixel, followed by only 141 pixel bytes.
    targa[2] = 2;
    targa[12] = targa[13] = targa[14] = targa[15] = 0xFF;
    targa[16] = 32;
    FILE* file = std::fopen("models/huge.tga", "wb");
    std::fwrite(targa.data(), 1, targa.size(), file);
    std::fclose(file);
    // A zero-byte PNG, which must be refused as well.
    std::fclose(std::fopen("models/empty.png", "wb"));
    for (const char* name : {"huge.tga", "empty.png"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(loadTextureAlone(name), 0u) << name;
        EXPECT_NE(captured().find("die not succeed"), std::string::npos) << name;
    }
}

TEST(LoadersGLTest, ANameThatDiffersInCaseFindsTheFile)
{
    enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/test.png", 2, 2, 3, {}, RGB_PIXELS));
    testing::internal::CaptureStdout();
    // TEST.PNG resolves to models/test.png, and the output is only the requested name, with no
    // failure line.
    EXPECT_NE(loadTextureAlone("TEST.PNG"), 0u);
    EXPECT_EQ(captured(), "TEST.PNG");
}

TEST(LoadersGLTest, ShaderBuildReportsInStartUpOrder)
{
    enterFreshFolder();
    struct Case {
        const char* vertex;
        const char* fragment;
        bool vertexOk;
    };
    // The second vertex source lacks a semicolon, so its compile fails while the fragment shader
    // still compiles.
    const Case cases[] = {
        {"void main() { gl_Position = ftransform(); }", "void main() { gl_FragColor = vec4(1.0); }", true},
        {"void main() { gl_Position = ftransform() }", "void main() { gl_FragColor = vec4(1.0); }", false},
    };
    for (const Case& c : cases) {
        // buildShaderProgram reads vertex.txt and fragment.txt from the working folder, so both
        // files are rewritten for each case.
        FILE* v = std::fopen("vertex.txt", "w");
        std::fputs(c.vertex, v);
        std::fclose(v);
        FILE* f = std::fopen("fragment.txt", "w");
        std::fputs(c.fragment, f);
        std::fclose(f);
        Scene scene;
        testing::internal::CaptureStdout();
        buildShaderProgram(scene);
        const std::string out = captured();
        // Each source is echoed, followed by a newline. The order checked is vertex text, then
        // fragment text, then the fragment verdict, then the link verdict.
        const std::size_t vertexText = out.find(std::string(c.vertex) + "\n");
        const std::size_t fragmentText = out.find(std::string(c.fragment) + "\n");
        const std::size_t fragmentVerdict = out.find("FragmentShader...OK!\n");
        EXPECT_EQ(vertexText, 0u) << out;
        EXPECT_LT(vertexText, fragmentText);
        EXPECT_LT(fragmentText, fragmentVerdict);
        // The vertex verdict appears only when that compile succeeds. A failed compile still goes
        // on to a link, which then fails.
        EXPECT_EQ(out.find("VertexShader...OK!\n") != std::string::npos, c.vertexOk) << out;
        const std::size_t link = out.find(c.vertexOk ? "Linking successful!\n" : "Linking did not succeed!\n");
        EXPECT_LT(fragmentVerdict, link) << out;
        // A program object is made even when linking fails.
        EXPECT_NE(scene.shaderProgram, 0u);
    }
}

TEST(LoadersGLTest, EmptyAndMissingShaderFilesGoOnWithEmptyText)
{
    enterFreshFolder();
    // An empty vertex.txt and no fragment.txt at all; the build must carry on with empty text.
    std::fclose(std::fopen("vertex.txt", "w"));
    Scene scene;
    testing::internal::CaptureStdout();
    buildShaderProgram(scene);
    const std::string out = captured();
    // rfind from position 0 tests that the output starts with this text. The empty vertex shader
    // never reports OK, and the link fails.
    EXPECT_EQ(out.rfind("\nShader source fragment.txt could not be opened.\n\n", 0), 0u) << out;
    EXPECT_EQ(out.find("VertexShader...OK!"), std::string::npos);
    EXPECT_NE(out.find("Linking did not succeed!\n"), std::string::npos);
}

TEST(LoadersGLTest, TheBoardLoadsFourteenModels)
{
    const std::string folder = enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/wood.png", 2, 2, 3, {}, RGB_PIXELS));
    Fixture3ds fixture;
    fixture.materials = {{"wood", "wood.png"}};
    fixture.meshes = {squareMesh("body", "wood")};
    // Each of the 14 model files holds one square mesh whose material names wood.png.
    for (const char* name : {"chessboard", "skybox", "b_pawn", "w_pawn", "b_castle", "w_castle", "b_knight",
                             "w_knight", "b_bishop", "w_bishop", "b_king", "w_king", "b_queen", "w_queen"})
        ASSERT_TRUE(writeFixture3ds(fixture, std::string("models/") + name + ".3ds"));
    Scene scene;
    TextureCache textures;
    testing::internal::CaptureStdout();
    // All the loads share one TextureCache. wood.png is therefore read once, yet its name is
    // printed for each of the 14 meshes.
    buildBoard(scene, [&textures](const char* path) { return loadModel(path, textures); });
    const std::string out = captured();
    EXPECT_EQ(scene.whitePieces.size(), 16u);
    EXPECT_EQ(scene.blackPieces.size(), 16u);
    // The first white and first black pieces come from different model files, so their models
    // differ.
    EXPECT_NE(scene.whitePieces.front()->model, scene.blackPieces.front()->model);
    EXPECT_EQ(scene.board->model->meshes.size(), 3u);
    std::size_t printed = 0;
    for (std::size_t at = out.find("wood.png"); at != std::string::npos; at = out.find("wood.png", at + 1))
        ++printed;
    EXPECT_EQ(printed, 14u);  // once per mesh, though read once

    // With one model file gone, buildBoard, using a fresh cache for each load, must end the
    // process with exit code 1.
    std::filesystem::remove("models/b_king.3ds");
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a forked GL driver cannot exit cleanly
    EXPECT_EXIT(
        {
            Scene other;
            buildBoard(other, loadModelAlone);
        },
        testing::ExitedWithCode(1), "");
}

TEST(LoadersGLTest, AnUnloadableModelEndsTheProcessWithItsMessage)
{
    enterFreshFolder();
    // The dying process runs in a fresh copy of this test: a fixed file
    // carries its console output back.
    const std::string outPath = TOVARUNE_BINARY_DIR "/test-tmp/unloadable-model.txt";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FILE* garbage = std::fopen("models/garbage.3ds", "wb");
    // Three bytes that cannot be a whole 3DS file.
    std::fputs("MM\x06", garbage);
    std::fclose(garbage);
    // Both a malformed file and an absent one end the process with code 1. Each dying process
    // reopens outPath for writing, so only the last one's output, for absent.3ds, remains to be
    // read back.
    for (const char* path : {"models/garbage.3ds", "models/absent.3ds"})
        EXPECT_EXIT(
            {
                std::freopen(outPath.c_str(), "w", stdout);
                loadModelAlone(path);
            },
            testing::ExitedWithCode(1), "")
            << path;
    EXPECT_EQ(readText(outPath), "quorvex: Error: Loading 3DS modelf models/absent.3ds failed.\n");
}

TEST(LoadersGLTest, DamagedImagesOfEveryAcceptedKindNeverCrashTheLoader)
{
    enterFreshFolder();
    // One small picture in each format the loader accepts, written by DevIL.
    std::vector<unsigned char> pixels(16 * 8 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ASSERT_EQ(ilTexImage(16, 8, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, pixels.data()), IL_TRUE);
    ilEnable(IL_FILE_OVERWRITE);
    const std::vector<std::string> originals = {"models/a.png", "models/a.tga", "models/a.bmp", "models/a.jpg"};
    // DevIL picks each file format from the extension.
    for (const std::string& path : originals)
        ASSERT_EQ(ilSaveImage(path.c_str()), IL_TRUE) << path;
    ilDeleteImages(1, &image);

    // A fixed seed makes every run damage the same bytes, so any failure can be replayed.
    std::mt19937 random(7);
    int loaded = 0, refused = 0;
    for (const std::string& path : originals) {
        const std::string bytes = readText(path);
        // 60 rounds per format, 20 of each kind of damage, for 240 loads in all.
        for (int round = 0; round < 60; ++round) {
            std::string damaged = bytes;
            switch (round % 3) {
            case 0:  // a few bytes changed anywhere, headers included
                for (int k = 0; k < 4; ++k)
                    damaged[random() % damaged.size()] = static_cast<char>(random());
                break;
            case 1:  // cut short
                // Cutting to random() % size keeps between 0 and size − 1 bytes, so an empty file
                // can occur.
                damaged.resize(random() % damaged.size());
                break;
            default:  // a size field made huge
                damaged[12 + random() % 12] = static_cast<char>(0xFF);
                break;
            }
            // Every damaged copy is named damaged.img, so the loader can only tell its format from
            // the content.
            FILE* file = std::fopen("models/damaged.img", "wb");
            std::fwrite(damaged.data(), 1, damaged.size(), file);
            std::fclose(file);
            testing::internal::CaptureStdout();
            (loadTextureAlone("damaged.img") != 0 ? loaded : refused) += 1;
            // Discards this round's console text so that the next round starts a clean capture.
            captured();
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {

// Paths and reasons received by noteReason, in order, shared by the reporter tests below.
std::vector<std::pair<std::string, std::string>> reasons;

void noteReason(const std::string& path, const std::string& reason)
{
    reasons.emplace_back(path, reason);
}

void writeBytesTo(const std::string& path, const std::string& bytes)
{
    // A failed ASSERT_NE returns only from this helper, so the calling test goes on.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A FIFO without a writer, a directory and an endless device where a file is
// expected: none may be waited on or read without end.
void placeHostileFiles(const std::string& stem, const std::string& extension)
{
    // Each entry is named stem, kind, then the expected extension, for example
    // "models/bad-fifo.png".
    std::filesystem::create_directory(stem + "-folder" + extension);
    ASSERT_EQ(::mkfifo((stem + "-fifo" + extension).c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", stem + "-zero" + extension);
}

struct HangGuard {
    // alarm ends the process after 20 seconds if a read blocks, and the destructor cancels it.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

}  // namespace

TEST(LoadersGLTest, ATextureThatCannotBeLoadedReportsWhyBehindItsUsualMessage)
{
    enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/good.png", 2, 2, 3, {}, RGB_PIXELS));
    const std::string png = readText("models/good.png");
    std::string wide = png;
    // Overwrites the IHDR width, big-endian at offsets 16 to 19, with 0x000186A0, which is over
    // the 8192-per-side limit.
    wide[16] = 0, wide[17] = 1, wide[18] = static_cast<char>(0x86), wide[19] = static_cast<char>(0xA0);  // 100000
    writeBytesTo("models/wide.png", wide);
    // Dropping the last 20 bytes removes the IEND chunk and 8 bytes before it, so the file is no
    // longer a whole PNG.
    writeBytesTo("models/cut.png", png.substr(0, png.size() - 20));
    std::string damaged = png;
    // Overwrites the four bytes right after the IDAT type, so the format check still passes but
    // decoding fails.
    damaged.replace(damaged.find("IDAT") + 4, 4, "\xff\xff\xff\xff");
    writeBytesTo("models/damaged.png", damaged);
    writeBytesTo("models/notes.png", "just some notes\n");
    writeBytesTo("models/huge.png", png);
    // One byte over the 256 MiB limit that the expected reason quotes.
    std::filesystem::resize_file("models/huge.png", (256u << 20) + 1);  // sparse
    placeHostileFiles("models/bad", ".png");

    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"absent.png", "file not found"},
        {"bad-folder.png", "is a directory, not a regular file"},
        {"bad-fifo.png", "is a FIFO, not a regular file"},
        {"bad-zero.png", "is a device, not a regular file"},
        {"notes.png", "format not accepted: not a whole PNG, JPEG, BMP or Targa image"},
        {"cut.png", "format not accepted: not a whole PNG, JPEG, BMP or Targa image"},
        {"wide.png", "PNG image of 100000 x 2 pixels, over the limit of 8192 a side"},
        {"huge.png", "is 268435457 bytes, over the limit of 268435456 bytes"},
        {"damaged.png", "PNG data could not be decoded"},
    };
    // Each case must return 0, print the usual failure line after the name, and report exactly one
    // reason under the models/ path.
    setLoadReasonReporter(noteReason);
    for (const auto& c : cases) {
        reasons.clear();
        HangGuard guard;
        testing::internal::CaptureStdout();
        EXPECT_EQ(loadTextureAlone(c.name), 0u) << c.name;
        const std::string path = std::string("models/") + c.name;
        EXPECT_EQ(captured(), c.name + ("Load of texture " + path + " die not succeed! File not found!"));
        EXPECT_EQ(reasons, (std::vector<std::pair<std::string, std::string>>{{path, c.reason}})) << c.name;
    }
    reasons.clear();
    testing::internal::CaptureStdout();
    // A good image reports nothing.
    EXPECT_NE(loadTextureAlone("good.png"), 0u);
    captured();
    EXPECT_TRUE(reasons.empty());
    setLoadReasonReporter(nullptr);
}

TEST(LoadersGLTest, AShaderSourceThatIsNoFileIsReadAsEmptyTextAndReported)
{
    enterFreshFolder();
    // Shader files are opened by their bare name in the working folder, so the reported path has
    // no models/ prefix.
    placeHostileFiles("shader", ".txt");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"shader-folder.txt", "is a directory, not a regular file"},
        {"shader-fifo.txt", "is a FIFO, not a regular file"},
        {"shader-zero.txt", "is a device, not a regular file"},
    };
    setLoadReasonReporter(noteReason);
    for (const auto& c : cases) {
        reasons.clear();
        HangGuard guard;
        testing::internal::CaptureStdout();
        const GLuint shader = loadShaderSource(GL_VERTEX_SHADER, c.name);
        // A source that cannot be read prints this message, and the shader is still created, with
        // empty text.
        EXPECT_EQ(captured(), "Shader source " + std::string(c.name) + " could not be opened.\n\n");
        GLint sourceLength = -1;
        glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
        EXPECT_LE(sourceLength, 1) << c.name;  // nothing, or only the terminating zero
        EXPECT_EQ(reasons, (std::vector<std::pair<std::string, std::string>>{{c.name, c.reason}})) << c.name;
    }
    setLoadReasonReporter(nullptr);
}

TEST(LoadersGLTest, AnUnloadableModelReportsWhyBeforeItsUsualMessage)
{
    enterFreshFolder();
    const std::string outPath = TOVARUNE_BINARY_DIR "/test-tmp/unloadable-model-reason.txt";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    writeBytesTo("models/text.3ds", "solid cube\n");
    // EXPECT_EXIT matches what the child writes to stderr, so the reason line from the stderr
    // reporter is what is checked here. The usual message goes to stdout and is caught in the
    // file.
    EXPECT_EXIT(
        {
            reportLoadReasonsOnStderr("loader");
            std::freopen(outPath.c_str(), "w", stdout);
            loadModelAlone("models/text.3ds");
        },
        testing::ExitedWithCode(1), "loader: models/text.3ds: not a 3DS file: it starts with chunk 0x6F73");
    EXPECT_EQ(readText(outPath), "quorvex: Error: Loading 3DS modelf models/text.3ds failed.\n");
}

TEST(LoadersGLTest, AModelStaysHeldWhenNoPieceShowsItAnyMore)
{
    enterFreshFolder();
    Fixture3ds fixture;
    fixture.meshes = {squareMesh("body", "")};
    for (const char* name : {"chessboard", "skybox", "b_pawn", "w_pawn", "b_castle", "w_castle", "b_knight",
                             "w_knight", "b_bishop", "w_bishop", "b_king", "w_king", "b_queen", "w_queen"})
        ASSERT_TRUE(writeFixture3ds(fixture, std::string("models/") + name + ".3ds"));
    // loadedModels also holds models loaded by earlier tests, so only its growth is checked.
    const std::size_t heldBefore = loadedModels().size();
    Scene scene;
    buildBoard(scene, loadModelAlone);
    // One new entry per model file, 14 in all.
    ASSERT_EQ(loadedModels().size(), heldBefore + 14);

    // The white king is the only piece on its model; promoted, it leaves
    // that model to nobody.
    Piece* king = scene.whitePieces.back();
    ASSERT_EQ(king->column, 'e');
    Model* const kingModel = king->model;
    // A one-line script that moves the king from e1 to e5 with a promotion; playToEnd runs it
    // through.
    scene.moveScript = openScriptText("e1 e5q\n");
    scene.windowWidth = scene.windowHeight = 1;
    playToEnd(scene, 30, 30 * 60);
    ASSERT_EQ(king->model, scene.promotionModels.white[0]);
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *pieces)
            EXPECT_NE(piece->model, kingModel);
    // The old model stays listed exactly once, though no piece points to it any more.
    EXPECT_EQ(std::count(loadedModels().begin(), loadedModels().end(), kingModel), 1);
}

TEST(LoadersGLTest, MeshesNamingOneImageShareOneUploadAndKeepTheirConsoleText)
{
    enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/shared.png", 2, 2, 3, {}, RGB_PIXELS));
    ASSERT_TRUE(writeFixturePng("models/other.png", 2, 2, 3, {}, RGB_PIXELS));
    Fixture3ds fixture;
    fixture.materials = {{"one", "shared.png"}, {"two", "shared.png"}, {"three", "other.png"}};
    fixture.meshes = {squareMesh("a", "one"), squareMesh("b", "two"), squareMesh("c", "three"),
                      squareMesh("d", "one")};
    ASSERT_TRUE(writeFixture3ds(fixture, "models/shared.3ds"));

    // One cache is shared by both loads below.
    TextureCache textures;
    const Model* model = nullptr;
    testing::internal::CaptureStdout();
    const int made = texturesMadeBy([&] { model = loadModel("models/shared.3ds", textures); });
    const std::string out = captured();
    // Four meshes name two images through three materials, and exactly two textures are made.
    EXPECT_EQ(made, 2);

    // Each mesh, in upload order, still prints the name of its image.
    std::string expected;
    std::map<std::string, std::set<uint32_t>> texturesOfImage;
    std::size_t mesh = 0;
    // Meshes follow the node list, three entries each, and only "c" uses other.png.
    for (Lib3dsNode* node = model->file->nodes; node != nullptr; node = node->next, mesh += 3) {
        const std::string name = node->name;
        const std::string image = name == "c" ? "other.png" : "shared.png";
        expected += image;
        texturesOfImage[image].insert(model->meshes.at(mesh));
    }
    // The console text is one image name per mesh, in node order, even when the texture came from
    // the cache.
    EXPECT_EQ(out, expected);
    ASSERT_EQ(texturesOfImage.size(), 2u);
    for (const auto& [image, names] : texturesOfImage) {
        ASSERT_EQ(names.size(), 1u) << image;
        EXPECT_EQ(glIsTexture(*names.begin()), GL_TRUE) << image;
        EXPECT_EQ(textureLevelValue(*names.begin(), GL_TEXTURE_WIDTH), 2) << image;
    }
    EXPECT_NE(*texturesOfImage["shared.png"].begin(), *texturesOfImage["other.png"].begin());

    // A later model naming the same image gets the same texture, made no more.
    const Model* again = nullptr;
    testing::internal::CaptureStdout();
    // A second load with the same cache makes no texture, prints the same names and reuses the
    // same texture names.
    EXPECT_EQ(texturesMadeBy([&] { again = loadModel("models/shared.3ds", textures); }), 0);
    EXPECT_EQ(captured(), expected);
    EXPECT_EQ(again->meshes[0], model->meshes[0]);
}

TEST(LoadersGLTest, AnImageThatFailsPrintsItsMessageForEveryMeshNamingIt)
{
    enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/good.png", 2, 2, 3, {}, RGB_PIXELS));
    writeBytesTo("models/notes.png", "just some notes\n");
    setLoadReasonReporter(noteReason);
    reasons.clear();
    TextureCache textures;
    const struct {
        const char* name;
        bool loads;
    } calls[] = {{"absent.png", false}, {"notes.png", false}, {"good.png", true},
                 {"absent.png", false}, {"good.png", true},   {"notes.png", false}};
    std::string expected;
    std::vector<std::string> expectedReasons;
    std::string out;
    const int made = texturesMadeBy([&] {
        for (const auto& call : calls) {
            testing::internal::CaptureStdout();
            const GLuint texture = loadTexture(call.name, textures);
            out += captured();
            EXPECT_EQ(texture != 0, call.loads) << call.name;
            const std::string path = std::string("models/") + call.name;
            expected += call.name;
            if (!call.loads) {
                expected += "Load of texture " + path + " die not succeed! File not found!";
                expectedReasons.push_back(path);
            }
        }
    });
    // Of the six calls, only good.png makes a texture.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(out, expected);
    ASSERT_EQ(reasons.size(), expectedReasons.size());
    for (std::size_t i = 0; i < reasons.size(); ++i)
        EXPECT_EQ(reasons[i].first, expectedReasons[i]);
    // Reasons 0 and 2 both come from absent.png, so a repeated failure gives the same cause.
    EXPECT_EQ(reasons[0].second, reasons[2].second);  // the same cause each time
    setLoadReasonReporter(nullptr);
}

TEST(LoadersGLTest, TheSceneSetUpDecodesEachImageOnce)
{
    enterFreshFolder();
    ASSERT_TRUE(writeFixturePng("models/wood.png", 2, 2, 3, {}, RGB_PIXELS));
    std::string expected;
    // MODEL_FILES names the files that setupScene loads. Each gets one mesh, and the even-numbered
    // ones name wood.png.
    for (std::size_t i = 0; i < MODEL_FILE_COUNT; ++i) {
        // Every other model names an image that is not there.
        const std::string image = i % 2 == 0 ? "wood.png" : "gone.png";
        Fixture3ds fixture;
        fixture.materials = {{"skin", image}};
        fixture.meshes = {squareMesh("body", "skin")};
        ASSERT_TRUE(writeFixture3ds(fixture, MODEL_FILES[i]));
        expected += image;
        if (i % 2 != 0)
            expected += "Load of texture models/gone.png die not succeed! File not found!";
    }
    Scene scene;
    testing::internal::CaptureStdout();
    // setupScene must return 0 even though half of the images are missing.
    const int made = texturesMadeBy([&] { EXPECT_EQ(setupScene(scene), 0); });
    EXPECT_EQ(captured(), expected);
    EXPECT_EQ(made, 2);  // wood.png and the shadow map
    const std::vector<Model*>& models = loadedModels();
    ASSERT_GE(models.size(), MODEL_FILE_COUNT);
    // The scene's models are the last MODEL_FILE_COUNT entries of loadedModels, in MODEL_FILES
    // order, as the loop below relies on.
    const std::size_t first = models.size() - MODEL_FILE_COUNT;
    const uint32_t wood = models[first]->meshes[0];
    EXPECT_EQ(glIsTexture(wood), GL_TRUE);
    for (std::size_t i = 0; i < MODEL_FILE_COUNT; ++i)
        EXPECT_EQ(models[first + i]->meshes[0], i % 2 == 0 ? wood : 0u) << MODEL_FILES[i];
}
