/*
 * Draws pieces with the fixed-function pipeline. drawObject applies the optional world-space
 * mirror and then the piece's placement, sets a white specular material, and draws the model's
 * meshes from vertex buffers. drawAll runs it over the board, the white pieces and the black
 * pieces.
 */
#include "render/draw_object.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdint>

#include "assets/model.h"
#include "scene/object_placement.h"

void drawObject(const Piece& piece, unsigned flags)
{
    // A piece out of play changes nothing, not even the matrix stack.
    if (!piece.inPlay)
        return;
    // The push and the pop below leave the caller's model-view matrix as it was.
    glPushMatrix();
    if (flags & Mirrored)
        glScalef(1, -1, 1);  // first, so the mirror acts in world space
    const ObjectPlacement placement = objectPlacement(piece);
    glTranslatef(placement.position.x, placement.position.y, placement.position.z);
    glRotatef(placement.angleDegrees, placement.axis.x, placement.axis.y, placement.axis.z);
    glScalef(placement.scale, placement.scale, placement.scale);

    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 4.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, std::pow(2.0f, 5.0f));

    const MeshList& meshes = piece.model->meshes;
    // meshes holds triples of texture, vertex buffer and triangle count; an incomplete trailing
    // triple is skipped.
    for (std::size_t i = 0; i + 2 < meshes.size(); i += 3) {
        if (flags & Textured)
            glBindTexture(GL_TEXTURE_2D, meshes[i]);
        glBindBuffer(GL_ARRAY_BUFFER, meshes[i + 1]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // Each vertex interleaves position at byte 0, normal at byte 12 and texture coordinates at
        // byte 24, VERTEX_STRIDE bytes apart.
        glVertexPointer(3, GL_FLOAT, VERTEX_STRIDE, reinterpret_cast<const void*>(0));
        glNormalPointer(GL_FLOAT, VERTEX_STRIDE, reinterpret_cast<const void*>(12));
        glTexCoordPointer(3, GL_FLOAT, VERTEX_STRIDE, reinterpret_cast<const void*>(24));
        // Three vertices per triangle, so a count of 100 draws 300 vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(meshes[i + 2] * 3));
    }
    glPopMatrix();
}

void drawAll(const Scene& scene, unsigned flags)
{
    if (flags & IncludeBoard)
        drawObject(*scene.board, flags);
    for (const Piece* piece : scene.whitePieces)
        drawObject(*piece, flags);
    for (const Piece* piece : scene.blackPieces)
        drawObject(*piece, flags);
}
