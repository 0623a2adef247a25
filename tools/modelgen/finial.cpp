/*
 * Appends to a lathe profile a neck line that runs into a ball and then an arc over the ball to
 * the axis.
 */
#include "tools/modelgen/finial.h"

#include <cmath>

namespace modelgen {

void add_ball_on_neck(Profile& profile, double ball_z, double ball_r, double neck_r, int steps)
{
    // The angle where the ball's width equals the neck's width, from cos(join) = neck_r / ball_r.
    // For example, a neck of 0.045 on a ball of 0.09 gives 60°. The neck_r must not exceed ball_r,
    // or acos has no result.
    const double join = std::acos(neck_r / ball_r) * 180.0 / pi;
    line_to(profile, neck_r, ball_z - ball_r * std::sin(join * pi / 180.0));
    arc(profile, 0.0, ball_z, ball_r, -join, 90.0, steps);
}

}  // namespace modelgen
