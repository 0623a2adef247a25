/*
 * Gives the window's aspect, 1 when a side is not positive, and the shared lens projection with a
 * chosen near plane.
 */
#include "scene/camera_lens.h"

#include "scene/matrices.h"

double windowAspect(const Scene& scene)
{
    const bool sized = scene.windowWidth > 0 && scene.windowHeight > 0;
    return sized ? static_cast<double>(scene.windowWidth) / scene.windowHeight : 1.0;
}

Matrix4 lensProjection(double aspect, double zNear)
{
    return perspective(LENS_FIELD_OF_VIEW, aspect, zNear, LENS_FAR);
}
