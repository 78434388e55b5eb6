#include "mg_panels_pack.h"

#include "curve_writer.h"

namespace makeassets {

// The minigame panels swing in from the left to the screen's centre, overshooting a little, and
// leave to the right after a short pull back, the screen dimming while they are in.
bool MgPanelsPack()
{
    const std::vector<TNamedCurve> enter = {{"x_coord", {{0.0f, -260.0f}, {0.45f, 530.0f}, {0.6f, 512.0f}}},
                                            {"y_coord", {{0.0f, 384.0f}, {0.6f, 384.0f}}},
                                            {"alpha", {{0.0f, 0.0f}, {0.6f, 1.0f}}}};
    const std::vector<TNamedCurve> exit = {{"x_coord", {{0.0f, 512.0f}, {0.1f, 496.0f}, {0.5f, 1290.0f}}},
                                           {"y_coord", {{0.0f, 384.0f}, {0.5f, 384.0f}}},
                                           {"alpha", {{0.0f, 1.0f}, {0.5f, 0.0f}}}};
    return WriteCurveFile("config/curves/mg_panel_enter.xml", enter) &&
           WriteCurveFile("config/curves/mg_panel_exit.xml", exit);
}

} // namespace makeassets
